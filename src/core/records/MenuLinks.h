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
void addRecipe(Database& db, qint64 menuKey, qint64 recipeKey);
// Removes the line only: the menu and the recipe stay.
void removeLink(Database& db, qint64 linkKey);

} // namespace MenuLinks
} // namespace pantrio
