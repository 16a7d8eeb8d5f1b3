#pragma once

#include <QGroupBox>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QTreeView;

namespace pantrio {

struct AppContext;
class KitchenServerBox;

// Where the user points the program at another data directory: a path box, a list of the machine's
// mounted volumes, a folder tree and Apply; and below them the kitchen on a server, if it is on one. Serves
// the Set Data Directory dialog and the Options tab of every record window.
class DataDirectoryFrame : public QGroupBox {
    Q_OBJECT

public:
    DataDirectoryFrame(AppContext& context, QWidget* parent = nullptr);

    // Fills the path box from the Options record and shows that folder in the tree.
    void load();
    void apply();

    // The places the drive list offers: the user's home, the computer's root and each mounted,
    // readable volume that holds files.
    static QStringList driveRoots();

private:
    void chooseDrive(int index);
    void chooseDirectory(const QModelIndex& index);
    bool pointTreeAt(const QString& path);
    // The model reads folders in the background: the folder to show is opened to and selected as
    // its parents arrive, until the user chooses another.
    void revealSought();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void selectDriveOf(const QString& path);
    void offerPlaceHolding(const QString& folder);

    AppContext& context_;
    QLineEdit* path_ = nullptr;
    QComboBox* drives_ = nullptr;
    QTreeView* tree_ = nullptr;
    QFileSystemModel* model_ = nullptr;
    KitchenServerBox* server_ = nullptr;
    QString sought_;
};

} // namespace pantrio
