#include "records/RecordChanges.h"

#include "store/Database.h"
#include "store/SqlText.h"
#include "store/Statement.h"
#include "store/Transaction.h"

namespace pantrio::RecordChanges {

namespace {

// The menus a filter by menu means: the one picked from the list when the text names a menu exactly
// ("Lunch" is not also "Lunch Specials"), otherwise every menu whose name contains the text.
const QString chosenMenus =
    QStringLiteral("(CASE WHEN EXISTS (SELECT 1 FROM Menu WHERE Name = ?1) THEN Menu.Name = ?1 "
                   "ELSE Menu.Name LIKE ?2 ESCAPE '\\' END)");

void tagOnMenus(Database& db, const QString& table, const QString& key, const QString& link,
                const QString& menuText) {
    db.prepare(
          QStringLiteral("UPDATE %1 SET menuTag = CASE WHEN %2 IN (SELECT MenuCompile.%3 FROM Menu INNER "
                         "JOIN MenuCompile ON Menu.ID_Menu = MenuCompile.Menu_ID "
                         "WHERE %4 AND MenuCompile.%3 IS NOT NULL) THEN 1 ELSE 0 END")
              .arg(table, key, link, chosenMenus))
        .bindAll({menuText, SqlText::containingPattern(menuText)})
        .execute();
}

} // namespace

void tagRecipesOnMenus(Database& db, const QString& menuText) {
    tagOnMenus(db, "Recipe", "ID_Recipe", "Recipe_ID", menuText);
}

void tagWinesOnMenus(Database& db, const QString& menuText) {
    tagOnMenus(db, "Wine", "ID_Wine", "Wine_ID", menuText);
}

void tagItemsOnMenus(Database& db, const QString& menuText) {
    // An item is on a menu through the costed lines of the menu's recipes.
    db.prepare(QStringLiteral(
                   "UPDATE Inventory SET menuTag = CASE WHEN ID_Inventory IN (SELECT "
                   "FoodCost.Inventory_ID FROM Menu INNER JOIN MenuCompile ON Menu.ID_Menu = "
                   "MenuCompile.Menu_ID INNER JOIN FoodCost ON MenuCompile.Recipe_ID = FoodCost.Recipe_ID "
                   "WHERE %1 AND FoodCost.Inventory_ID IS NOT NULL) THEN 1 ELSE 0 END")
                   .arg(chosenMenus))
        .bindAll({menuText, SqlText::containingPattern(menuText)})
        .execute();
}

bool deletePurveyor(Database& db, qint64 key) {
    Transaction transaction(db);
    db.prepare("UPDATE Inventory SET Purveyor_ID = NULL WHERE Purveyor_ID = ?").bindAll({key}).execute();
    db.prepare("DELETE FROM Purveyor WHERE ID_Purveyor = ?").bindAll({key}).execute();
    const bool deleted = db.changes() > 0;
    transaction.commit();
    return deleted;
}

} // namespace pantrio::RecordChanges
