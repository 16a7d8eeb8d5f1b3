#pragma once

#include "costing/PriceListDates.h"
#include "costing/PriceListFile.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace pantrio {

class Database;

// A closed count: what was on hand of each item on a day, with the item's price of that day, kept as
// the opening and closing of the periods the food cost is reckoned over. The count is in the unit the
// item is priced in, as the Inventory window's Count column is.
struct ClosedCount {
    QDate date;
    int items = 0;
};

// One row of a count sheet held against the kitchen: the item it names and its count in the item's
// price unit, or why it cannot be used.
struct CountRow {
    int line = 0;
    QString written; // the item as the sheet names it
    qint64 item = 0;
    QString itemName;
    double count = 0; // in the item's price unit
    QString unit;     // that unit
    QString problem;  // empty when the row can be used
};

namespace StockCounts {

// A count as a person types it or a sheet writes it: a number of 0 or more, in the locale's form or
// the C form; else nothing, and why. Every count taken in (a sheet, the tablet) goes by this.
struct TypedCount {
    std::optional<double> count;
    QString problem;
};
TypedCount countFrom(const QString& text);

// The on-hand count (Inventory.Count) is kept in the item's price unit, so a statement that moves the
// price unit to `newUnit` (an SQL expression: a column or one bound parameter) sets Count to this:
// the count converted through the factor to six decimals (a factor's multiples are rarely exact: 4 oz
// are 0.25 lb, not 0.249999999991), as it was where the units do not convert or one is missing.
// Both engines read Inventory.Count and Inventory.Conversion_ID in it as they were before the statement.
QString countInUnitSql(const QString& newUnit);
// The same in C++: `count` in `from` as a quantity of `to`, each a unit's multiple.
std::optional<double> countInUnit(std::optional<double> count, std::optional<double> from,
                                  std::optional<double> to);

// The counts closed so far, newest first. Throws StoreError.
QList<ClosedCount> closed(Database& db);
// Closes the Count column as it stands as the count of `date`: every item with a count, at its
// price. A count closed again on the same day replaces it. Returns how many items it holds. Throws
// StoreError.
int close(Database& db, const QDate& date);

// A count sheet's rows: the columns headed name or stock, count, and unit (optional: the item's price
// unit when there is none), the unit converted through the item's factor. Throws StoreError when
// the sheet has no count column, or neither a name nor a stock column.
QList<CountRow> read(Database& db, const PriceListTable& table);
// Writes the usable rows as the count of `date`, each at its item's price, replacing a count of that
// day for the items they name; an item on two rows (counted in two places) has both. Returns how many rows
// were written. Throws StoreError.
int apply(Database& db, const QDate& date, const QList<CountRow>& rows);

} // namespace StockCounts
} // namespace pantrio
