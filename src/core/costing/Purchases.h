#pragma once

#include "costing/PriceListDates.h"
#include "costing/PriceListFile.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace pantrio {

class Database;

// One line of an invoice held against the kitchen: the item received, its quantity in the unit the
// item is priced in, and what it cost, or why the line cannot be used.
struct PurchaseRow {
    int line = 0;
    QString written; // the item as the invoice names it
    qint64 item = 0;
    QString itemName;
    QDate date;
    double quantity = 0; // in the item's price unit
    QString unit;        // that unit
    double value = 0;    // what the line cost
    QString problem;     // empty when the line can be used
};

// What was received between two counts: the deliveries the kitchen paid for.
namespace Purchases {

// An invoice list's lines: the columns headed date, name or stock, quantity, unit (optional: the
// item's price unit) and price (optional: of one of that unit; the item's own price when there is
// none). Dates are ISO or as price lists write them, month first unless the file's dates say
// otherwise. Throws StoreError when the date, the quantity or the item has no column.
QList<PurchaseRow> read(Database& db, const PriceListTable& table);
// Writes the usable lines, all at once: what was kept of an item on a day the list names is replaced,
// so a list imported twice counts once (a day's deliveries go in one list). Returns how many lines
// were written. Throws StoreError.
int apply(Database& db, const QList<PurchaseRow>& rows);

} // namespace Purchases
} // namespace pantrio
