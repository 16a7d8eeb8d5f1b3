#pragma once

#include "framework/RecordFileHost.h"
#include "records/RecordFiles.h"

#include <QMainWindow>
#include <QPointer>

class QCheckBox;
class QLabel;
class QScrollArea;

namespace pantrio {

struct AppContext;

// A picture at its own size, scrolled when it is larger than the window; Contract and Expand scale
// it by three quarters.
class PictureWindow : public QMainWindow {
    Q_OBJECT
public:
    PictureWindow(const QString& objectName, const QString& caption, QWidget* parent);

    // False when the file is not a picture this program reads.
    bool showFile(const QString& path);
    void clear();
    void contract();
    void expand();

private:
    void scaleTo(const QSize& size);

    QScrollArea* area_ = nullptr;
    QLabel* picture_ = nullptr;
    QPixmap original_;
    QSize shown_;
};

// The Detail tab's picture: the thumbnail with its show setting and the commands that add, show,
// change, delete and export the record's picture. JPEG, PNG, BMP and GIF all show; a thumbnail is
// decoded at its own small size and kept, so moving through records never waits on a large photo.
class PictureFrame : public QWidget {
    Q_OBJECT
public:
    PictureFrame(AppContext& context, RecordKind kind, RecordFileHost host, QWidget* parent = nullptr);

    // The thumbnail of the shown record, or the empty image.
    void refresh();
    void showOrAdd();
    void change();
    void remove();
    void exportCopy();

    PictureWindow* pictureWindow() const { return window_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString storedName(qint64 key);
    void guarded(const std::function<void()>& command);
    // Asks for a picture file and makes it the record's; false when the user cancelled or it failed.
    bool choose(qint64 key);
    PictureWindow* window();

    AppContext& context_;
    const RecordFile file_;
    const RecordFileHost host_;
    const QSizeF boxTwips_;
    const double threshold_;
    QLabel* box_ = nullptr;
    QCheckBox* showThumbnail_ = nullptr;
    QPointer<PictureWindow> window_;
};

} // namespace pantrio
