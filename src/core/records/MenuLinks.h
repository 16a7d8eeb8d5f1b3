#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace pantrio {

class Database;

// The lines that put recipes and wines on menus (MenuCompile), as the windows of those records list
// and change them.
// Throws StoreError.
namespace MenuLinks {

struct MenuLine {
    qint64 menuKey = 0; // 0 when the line names a menu that no longer exists
    qint64 linkKey = 0;
    QString menuName;
};

// The menus a recipe is on, by menu name.
QList<MenuLine> menusOfRecipe(Database& db, qint64 recipeKey);
// The menus a wine is on, by menu name.
QList<MenuLine> menusOfWine(Database& db, qint64 wineKey);

// What a menu holds, as its window lists it. `key` is the listed record's (recipe, item, wine);
// `linkKey` the line's, where the list removes lines.
struct MenuContent {
    qint64 key = 0;
    qint64 linkKey = 0;
    QString name;
    QString detail; // the item's section
};
enum class RecipeOrder { ByName, AsServed };
// The recipe lines whose recipe exists: by name, or as served (sort number, none first, then name).
QList<MenuContent> recipesOfMenu(Database& db, qint64 menuKey, RecipeOrder order);
// The inventory its recipes use, once per name and section, by section and name.
QList<MenuContent> inventoryOfMenu(Database& db, qint64 menuKey);
// The wines on it, once each, by category and name.
QList<MenuContent> winesOfMenu(Database& db, qint64 menuKey);
void addRecipe(Database& db, qint64 menuKey, qint64 recipeKey);
void addWine(Database& db, qint64 menuKey, qint64 wineKey);
// Removes the line only: the menu and the recipe stay.
void removeLink(Database& db, qint64 linkKey);

} // namespace MenuLinks
} // namespace pantrio
