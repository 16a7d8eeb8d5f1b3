#include "costing/ParLevel.h"

#include "store/Database.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <cmath>

namespace pantrio::ParLevel {

namespace {

QVariant orNull(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

} // namespace

std::optional<double> multipleOf(const ParInputs& inputs) {
    if (!inputs.inventory || !inputs.product || !inputs.percent)
        return std::nullopt;
    if (*inputs.inventory == 0 || *inputs.percent == 0)
        return 0.0;
    if (*inputs.product == 0)
        return std::nullopt;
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

bool store(Database& db, qint64 item, const ParInputs& inputs) {
    const std::optional<double> multiple = multipleOf(inputs);
    // A multiple that cannot be worked out leaves the stored one; three empty boxes clear it. Every
    // bound value is used: the server refuses a parameter it cannot see the type of.
    const QString multipleAssignment =
        !multiple && !inputs.allEmpty() ? QStringLiteral("coalesce(?4, ParMultiple)") : QStringLiteral("?4");
    const QVariant multipleValue = multiple ? QVariant(text(*multiple)) : QVariant();
    Transaction change(db);
    bool found = false;
    for (const QString& table : {QStringLiteral("Inventory"), QStringLiteral("InventoryOrder")}) {
        Statement update =
            db.prepare(QStringLiteral("UPDATE %1 SET ParInventory = ?1, ParProduct = ?2, "
                                      "ParPercent = ?3, ParMultiple = %2 WHERE ID_Inventory = ?5")
                           .arg(table, multipleAssignment));
        update.bindAll(
            {orNull(inputs.inventory), orNull(inputs.product), orNull(inputs.percent), multipleValue, item});
        update.execute();
        if (table == QStringLiteral("Inventory"))
            found = db.changes() > 0;
    }
    if (!found)
        return false;
    change.commit();
    return true;
}

} // namespace pantrio::ParLevel
