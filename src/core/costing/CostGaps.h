#pragma once

#include <QList>
#include <QString>

namespace pantrio {

class Database;
class Statement;

// What keeps a costed line from a true cost: its item has no price; the price or the line has no
// unit; the line's unit cannot be converted to the price's (a unit of another factor, or a multiple
// of 0 or none); or the item is priced from a recipe whose own cost is incomplete, or which has no
// yield to divide it by, at any depth. A line without an item has no gap: nothing of it is costed.
enum class CostGap { NoPrice = 1, NoUnit = 2, CannotConvert = 3, FromIncompleteRecipe = 4 };

// How many of a recipe's lines have each gap. A figure built on one is incomplete, and says so.
struct CostGapCount {
    int noPrice = 0;
    int noUnit = 0;
    int cannotConvert = 0;
    int fromIncompleteRecipe = 0;

    int lines() const { return noPrice + noUnit + cannotConvert + fromIncompleteRecipe; }
    void add(CostGap gap);
    // "1 line has no price, 2 lines cannot be converted"; empty when complete.
    QString counts() const;
    // "Cost incomplete: " and the counts; empty when complete.
    QString note() const;
};

namespace CostGaps {

// "no price", "no unit", "cannot convert", "incomplete recipe": the mark a line shows in place of its
// cost.
QString mark(CostGap gap);

// The items priced from recipes whose cost is incomplete, at any depth, or which have no yield to
// divide it by: one recursive query over the recipes that price items, which are few. Throws
// StoreError.
QList<qint64> incompleteItems(Database& db);
// The same among the items on one recipe's lines, following only the recipes below them, so that
// showing a recipe does not grow with the kitchen. Throws StoreError.
QList<qint64> incompleteItemsOn(Database& db, qint64 recipeKey);

// SQL over a line as the costing queries join it (FoodCost, Inventory, LineUnit, PriceUnit): the
// line's gap as its number, Null when the line is whole. `incompleteItems` as incompleteItems() gave
// them; without them a line's own gaps only.
QString lineGapSql(const QList<qint64>& incompleteItems = {});
// The same as the line's mark, Null when whole.
QString lineMarkSql(const QList<qint64>& incompleteItems = {});
// The four counts of a query grouped by recipe, one for each gap, as the columns countAt reads.
QString countColumnsSql(const QList<qint64>& incompleteItems = {});
CostGapCount countAt(const Statement& rows, int firstColumn);

} // namespace CostGaps
} // namespace pantrio
