#pragma once

#include "records/Navigation.h"
#include "records/PrepList.h"

#include <QMainWindow>

#include <functional>
#include <optional>

namespace pantrio {

struct AppContext;
class Database;
class CompanionMoves;
class ReportList;

// How the prep list reaches the Recipe window whose recipe it shows.
struct PrepHost {
    std::function<Database&()> database;
    // The shown recipe, saved; none while a new one is being written.
    std::function<std::optional<qint64>()> recipe;
    std::function<QString()> recipeName;
    std::function<Navigation()> navigation;
    std::function<void(int move)> move;
    std::function<void()> openNotes;
    std::function<void()> closeAll;
    // Prints the prep list of the shown recipe (`single`) or as the Recipe window's print tab chooses.
    std::function<void(bool single)> print;
};

// The prep list of the Recipe window's recipe: its tasks in three time columns, with categories and
// sort numbers. It follows the Recipe window, and its navigation moves that window.
class PrepWindow : public QMainWindow {
    Q_OBJECT
public:
    PrepWindow(AppContext& context, PrepHost host, QWidget* parent = nullptr);

    // Rebuilds the list for the Recipe window's recipe.
    void showRecipe(std::optional<qint64> select = std::nullopt);
    void addItem();
    void changeItem();
    void deleteItem();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void addCommands();
    std::optional<qint64> selectedKey() const;
    void edit(std::optional<PrepItem> existing);

    AppContext& context_;
    const PrepHost host_;
    ReportList* list_ = nullptr;
    CompanionMoves* moves_ = nullptr;
};

} // namespace pantrio
