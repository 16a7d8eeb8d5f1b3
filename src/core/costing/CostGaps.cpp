#include "costing/CostGaps.h"

#include "store/Database.h"
#include "store/Statement.h"

#include <QStringList>

namespace pantrio {

namespace {

constexpr CostGap allGaps[] = {CostGap::NoPrice, CostGap::NoUnit, CostGap::CannotConvert,
                               CostGap::FromIncompleteRecipe};

QString counted(int lines, const char* one, const char* several) {
    return lines == 1 ? QStringLiteral("1 line %1").arg(QLatin1String(one))
                      : QStringLiteral("%1 lines %2").arg(lines).arg(QLatin1String(several));
}

// A line's own gaps, from its item, its price and its units.
QString ownGapCases() {
    // A price beyond counting is no price. Units convert within one factor, by multiples other than 0.
    return QStringLiteral("WHEN Inventory.ID_Inventory IS NULL THEN NULL "
                          "WHEN Inventory.Price IS NULL OR NOT (abs(Inventory.Price) <= 1.7e308) THEN 1 "
                          "WHEN PriceUnit.ID_Conversion IS NULL OR LineUnit.ID_Conversion IS NULL THEN 2 "
                          "WHEN LineUnit.ConversionItem_ID IS NOT PriceUnit.ConversionItem_ID "
                          "OR LineUnit.Multiple IS NULL OR LineUnit.Multiple = 0 "
                          "OR PriceUnit.Multiple IS NULL OR PriceUnit.Multiple = 0 THEN 3 ");
}

} // namespace

void CostGapCount::add(CostGap gap) {
    switch (gap) {
    case CostGap::NoPrice:
        ++noPrice;
        break;
    case CostGap::NoUnit:
        ++noUnit;
        break;
    case CostGap::CannotConvert:
        ++cannotConvert;
        break;
    case CostGap::FromIncompleteRecipe:
        ++fromIncompleteRecipe;
        break;
    }
}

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
    if (fromIncompleteRecipe)
        parts << counted(fromIncompleteRecipe, "is priced from an incomplete recipe",
                         "are priced from incomplete recipes");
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
    case CostGap::FromIncompleteRecipe:
        return QStringLiteral("incomplete recipe");
    }
    return {};
}

QList<qint64> incompleteItems(Database& db) {
    // A recipe that prices an item is incomplete when it has no yield to divide by, when a line of
    // its own has a gap, or when a line's item is priced from an incomplete recipe, at any depth.
    const QString pricing = QStringLiteral("(SELECT recipecost FROM Inventory WHERE recipecost IS NOT NULL)");
    Statement items = db.prepare(
        QStringLiteral(
            "WITH RECURSIVE Incomplete(Recipe) AS ("
            "SELECT ID_Recipe FROM Recipe WHERE ID_Recipe IN %1 "
            "AND (YieldQuantity IS NULL OR YieldQuantity = 0) "
            "UNION SELECT FoodCost.Recipe_ID FROM FoodCost "
            "JOIN Inventory ON Inventory.ID_Inventory = FoodCost.Inventory_ID "
            "LEFT JOIN Conversion AS LineUnit ON LineUnit.ID_Conversion = FoodCost.Conversion_ID "
            "LEFT JOIN Conversion AS PriceUnit ON PriceUnit.ID_Conversion = Inventory.Conversion_ID "
            "WHERE FoodCost.Recipe_ID IN %1 AND (CASE %2END) IS NOT NULL "
            "UNION SELECT FoodCost.Recipe_ID FROM FoodCost "
            "JOIN Inventory ON Inventory.ID_Inventory = FoodCost.Inventory_ID "
            "JOIN Incomplete ON Incomplete.Recipe = Inventory.recipecost "
            "WHERE FoodCost.Recipe_ID IN %1) "
            "SELECT ID_Inventory FROM Inventory WHERE recipecost IN (SELECT Recipe FROM Incomplete) "
            "ORDER BY ID_Inventory")
            .arg(pricing, ownGapCases()));
    QList<qint64> keys;
    while (items.step())
        keys.append(items.integer(0));
    return keys;
}

QList<qint64> incompleteItemsOn(Database& db, qint64 recipeKey) {
    // An item is priced from an incomplete recipe when, among that recipe and the recipes that price
    // the items of its lines, at any depth, one has no yield or a line with a gap of its own.
    Statement items = db.prepare(
        QStringLiteral(
            "WITH RECURSIVE Below(Top, Recipe) AS ("
            "SELECT Inventory.recipecost, Inventory.recipecost FROM FoodCost "
            "JOIN Inventory ON Inventory.ID_Inventory = FoodCost.Inventory_ID "
            "WHERE FoodCost.Recipe_ID = ? AND Inventory.recipecost IS NOT NULL "
            "UNION SELECT Below.Top, Inventory.recipecost FROM Below "
            "JOIN FoodCost ON FoodCost.Recipe_ID = Below.Recipe "
            "JOIN Inventory ON Inventory.ID_Inventory = FoodCost.Inventory_ID "
            "WHERE Inventory.recipecost IS NOT NULL) "
            "SELECT DISTINCT Inventory.ID_Inventory FROM FoodCost "
            "JOIN Inventory ON Inventory.ID_Inventory = FoodCost.Inventory_ID "
            "WHERE FoodCost.Recipe_ID = ? AND Inventory.recipecost IN (SELECT Below.Top FROM Below WHERE "
            "EXISTS (SELECT 1 FROM Recipe WHERE ID_Recipe = Below.Recipe "
            "AND (YieldQuantity IS NULL OR YieldQuantity = 0)) "
            "OR EXISTS (SELECT 1 FROM FoodCost "
            "JOIN Inventory ON Inventory.ID_Inventory = FoodCost.Inventory_ID "
            "LEFT JOIN Conversion AS LineUnit ON LineUnit.ID_Conversion = FoodCost.Conversion_ID "
            "LEFT JOIN Conversion AS PriceUnit ON PriceUnit.ID_Conversion = Inventory.Conversion_ID "
            "WHERE FoodCost.Recipe_ID = Below.Recipe AND (CASE %1END) IS NOT NULL)) "
            "ORDER BY Inventory.ID_Inventory")
            .arg(ownGapCases()));
    items.bindAll({recipeKey, recipeKey});
    QList<qint64> keys;
    while (items.step())
        keys.append(items.integer(0));
    return keys;
}

QString lineGapSql(const QList<qint64>& incompleteItems) {
    QString fromIncomplete, notFromIncomplete;
    if (!incompleteItems.isEmpty()) {
        QStringList keys;
        for (qint64 key : incompleteItems)
            keys << QString::number(key);
        const QString list = keys.join(u',');
        fromIncomplete = QStringLiteral("WHEN Inventory.ID_Inventory IN (%1) THEN 4 ").arg(list);
        notFromIncomplete = QStringLiteral("AND Inventory.ID_Inventory NOT IN (%1) ").arg(list);
    }
    // Nearly every line is whole, and a query over every line of a kitchen asks each: the whole line
    // is told first, in one test that Nulls make fail, before the gaps are sorted out.
    return QStringLiteral(
               "(CASE WHEN abs(Inventory.Price) <= 1.7e308 AND LineUnit.ConversionItem_ID = "
               "PriceUnit.ConversionItem_ID AND LineUnit.Multiple <> 0 AND PriceUnit.Multiple <> 0 "
               "%1THEN NULL %2%3END)")
        .arg(notFromIncomplete, ownGapCases(), fromIncomplete);
}

QString lineMarkSql(const QList<qint64>& incompleteItems) {
    QString cases;
    for (CostGap gap : allGaps)
        cases += QStringLiteral("WHEN %1 THEN '%2' ").arg(int(gap)).arg(mark(gap));
    return QStringLiteral("(CASE %1 %2END)").arg(lineGapSql(incompleteItems), cases);
}

// Two counts to a column, the second above the 31st bit: a line's gap is worked out once for each
// column rather than once for each count, which a query over every line of a kitchen feels (a 6,000-
// line menu export took half as long again). A recipe would need 2^31 lines to mix them up.
QString countColumnsSql(const QList<qint64>& incompleteItems) {
    const QString gap = lineGapSql(incompleteItems);
    return QStringLiteral("coalesce(sum(CASE %1 WHEN %2 THEN 1 WHEN %3 THEN 2147483648 END), 0), "
                          "coalesce(sum(CASE %1 WHEN %4 THEN 1 WHEN %5 THEN 2147483648 END), 0)")
        .arg(gap)
        .arg(int(CostGap::NoPrice))
        .arg(int(CostGap::NoUnit))
        .arg(int(CostGap::CannotConvert))
        .arg(int(CostGap::FromIncompleteRecipe));
}

CostGapCount countAt(const Statement& rows, int firstColumn) {
    const qint64 priceAndUnit = rows.integer(firstColumn);
    const qint64 conversionAndRecipe = rows.integer(firstColumn + 1);
    constexpr qint64 low = (qint64(1) << 31) - 1;
    return {int(priceAndUnit & low), int(priceAndUnit >> 31), int(conversionAndRecipe & low),
            int(conversionAndRecipe >> 31)};
}

} // namespace CostGaps
} // namespace pantrio
