/*
 * Collects the names of a menu's recipes in sort order and writes them as plain lines into the
 * menu's text, replacing or extending it.
 */
#include "records/MenuRecipeNames.h"

#include "store/Database.h"
#include "store/Statement.h"

#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace pantrio::MenuRecipeNames {

QStringList toWrite(Database& db, qint64 menuKey, bool wholeSortsOnly) {
    Statement rows = db.prepare("SELECT Recipe.Name, Recipe.SortNumber FROM MenuCompile "
                                "INNER JOIN Recipe ON Recipe.ID_Recipe = MenuCompile.Recipe_ID "
                                "WHERE MenuCompile.Menu_ID = ? "
                                "ORDER BY Recipe.SortNumber, Recipe.Name, MenuCompile.ID_MenuCompile");
    rows.bind(1, menuKey);
    QStringList names;
    while (rows.step()) {
        const std::optional<double> sort = rows.optionalReal(1);
        // Skips fractional sort numbers: 2.5 is left out, while 2, 0 and a NULL sort number stay.
        if (wholeSortsOnly && sort && *sort != 0 && std::trunc(*sort) != *sort)
            continue;
        if (!rows.text(0).isEmpty())
            names << rows.text(0);
    }
    return names;
}

void writeInto(QTextDocument& body, const QStringList& names, bool overwrite) {
    QString text;
    for (const QString& name : names)
        text += name + QStringLiteral("\n\n");
    if (overwrite) {
        // Replaces the whole body, formatting included: "Soup" and "Cake" become
        // "\nSoup\n\nCake\n\n".
        body.setPlainText(QStringLiteral("\n") + text);
        return;
    }
    // Inserting through a cursor at the end leaves the existing text and its formatting untouched.
    QTextCursor end(&body);
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("\n\n") + text);
}

} // namespace pantrio::MenuRecipeNames
