#pragma once

#include <QList>
#include <QStringList>

#include <optional>

namespace pantrio {

class Database;

// One task of a recipe's prep list, in one of the three time columns (1 "Same Day", 2 "Day Before",
// 3 "Two Days Out"), with a category and a place in the list.
struct PrepItem {
    qint64 key = 0;
    QString text;
    std::optional<int> column;
    std::optional<double> sort;
    QString category; // empty: none
};

// The prep lists of the recipes. Throws StoreError.
namespace PrepList {

// The recipe's items by sort number (items without one first), then in the order they were added.
QList<PrepItem> of(Database& db, qint64 recipe);
std::optional<PrepItem> read(Database& db, qint64 key);
// The categories in use, for the dialog's list.
QStringList categories(Database& db);
// Adds an item to the recipe; its key.
qint64 add(Database& db, qint64 recipe, const PrepItem& item);
// Writes an item's text, column, category and sort number as given (an empty category or sort
// number is none); it stays with its recipe. False when the item is gone.
bool change(Database& db, const PrepItem& item);
void remove(Database& db, qint64 key);

} // namespace PrepList
} // namespace pantrio
