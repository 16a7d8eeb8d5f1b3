/*
 * Turns the rows of an invoice list into purchases and stores them in the Purchase table. Reading
 * only checks and converts: each row becomes a PurchaseRow that carries either a quantity and
 * value or the problem that stops it, so a caller can show the result first. Applying skips the
 * rows with a problem and writes the others in one transaction. An item's purchases for a day are
 * replaced as a group, which is why a repeated import does not add up.
 */
#include "costing/Purchases.h"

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

namespace pantrio::Purchases {

QList<PurchaseRow> read(Database& db, const PriceListTable& table) {
    const auto column = [&](const char* name) {
        return SheetItems::column(table.header, QLatin1String(name));
    };
    // A negative index means the header has no such column. Unit and price may be absent and then
    // read as empty text, while name and stock can stand in for each other.
    const int date = column("date"), name = column("name"), stock = column("stock"),
              quantity = column("quantity"), unit = column("unit"), price = column("price");
    if (date < 0 || quantity < 0 || (name < 0 && stock < 0))
        throw StoreError(QStringLiteral("the list needs columns headed date, quantity, and name or stock"));
    // The dates are gathered in a pass of their own because one date can be ambiguous: 03/04 may
    // be March 4 or April 3, and only the whole column can settle it. Without a verdict the month
    // comes first.
    QStringList dates;
    table.forEachRow([&](const QStringList& cells, int) { dates << cells.value(date); });
    const DateOrder order = PriceListDates::orderOf(dates).value_or(DateOrder::MonthDay);
    const UnitAliases::UnitNames units(db);
    QList<PurchaseRow> rows;
    table.forEachRow([&](const QStringList& cells, int line) {
        PurchaseRow row;
        row.line = line;
        const SheetItems::Found found = SheetItems::find(db, cells, name, stock);
        row.written = found.written;
        row.date = PriceListDates::read(cells.value(date), order);
        const QString quantityText = cells.value(quantity).trimmed();
        const std::optional<double> received = NumberText::parse(quantityText);
        const QString unitText = unit < 0 ? QString() : cells.value(unit).trimmed();
        const QString priceText = price < 0 ? QString() : cells.value(price).trimmed();
        const std::optional<double> unitPrice = NumberText::parse(priceText);
        // The return leaves only the lambda, so the unmatched row is kept with its problem and the
        // next row is read. Everything below relies on the item being there.
        if (!found.item) {
            row.problem = found.problem;
            rows.append(row);
            return;
        }
        const SheetItem& item = *found.item;
        row.item = item.key;
        row.itemName = item.name;
        row.unit = item.priceUnit;
        // Conversion is tried only on a quantity that parsed; otherwise the empty result has no
        // problem of its own and the quantity test below reports the row.
        const SheetItems::InPriceUnits kept = received
                                                  ? SheetItems::inPriceUnits(units, item, *received, unitText)
                                                  : SheetItems::InPriceUnits{};
        // The first failing test gives the message. A price that is written but unreadable is a
        // problem, not a reason to fall back on the item's own price; that happens only when the
        // price is blank.
        if (!row.date.isValid())
            row.problem = QStringLiteral("\"%1\" is no date").arg(cells.value(date).trimmed());
        else if (!received || !std::isfinite(*received) || *received < 0)
            row.problem =
                QStringLiteral("the quantity \"%1\" is not a number of 0 or more").arg(quantityText);
        else if (!kept.problem.isEmpty())
            row.problem = kept.problem;
        else if (!priceText.isEmpty() && (!unitPrice || !std::isfinite(*unitPrice) || *unitPrice < 0))
            row.problem = QStringLiteral("the price \"%1\" is not a number of 0 or more").arg(priceText);
        else if (priceText.isEmpty() && !item.price)
            row.problem = QStringLiteral("the line has no price, nor the item");
        if (row.problem.isEmpty()) {
            // Each is there when nothing is wrong with the line.
            row.quantity = kept.quantity.value_or(0);
            // A written price is for the unit as written, the item's price for its price unit, so
            // each is multiplied by its own quantity. For 3 pounds of an item priced by the ounce,
            // the quantity is 48: a written $4 gives 3 × 4 = 12, and an item price of $0.25 gives
            // 48 × 0.25 = 12.
            row.value = priceText.isEmpty() ? row.quantity * item.price.value_or(0)
                                            : received.value_or(0) * unitPrice.value_or(0);
        }
        rows.append(row);
    });
    return rows;
}

int apply(Database& db, const QList<PurchaseRow>& rows) {
    Transaction change(db);
    Schema::addTableIfMissing(db, QStringLiteral("Purchase"));
    // Both statements bind the day as the same ISO text, which is what lets this one find the rows
    // an earlier import stored.
    Statement clear =
        db.prepare(QStringLiteral("DELETE FROM Purchase WHERE PurchaseDate = ? AND Inventory_ID = ?"));
    Statement write = db.prepare(
        QStringLiteral("INSERT INTO Purchase (PurchaseDate, Inventory_ID, Quantity, Value, Conversion_ID) "
                       "SELECT ?, ID_Inventory, ?, ?, Conversion_ID FROM Inventory WHERE ID_Inventory = ?"));
    // Remembers which day and item pairs were already emptied in this call. With two lines of 5
    // and 3 for one item on one day, the first clears the old rows and both stay, 8 in all;
    // clearing at each line would leave just the 3.
    QSet<QPair<QString, qint64>> cleared;
    int written = 0;
    for (const PurchaseRow& row : rows) {
        if (!row.problem.isEmpty())
            continue;
        const QString day = row.date.toString(Qt::ISODate);
        if (!cleared.contains({day, row.item})) {
            cleared.insert({day, row.item});
            clear.reset();
            clear.bindAll({day, row.item});
            clear.execute();
        }
        // The quantity is in the item's price unit of the day, which the row keeps beside it.
        write.reset();
        write.bindAll({day, row.quantity, row.value, row.item});
        write.execute();
        ++written;
    }
    change.commit();
    return written;
}

} // namespace pantrio::Purchases
