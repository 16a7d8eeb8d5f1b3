#include "costing/CostGaps.h"

#include "store/Statement.h"

#include <QStringList>

namespace pantrio {

namespace {

QString counted(int lines, const char* one, const char* several) {
    return lines == 1 ? QStringLiteral("1 line %1").arg(QLatin1String(one))
                      : QStringLiteral("%1 lines %2").arg(lines).arg(QLatin1String(several));
}

} // namespace

QString CostGapCount::note() const {
    const QString what = counts();
    return what.isEmpty() ? QString() : QStringLiteral("Cost incomplete: ") + what;
}

QString CostGapCount::counts() const {
    QStringList parts;
    if (noPrice)
        parts << counted(noPrice, "has no price", "have no price");
    if (noUnit)
        parts << counted(noUnit, "has no unit", "have no unit");
    if (cannotConvert)
        parts << counted(cannotConvert, "cannot be converted", "cannot be converted");
    return parts.join(QStringLiteral(", "));
}

namespace CostGaps {

QString mark(CostGap gap) {
    switch (gap) {
    case CostGap::NoPrice:
        return QStringLiteral("no price");
    case CostGap::NoUnit:
        return QStringLiteral("no unit");
    case CostGap::CannotConvert:
        return QStringLiteral("cannot convert");
    }
    return {};
}

QString lineGapSql() {
    // A price beyond counting is no price. Units convert within one factor, by multiples other than 0.
    return QStringLiteral("(CASE WHEN Inventory.ID_Inventory IS NULL THEN NULL "
                          "WHEN Inventory.Price IS NULL OR NOT (abs(Inventory.Price) <= 1.7e308) THEN 1 "
                          "WHEN PriceUnit.ID_Conversion IS NULL OR LineUnit.ID_Conversion IS NULL THEN 2 "
                          "WHEN LineUnit.ConversionItem_ID IS NOT PriceUnit.ConversionItem_ID "
                          "OR LineUnit.Multiple IS NULL OR LineUnit.Multiple = 0 "
                          "OR PriceUnit.Multiple IS NULL OR PriceUnit.Multiple = 0 THEN 3 END)");
}

QString lineMarkSql() {
    QString cases;
    for (CostGap gap : {CostGap::NoPrice, CostGap::NoUnit, CostGap::CannotConvert})
        cases += QStringLiteral("WHEN %1 THEN '%2' ").arg(int(gap)).arg(mark(gap));
    return QStringLiteral("(CASE %1 %2END)").arg(lineGapSql(), cases);
}

QString countColumnsSql() {
    QStringList counts;
    for (CostGap gap : {CostGap::NoPrice, CostGap::NoUnit, CostGap::CannotConvert})
        counts << QStringLiteral("count(CASE WHEN %1 = %2 THEN 1 END)").arg(lineGapSql()).arg(int(gap));
    return counts.join(QStringLiteral(", "));
}

CostGapCount countAt(const Statement& rows, int firstColumn) {
    return {int(rows.integer(firstColumn)), int(rows.integer(firstColumn + 1)),
            int(rows.integer(firstColumn + 2))};
}

} // namespace CostGaps
} // namespace pantrio
