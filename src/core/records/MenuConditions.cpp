/*
 * Builds SQL conditions that select recipes, wines or inventory items by menu. Each one wraps the
 * menu test of chosenMenus() in an IN subquery, for use in the WHERE clause of a larger statement.
 */
#include "records/MenuConditions.h"

#include "store/SqlText.h"

namespace pantrio::MenuConditions {

namespace {

QString chosenMenus(const QString& menuText, bool picked) {
    return picked ? QStringLiteral("Menu.Name = ") + SqlText::quoted(menuText)
                  : QStringLiteral("Menu.Name ") + SqlText::containing(menuText);
}

QString onMenus(const QString& key, const QString& link, const QString& menuText, bool picked) {
    // The three texts are filled in by one arg() call, so a "%1" inside a menu name is not taken
    // for a placeholder. Null links are left out because a Null in the list would make a failed IN
    // test Null instead of false.
    return QStringLiteral("%1 IN (SELECT MenuCompile.%2 FROM Menu INNER JOIN MenuCompile ON Menu.ID_Menu = "
                          "MenuCompile.Menu_ID WHERE %3 AND MenuCompile.%2 IS NOT NULL)")
        .arg(key, link, chosenMenus(menuText, picked));
}

} // namespace

QString recipes(const QString& menuText, bool picked) {
    return onMenus(QStringLiteral("ID_Recipe"), QStringLiteral("Recipe_ID"), menuText, picked);
}

QString wines(const QString& menuText, bool picked) {
    return onMenus(QStringLiteral("ID_Wine"), QStringLiteral("Wine_ID"), menuText, picked);
}

QString items(const QString& menuText, bool picked) {
    return QStringLiteral("ID_Inventory IN (SELECT FoodCost.Inventory_ID FROM Menu INNER JOIN MenuCompile ON "
                          "Menu.ID_Menu = MenuCompile.Menu_ID INNER JOIN FoodCost ON MenuCompile.Recipe_ID = "
                          "FoodCost.Recipe_ID WHERE %1 AND FoodCost.Inventory_ID IS NOT NULL)")
        .arg(chosenMenus(menuText, picked));
}

} // namespace pantrio::MenuConditions
