#include "records/MenuLinks.h"

#include "store/Database.h"
#include "store/Statement.h"

namespace pantrio::MenuLinks {

QList<MenuLine> menusOfRecipe(Database& db, qint64 recipeKey) {
    Statement rows = db.prepare("SELECT Menu.ID_Menu, MenuCompile.ID_MenuCompile, Menu.Name FROM MenuCompile "
                                "LEFT JOIN Menu ON MenuCompile.Menu_ID = Menu.ID_Menu "
                                "WHERE MenuCompile.Recipe_ID = ? ORDER BY Menu.Name");
    rows.bind(1, recipeKey);
    QList<MenuLine> menus;
    while (rows.step())
        menus.append({rows.isNull(0) ? 0 : rows.integer(0), rows.integer(1), rows.text(2)});
    return menus;
}

void addRecipe(Database& db, qint64 menuKey, qint64 recipeKey) {
    db.prepare("INSERT INTO MenuCompile (Menu_ID, Recipe_ID) VALUES (?, ?)")
        .bindAll({menuKey, recipeKey})
        .execute();
}

void removeLink(Database& db, qint64 linkKey) {
    db.prepare("DELETE FROM MenuCompile WHERE ID_MenuCompile = ?").bindAll({linkKey}).execute();
}

} // namespace pantrio::MenuLinks
