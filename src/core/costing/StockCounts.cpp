/*
 * Takes stock counts in and keeps them by day in CountLine, each line with the unit and price its
 * item had when it was written. A day is filled either by close, straight from the Inventory
 * table, or by read and then apply, from a sheet. Separate helpers check a typed count and carry
 * an on-hand count over to a new price unit.
 */
#include "costing/StockCounts.h"

#include "costing/LineCost.h"
#include "costing/SheetItems.h"
#include "costing/UnitAliases.h"
#include "format/NumberText.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QSet>

#include <cmath>

namespace pantrio::StockCounts {

namespace {

const QString table = QStringLiteral("CountLine");

} // namespace

TypedCount countFrom(const QString& text) {
    const QString trimmed = text.trimmed();
    const std::optional<double> counted = NumberText::parse(trimmed);
    if (!counted || *counted < 0)
        return {std::nullopt, QStringLiteral("the count \"%1\" is not a number of 0 or more").arg(trimmed)};
    return {counted, {}};
}

// The join lets through only two different units of one factor with multiples other than 0;
// otherwise the subquery is empty and coalesce keeps the count as it was, unrounded. From a unit
// of multiple 16 to one of multiple 1, a count of 4 becomes 4 * 1 / 16 = 0.25.
QString countInUnitSql(const QString& newUnit) {
    return QStringLiteral(
               "coalesce((SELECT round(Inventory.Count * NewUnit.Multiple / OldUnit.Multiple, 6) "
               "FROM Conversion AS OldUnit JOIN Conversion AS NewUnit "
               "ON NewUnit.ConversionItem_ID = OldUnit.ConversionItem_ID "
               "WHERE OldUnit.ID_Conversion = Inventory.Conversion_ID AND NewUnit.ID_Conversion = %1 "
               "AND NewUnit.ID_Conversion <> OldUnit.ID_Conversion AND OldUnit.Multiple <> 0 "
               "AND NewUnit.Multiple <> 0), Inventory.Count)")
        .arg(newUnit);
}

std::optional<double> countInUnit(std::optional<double> count, std::optional<double> from,
                                  std::optional<double> to) {
    if (!count || !from || !to || *to == 0)
        return count;
    const std::optional<double> converted = convertQuantity(*count, *from, *to);
    // Scaling by 1e6 around the rounding keeps six decimals: 0.249999999991 becomes 249999.999991,
    // then 250000, then 0.25.
    return converted ? std::round(*converted * 1e6) / 1e6 : count;
}

QList<ClosedCount> closed(Database& db) {
    QList<ClosedCount> counts;
    if (!db.hasTable(table))
        return counts;
    // Days are stored as ISO text, whose alphabetical order is date order, so descending puts the
    // newest first.
    Statement rows = db.prepare(QStringLiteral(
        "SELECT CountDate, count(*) FROM CountLine GROUP BY CountDate ORDER BY CountDate DESC"));
    while (rows.step())
        counts.append({QDate::fromString(rows.text(0), Qt::ISODate), int(rows.integer(1))});
    return counts;
}

int close(Database& db, const QDate& date) {
    Transaction change(db);
    Schema::addTableIfMissing(db, table);
    const QString day = date.toString(Qt::ISODate);
    // Clears the whole day, including lines that apply wrote from a sheet, whereas apply clears
    // only the items its rows name.
    db.prepare(QStringLiteral("DELETE FROM CountLine WHERE CountDate = ?")).bindAll({day}).execute();
    // An item counted as 0 gets a line; one never counted, with a NULL count, gets none. Unit and
    // price are copied, so later changes to the item leave this count alone.
    Statement copy = db.prepare(QStringLiteral(
        "INSERT INTO CountLine (CountDate, Inventory_ID, Quantity, Conversion_ID, Price) "
        "SELECT ?, ID_Inventory, Count, Conversion_ID, Price FROM Inventory WHERE Count IS NOT NULL"));
    copy.bindAll({day});
    copy.execute();
    // Has to be read straight after the insert, before another statement changes the number.
    const int items = db.changes();
    change.commit();
    return items;
}

QList<CountRow> read(Database& db, const PriceListTable& sheet) {
    const auto column = [&](const char* name) {
        return SheetItems::column(sheet.header, QLatin1String(name));
    };
    const int name = column("name"), stock = column("stock"), count = column("count"), unit = column("unit");
    if (count < 0)
        throw StoreError(QStringLiteral("the sheet has no count column"));
    if (name < 0 && stock < 0)
        throw StoreError(
            QStringLiteral("the sheet has neither a name nor a stock column to find its items by"));
    const UnitAliases::UnitNames units(db);
    QList<CountRow> rows;
    // The return inside this lambda ends one row only; the sheet goes on with the next.
    sheet.forEachRow([&](const QStringList& cells, int line) {
        CountRow row;
        row.line = line;
        const SheetItems::Found found = SheetItems::find(db, cells, name, stock);
        row.written = found.written;
        const TypedCount counted = countFrom(cells.value(count));
        const QString unitText = unit < 0 ? QString() : cells.value(unit).trimmed();
        if (!found.item) {
            row.problem = found.problem;
            rows.append(row);
            return;
        }
        const SheetItem& item = *found.item;
        row.item = item.key;
        row.itemName = item.name;
        row.unit = item.priceUnit;
        if (!counted.count) {
            row.problem = counted.problem;
        } else {
            const SheetItems::InPriceUnits kept =
                SheetItems::inPriceUnits(units, item, *counted.count, unitText);
            // The 0 stands in for a quantity that could not be converted. The problem set beside
            // it makes apply skip the row, so it is not stored as a count.
            row.count = kept.quantity.value_or(0);
            row.problem = kept.problem;
        }
        rows.append(row);
    });
    return rows;
}

int apply(Database& db, const QDate& date, const QList<CountRow>& rows) {
    Transaction change(db);
    Schema::addTableIfMissing(db, table);
    const QString day = date.toString(Qt::ISODate);
    Statement clear =
        db.prepare(QStringLiteral("DELETE FROM CountLine WHERE CountDate = ? AND Inventory_ID = ?"));
    // Unit and price come from Inventory at the time of writing, while the quantity was converted
    // in read. The item's price unit must therefore stay the same between the two calls.
    Statement write = db.prepare(QStringLiteral(
        "INSERT INTO CountLine (CountDate, Inventory_ID, Quantity, Conversion_ID, Price) "
        "SELECT ?, ID_Inventory, ?, Conversion_ID, Price FROM Inventory WHERE ID_Inventory = ?"));
    // Holds the items whose earlier lines for the day are already gone. With rows of 4 and 2.5 for
    // one item, the first clears and writes, the second only writes, and the day holds 6.5.
    QSet<qint64> cleared;
    int written = 0;
    for (const CountRow& row : rows) {
        if (!row.problem.isEmpty())
            continue;
        // An item counted in two places comes twice, and both count.
        if (!cleared.contains(row.item)) {
            cleared.insert(row.item);
            clear.reset();
            clear.bindAll({day, row.item});
            clear.execute();
        }
        write.reset();
        write.bindAll({day, row.count, row.item});
        write.execute();
        ++written;
    }
    change.commit();
    return written;
}

} // namespace pantrio::StockCounts
