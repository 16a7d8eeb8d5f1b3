#include "records/MenuConditions.h"

#include "store/SqlText.h"

namespace pantrio::MenuConditions {

namespace {

QString chosenMenus(const QString& menuText) {
    const QString exactly = SqlText::quoted(menuText);
    return QStringLiteral("(CASE WHEN EXISTS (SELECT 1 FROM Menu WHERE Name = %1) THEN Menu.Name = %1 "
                          "ELSE Menu.Name %2 END)")
        .arg(exactly, SqlText::containing(menuText));
}

QString onMenus(const QString& key, const QString& link, const QString& menuText) {
    return QStringLiteral("%1 IN (SELECT MenuCompile.%2 FROM Menu INNER JOIN MenuCompile ON Menu.ID_Menu = "
                          "MenuCompile.Menu_ID WHERE %3 AND MenuCompile.%2 IS NOT NULL)")
        .arg(key, link, chosenMenus(menuText));
}

} // namespace

QString recipes(const QString& menuText) {
    return onMenus(QStringLiteral("ID_Recipe"), QStringLiteral("Recipe_ID"), menuText);
}

QString wines(const QString& menuText) {
    return onMenus(QStringLiteral("ID_Wine"), QStringLiteral("Wine_ID"), menuText);
}

QString items(const QString& menuText) {
    return QStringLiteral("ID_Inventory IN (SELECT FoodCost.Inventory_ID FROM Menu INNER JOIN MenuCompile ON "
                          "Menu.ID_Menu = MenuCompile.Menu_ID INNER JOIN FoodCost ON MenuCompile.Recipe_ID = "
                          "FoodCost.Recipe_ID WHERE %1 AND FoodCost.Inventory_ID IS NOT NULL)")
        .arg(chosenMenus(menuText));
}

} // namespace pantrio::MenuConditions
