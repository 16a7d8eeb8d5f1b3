#pragma once

#include <QString>

namespace pantrio {

class Statement;

// What keeps a costed line from a true cost: its item has no price; the price or the line has no
// unit; or the line's unit cannot be converted to the price's (a unit of another factor, or a
// multiple of 0 or none). A line without an item has no gap: nothing of it is costed.
enum class CostGap { NoPrice = 1, NoUnit = 2, CannotConvert = 3 };

// How many of a recipe's lines have each gap. A figure built on one is incomplete, and says so.
struct CostGapCount {
    int noPrice = 0;
    int noUnit = 0;
    int cannotConvert = 0;

    int lines() const { return noPrice + noUnit + cannotConvert; }
    // "1 line has no price, 2 lines cannot be converted"; empty when complete.
    QString counts() const;
    // "Cost incomplete: " and the counts; empty when complete.
    QString note() const;
};

namespace CostGaps {

// "no price", "no unit", "cannot convert": the mark a line prints in place of its cost.
QString mark(CostGap gap);

// SQL over a line as the costing queries join it (FoodCost, Inventory, LineUnit, PriceUnit): the
// line's gap as its number, Null when the line is whole.
QString lineGapSql();
// The same as the line's mark, Null when whole.
QString lineMarkSql();
// Three counts for a query grouped by recipe: lines with no price, with no unit, that cannot convert.
QString countColumnsSql();
CostGapCount countAt(const Statement& rows, int firstColumn);

} // namespace CostGaps
} // namespace pantrio
