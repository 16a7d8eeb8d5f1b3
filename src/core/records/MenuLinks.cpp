/*
 * Lists which menus a recipe or wine is on and what a menu holds, and adds or removes the
 * MenuCompile lines behind those lists. The lookups by record share menusOf(), and the lists of a
 * menu share contents(), whose queries must return the same four columns. The link key a list
 * returns is what removeLink() takes.
 */
#include "records/MenuLinks.h"

#include "store/Database.h"
#include "store/Statement.h"

namespace pantrio::MenuLinks {

namespace {

QList<MenuLine> menusOf(Database& db, const QString& linkColumn, qint64 key) {
    // The left join keeps a line whose menu is gone, with menu key 0, and its link key still lets
    // it be removed. `linkColumn` goes into the SQL as text, so it must be a column name from the
    // code.
    Statement rows = db.prepare(QStringLiteral("SELECT Menu.ID_Menu, MenuCompile.ID_MenuCompile, Menu.Name "
                                               "FROM MenuCompile LEFT JOIN Menu ON MenuCompile.Menu_ID = "
                                               "Menu.ID_Menu WHERE MenuCompile.%1 = ? ORDER BY Menu.Name")
                                    .arg(linkColumn));
    rows.bind(1, key);
    QList<MenuLine> menus;
    while (rows.step())
        menus.append({rows.isNull(0) ? 0 : rows.integer(0), rows.integer(1), rows.text(2)});
    return menus;
}

} // namespace

QList<MenuLine> menusOfRecipe(Database& db, qint64 recipeKey) {
    return menusOf(db, QStringLiteral("Recipe_ID"), recipeKey);
}

QList<MenuLine> menusOfWine(Database& db, qint64 wineKey) {
    return menusOf(db, QStringLiteral("Wine_ID"), wineKey);
}

namespace {

QList<MenuContent> contents(Statement& rows, qint64 menuKey) {
    // `rows` must have the menu key as its one parameter and give record key, link key or Null,
    // name and detail. Null becomes link key 0, for lists whose entries are not single lines.
    rows.bind(1, menuKey);
    QList<MenuContent> list;
    while (rows.step())
        list.append({rows.integer(0), rows.isNull(1) ? 0 : rows.integer(1), rows.text(2), rows.text(3)});
    return list;
}

} // namespace

QList<MenuContent> recipesOfMenu(Database& db, qint64 menuKey, RecipeOrder order) {
    // A recipe on the menu twice appears twice, each time with its own link key.
    Statement rows = db.prepare(
        QStringLiteral(
            "SELECT Recipe.ID_Recipe, MenuCompile.ID_MenuCompile, Recipe.Name, NULL FROM MenuCompile "
            "INNER JOIN Recipe ON Recipe.ID_Recipe = MenuCompile.Recipe_ID WHERE MenuCompile.Menu_ID = ? "
            "ORDER BY %1, MenuCompile.ID_MenuCompile")
            .arg(order == RecipeOrder::ByName ? "Recipe.Name" : "Recipe.SortNumber, Recipe.Name"));
    return contents(rows, menuKey);
}

QList<MenuContent> inventoryOfMenu(Database& db, qint64 menuKey) {
    // Items 12 and 30 of one name and section become one entry with key 12.
    Statement rows =
        db.prepare("SELECT min(Inventory.ID_Inventory), NULL, Inventory.Name, Inventory.Section "
                   "FROM MenuCompile INNER JOIN FoodCost ON FoodCost.Recipe_ID = MenuCompile.Recipe_ID "
                   "INNER JOIN Inventory ON FoodCost.Inventory_ID = Inventory.ID_Inventory "
                   "WHERE MenuCompile.Menu_ID = ? GROUP BY Inventory.Name, Inventory.Section "
                   "ORDER BY Inventory.Section, Inventory.Name");
    return contents(rows, menuKey);
}

QList<MenuContent> winesOfMenu(Database& db, qint64 menuKey) {
    // Grouping by key keeps two wines of one name apart.
    Statement rows = db.prepare(
        "SELECT Wine.ID_Wine, NULL, Wine.Name, NULL FROM MenuCompile "
        "INNER JOIN Wine ON Wine.ID_Wine = MenuCompile.Wine_ID WHERE MenuCompile.Menu_ID = ? "
        "GROUP BY Wine.ID_Wine, Wine.Category, Wine.Name ORDER BY Wine.Category, Wine.Name, Wine.ID_Wine");
    return contents(rows, menuKey);
}

void addRecipe(Database& db, qint64 menuKey, qint64 recipeKey) {
    db.prepare("INSERT INTO MenuCompile (Menu_ID, Recipe_ID) VALUES (?, ?)")
        .bindAll({menuKey, recipeKey})
        .execute();
}

void addWine(Database& db, qint64 menuKey, qint64 wineKey) {
    db.prepare("INSERT INTO MenuCompile (Menu_ID, Wine_ID) VALUES (?, ?)")
        .bindAll({menuKey, wineKey})
        .execute();
}

void removeLink(Database& db, qint64 linkKey) {
    db.prepare("DELETE FROM MenuCompile WHERE ID_MenuCompile = ?").bindAll({linkKey}).execute();
}

} // namespace pantrio::MenuLinks
