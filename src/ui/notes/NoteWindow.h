#pragma once

#include "notes/NoteBook.h"
#include "store/Database.h"

#include <QMainWindow>

#include <optional>

class QAction;
class QLabel;
class QLineEdit;

namespace pantrio {

struct AppContext;
class RichTextBox;

// The kitchen's notepad: dated notes, newest first, each filed under General, Kitchen or Ordering or
// left unfiled, shown one at a time within the chosen view.
class NoteWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit NoteWindow(AppContext& context, QWidget* parent = nullptr);

    enum class Mode { Browse, Changed, New };
    Mode mode() const { return mode_; }
    std::optional<qint64> currentKey() const;

    void newNote();
    bool save();
    void undo();
    void deleteNote();
    // First, Previous, Next or Last, after the save question.
    void move(int move);
    void chooseView(NoteView view);
    void fileUnder(const QString& category);
    // An order from the order sheet: a new note under Ordering, not yet saved, after the note shown
    // is settled.
    void startOrderNote(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildCommands();
    void openView(std::optional<qint64> show = std::nullopt);
    void showNote();
    void showCategory(const QString& category);
    void showState();
    bool validate();
    // The save question of moving and of changing the view; false when the user stays.
    bool settle();
    void markChanged();
    void closeAll();

    AppContext& context_;
    std::optional<Database> db_;
    NoteView view_ = NoteView::All;
    QList<qint64> keys_;
    int position_ = -1;
    Mode mode_ = Mode::Browse;
    bool filling_ = false;
    // The shown note as it was stored when read: a save checks that nobody changed it since.
    QVariantMap stored_;
    QLabel* category_ = nullptr;
    QLineEdit* date_ = nullptr;
    RichTextBox* note_ = nullptr;
    QHash<QString, QAction*> actions_;
    QList<QAction*> fileUnder_;
    QList<QAction*> views_;
    QAction* openToNew_ = nullptr;
};

} // namespace pantrio
