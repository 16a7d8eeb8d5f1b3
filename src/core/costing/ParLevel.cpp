/*
 * Works out how much of an item is needed per cover and keeps the numbers behind that figure with
 * the item. store() compares the inputs from read() with the typed ones to decide which columns to
 * write. It calls neither problemWith() nor multipleOf(), so the inputs must be checked and the
 * multiple computed beforehand.
 */
#include "costing/ParLevel.h"

#include "store/Database.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QStringList>
#include <QVariantList>

#include <cmath>
#include <tuple>

namespace pantrio::ParLevel {

namespace {

QVariant orNull(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

} // namespace

std::optional<double> multipleOf(const ParInputs& inputs) {
    if (!inputs.inventory || !inputs.product || !inputs.percent)
        return std::nullopt;
    // Tested before the product, so 0 of an item gives 0 even when the products are 0 too.
    if (*inputs.inventory == 0 || *inputs.percent == 0)
        return 0.0;
    if (*inputs.product == 0)
        return std::nullopt;
    // 1 unit for 3 products at 40 percent gives 1 / 3 × 0.4 = 0.1333, which text() turns into
    // "0.133". A minute product can overflow the division, hence the finite check.
    const double multiple = *inputs.inventory / *inputs.product * (*inputs.percent / 100);
    return std::isfinite(multiple) ? std::optional(multiple) : std::nullopt;
}

QString text(double multiple) {
    return QString::number(multiple, 'f', 3);
}

QString problemWith(const ParInputs& inputs) {
    if (inputs.percent && (*inputs.percent < 0 || *inputs.percent > 100))
        return QStringLiteral("The percentage must lie between 0 and 100");
    if ((inputs.inventory && *inputs.inventory < 0) || (inputs.product && *inputs.product < 0))
        return QStringLiteral("The par numbers must not be negative");
    return {};
}

ParInputs read(Database& db, qint64 item) {
    Statement row =
        db.prepare("SELECT ParInventory, ParProduct, ParPercent FROM Inventory WHERE ID_Inventory = ?");
    row.bind(1, item);
    if (!row.step())
        return {};
    return {row.optionalReal(0), row.optionalReal(1), row.optionalReal(2)};
}

bool store(Database& db, qint64 item, const ParInputs& read, const ParInputs& typed,
           const std::optional<double>& multiple) {
    // Only what the user changed is written, so that a field left alone keeps whatever was stored
    // meanwhile, and a multiple stored without its three numbers survives an Accept of empty boxes.
    QStringList assignments;
    QVariantList values;
    for (const auto& [column, was, now] : {std::tuple{"ParInventory", read.inventory, typed.inventory},
                                           std::tuple{"ParProduct", read.product, typed.product},
                                           std::tuple{"ParPercent", read.percent, typed.percent}}) {
        if (was == now)
            continue;
        assignments << QStringLiteral("%1 = ?").arg(column);
        values << orNull(now);
    }
    if (assignments.isEmpty())
        return true;
    if (multiple) {
        assignments << QStringLiteral("ParMultiple = ?");
        values << text(*multiple);
    }
    // The key goes last because its placeholder follows those of the SET list; values must keep
    // the order of the assignments.
    values << item;
    Transaction change(db);
    bool found = false;
    for (const QString& table : {QStringLiteral("Inventory"), QStringLiteral("InventoryOrder")}) {
        Statement update = db.prepare(
            QStringLiteral("UPDATE %1 SET %2 WHERE ID_Inventory = ?").arg(table, assignments.join(", ")));
        for (int i = 0; i < values.size(); ++i)
            update.bind(i + 1, values[i]);
        update.execute();
        // Only the Inventory row decides whether the item exists; an item without an order sheet
        // row is no failure.
        if (table == QStringLiteral("Inventory"))
            found = db.changes() > 0;
    }
    // Leaving without a commit also drops what the loop did to InventoryOrder.
    if (!found)
        return false;
    change.commit();
    return true;
}

} // namespace pantrio::ParLevel
