#pragma once

#include <QStringList>

class QTextDocument;

namespace pantrio {

class Database;

// "Write Recipes to Menu": the names of a menu's recipes written into its body, so the card starts
// from what the kitchen serves.
namespace MenuRecipeNames {

// The names in the menu's order (sort number, none first, then name). With `wholeSortsOnly`, a recipe
// whose sort number is there, not 0 and not whole (2.5: a variation) is left out; a recipe without
// a name always is. Throws StoreError.
QStringList toWrite(Database& db, qint64 menuKey, bool wholeSortsOnly);

// Each name followed by an empty line. Overwriting, the body becomes an empty line and the names;
// otherwise they follow its text after an empty line, and what was there keeps its formatting.
void writeInto(QTextDocument& body, const QStringList& names, bool overwrite);

} // namespace MenuRecipeNames
} // namespace pantrio
