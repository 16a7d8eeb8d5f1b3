/*
 * Keeps the kitchen's allergen list and the links from inventory items to allergens, and works out
 * from them what recipes and menus contain. Writes run in a Transaction that first adds the tables
 * they name, while reads test for those tables and answer without them. Two recursive queries do
 * the working out at each call: containsSql climbs from items to every recipe at once, and
 * containedBelow() descends from a few chosen recipes.
 */
#include "records/Allergens.h"

#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <optional>

namespace pantrio::Allergens {

namespace {

const QString allergenTable = QStringLiteral("Allergen");
const QString itemTable = QStringLiteral("InventoryAllergen");

// Which allergens each recipe contains: its own items', and those of the recipes its items are priced
// from, at any depth. A set, so recipes pricing each other in a circle end.
const QString containsSql =
    QStringLiteral("WITH RECURSIVE Contains (Recipe, Allergen) AS ("
                   "SELECT FoodCost.Recipe_ID, InventoryAllergen.Allergen_ID FROM FoodCost "
                   "JOIN InventoryAllergen ON InventoryAllergen.Inventory_ID = FoodCost.Inventory_ID "
                   "UNION "
                   "SELECT FoodCost.Recipe_ID, Contains.Allergen FROM FoodCost "
                   "JOIN Inventory ON Inventory.ID_Inventory = FoodCost.Inventory_ID "
                   "JOIN Contains ON Contains.Recipe = Inventory.recipecost) ");

// Rows of (line, recipe key, recipe name, menu name, allergen name or Null), the allergens of a line
// (a recipe, or a dish on a menu) in the list's order one after another.
QList<DishAllergens> dishes(Statement& rows) {
    QList<DishAllergens> found;
    qint64 line = 0;
    while (rows.step()) {
        // A change of line key starts a new entry, so the rows of a line must be adjacent. Rows
        // (7, Celery), (7, Milk), (9, Null) give two entries. The test for an empty list covers a
        // first key of 0, the starting value of `line`.
        if (found.isEmpty() || rows.integer(0) != line) {
            line = rows.integer(0);
            found.append({rows.integer(1), rows.text(2), {}, rows.text(3)});
        }
        // A line that contains nothing still has one row, with Null here, and keeps its entry.
        if (!rows.text(4).isEmpty())
            found.last().allergens << rows.text(4);
    }
    return found;
}

// Before any item contains an allergen, no recipe does either.
bool declared(Database& db) {
    // add() creates the list without the link table, so one can exist without the other, and the
    // queries name both.
    return db.hasTable(itemTable) && db.hasTable(allergenTable);
}

const QString allergensOfRecipe =
    QStringLiteral("LEFT JOIN Contains ON Contains.Recipe = Recipe.ID_Recipe "
                   "LEFT JOIN Allergen ON Allergen.ID_Allergen = Contains.Allergen ");

} // namespace

QList<Allergen> list(Database& db) {
    QList<Allergen> found;
    if (!db.hasTable(allergenTable)) {
        // The list a kitchen is given when it first names an allergen, keyed as it will be.
        qint64 key = 0;
        for (const QStringList& row : Schema::kitchenTable(allergenTable).seedRows)
            found.append({++key, row.value(0)});
        return found;
    }
    Statement rows =
        db.prepare(QStringLiteral("SELECT ID_Allergen, Name FROM Allergen ORDER BY ID_Allergen"));
    while (rows.step())
        found.append({rows.integer(0), rows.text(1)});
    return found;
}

namespace {

// Returns the name as it is to be stored, or throws. `renamed` exempts the allergen's own row, so
// "celery" can become "Celery"; left empty, it equals no key and every listed name counts.
QString checkedName(Database& db, const QString& name, std::optional<qint64> renamed = {}) {
    // Runs of spaces inside the name shrink to one as well, so "Tree   nuts" is compared and
    // stored as "Tree nuts".
    const QString trimmed = name.simplified();
    if (trimmed.isEmpty())
        throw StoreError(QStringLiteral("An allergen needs a name."));
    for (const Allergen& allergen : list(db))
        if (allergen.key != renamed && allergen.name.compare(trimmed, Qt::CaseInsensitive) == 0)
            throw StoreError(
                QStringLiteral("The kitchen already lists the allergen \"%1\".").arg(allergen.name));
    return trimmed;
}

} // namespace

qint64 add(Database& db, const QString& name) {
    Transaction change(db);
    // The table comes first: checkedName() then compares with the stored rows, in the same
    // transaction as the insert, and a refused name throws before commit().
    Schema::addTableIfMissing(db, allergenTable);
    const qint64 key = insertRow(db, allergenTable, {{"Name", checkedName(db, name)}});
    change.commit();
    return key;
}

void rename(Database& db, qint64 allergenKey, const QString& name) {
    Transaction change(db);
    Schema::addTableIfMissing(db, allergenTable);
    updateRow(db, allergenTable, allergenKey, {{"Name", checkedName(db, name, allergenKey)}});
    change.commit();
}

void remove(Database& db, qint64 allergenKey) {
    Transaction change(db);
    Schema::addTableIfMissing(db, allergenTable);
    Schema::addTableIfMissing(db, itemTable);
    // The links go as well as the allergen, because ofItem() reads them without joining Allergen
    // and would go on returning the removed key.
    db.prepare(QStringLiteral("DELETE FROM InventoryAllergen WHERE Allergen_ID = ?"))
        .bindAll({allergenKey})
        .execute();
    db.prepare(QStringLiteral("DELETE FROM Allergen WHERE ID_Allergen = ?")).bindAll({allergenKey}).execute();
    change.commit();
}

QList<qint64> ofItem(Database& db, qint64 itemKey) {
    QList<qint64> found;
    if (!db.hasTable(itemTable))
        return found;
    // DISTINCT, since the same link may be stored twice: setForItem() inserts each key it is
    // given, repeated or not. Key order is the order of list().
    Statement rows = db.prepare(QStringLiteral(
        "SELECT DISTINCT Allergen_ID FROM InventoryAllergen WHERE Inventory_ID = ? ORDER BY Allergen_ID"));
    rows.bind(1, itemKey);
    while (rows.step())
        found << rows.integer(0);
    return found;
}

void setForItem(Database& db, qint64 itemKey, const QList<qint64>& allergenKeys) {
    Transaction change(db);
    Schema::addTableIfMissing(db, allergenTable);
    Schema::addTableIfMissing(db, itemTable);
    // Replaces rather than merges: {2, 5} over stored {1, 2} leaves 2 and 5, and an empty list
    // leaves the item without allergens.
    db.prepare(QStringLiteral("DELETE FROM InventoryAllergen WHERE Inventory_ID = ?"))
        .bindAll({itemKey})
        .execute();
    for (qint64 allergen : allergenKeys)
        insertRow(db, itemTable, {{"Inventory_ID", itemKey}, {"Allergen_ID", allergen}});
    change.commit();
}

namespace {

// What the recipes `seed` selects (one parameter, a key) contain: theirs and those of the recipes
// their items are priced from, at any depth, then what their lines' items hold.
QStringList containedBelow(Database& db, const QString& seed, qint64 key) {
    QStringList found;
    if (!declared(db))
        return found;
    // UNION drops recipes already in Below, which ends a circle. If recipe 4 has an item priced
    // from recipe 9, Below holds 4 and 9, and an allergen on a line of 9 counts for 4. `seed`
    // becomes part of the SQL, so it must be a statement written in code, with its one parameter
    // bound below.
    Statement rows = db.prepare(
        QStringLiteral(
            "WITH RECURSIVE Below (Recipe) AS (%1 UNION "
            "SELECT Inventory.recipecost FROM Below JOIN FoodCost ON FoodCost.Recipe_ID = Below.Recipe "
            "JOIN Inventory ON Inventory.ID_Inventory = FoodCost.Inventory_ID "
            "WHERE Inventory.recipecost IS NOT NULL) "
            "SELECT DISTINCT Allergen.ID_Allergen, Allergen.Name FROM Below "
            "JOIN FoodCost ON FoodCost.Recipe_ID = Below.Recipe "
            "JOIN InventoryAllergen ON InventoryAllergen.Inventory_ID = FoodCost.Inventory_ID "
            "JOIN Allergen ON Allergen.ID_Allergen = InventoryAllergen.Allergen_ID "
            "ORDER BY Allergen.ID_Allergen")
            .arg(seed));
    rows.bind(1, key);
    while (rows.step())
        found << rows.text(1);
    return found;
}

} // namespace

QStringList ofRecipe(Database& db, qint64 recipeKey) {
    return containedBelow(db, QStringLiteral("SELECT ?"), recipeKey);
}

QStringList ofMenuDishes(Database& db, qint64 menuKey) {
    return containedBelow(
        db, QStringLiteral("SELECT Recipe_ID FROM MenuCompile WHERE Menu_ID = ? AND Recipe_ID IS NOT NULL"),
        menuKey);
}

QList<DishAllergens> ofRecipes(Database& db) {
    const QString order = QStringLiteral("ORDER BY Recipe.Name, Recipe.ID_Recipe");
    // Both forms return the same five columns, so dishes() reads either. The recipe key also
    // serves as the line key and follows the name in the order, or two recipes of one name would
    // mix their allergen rows.
    Statement rows = db.prepare(
        declared(db)
            ? containsSql +
                  QStringLiteral("SELECT Recipe.ID_Recipe, Recipe.ID_Recipe, Recipe.Name, '', Allergen.Name "
                                 "FROM Recipe ") +
                  allergensOfRecipe + order + QStringLiteral(", Allergen.ID_Allergen")
            : QStringLiteral("SELECT ID_Recipe, ID_Recipe, Name, '', NULL FROM Recipe ") + order);
    return dishes(rows);
}

QList<DishAllergens> ofMenu(Database& db, qint64 menuKey) {
    // A dish on a menu twice is listed twice, as the menu lists it.
    const QString dishesOfMenus =
        QStringLiteral("SELECT MenuCompile.ID_MenuCompile, Recipe.ID_Recipe, Recipe.Name, Menu.Name, %1 "
                       "FROM Menu JOIN MenuCompile ON MenuCompile.Menu_ID = Menu.ID_Menu "
                       "JOIN Recipe ON Recipe.ID_Recipe = MenuCompile.Recipe_ID ");
    // The line key closes the order so that a dish listed twice keeps each line's allergen rows
    // together.
    const QString where =
        QStringLiteral("WHERE Menu.ID_Menu = ? "
                       "ORDER BY Recipe.SortNumber, Recipe.Name, MenuCompile.ID_MenuCompile");
    Statement rows =
        db.prepare(declared(db) ? containsSql + dishesOfMenus.arg(QStringLiteral("Allergen.Name")) +
                                      allergensOfRecipe + where + QStringLiteral(", Allergen.ID_Allergen")
                                : dishesOfMenus.arg(QStringLiteral("NULL")) + where);
    rows.bind(1, menuKey);
    return dishes(rows);
}

} // namespace pantrio::Allergens
