#pragma once

#include <QString>

namespace pantrio {

class Database;

// Changes that the record windows make to more than the shown row, each in one transaction.
namespace RecordChanges {

// Marks with menuTag = 1 the recipes that belong to a menu whose name contains `menuText`, and
// every other recipe with 0, for the filter condition "menuTag = 1".
void tagRecipesOnMenus(Database& db, const QString& menuText);
// The same for wines, through the menus' wine lines.
void tagWinesOnMenus(Database& db, const QString& menuText);
// The same for inventory items, through the costed lines of the menus' recipes.
void tagItemsOnMenus(Database& db, const QString& menuText);

// Detaches the purveyor from every inventory item that names it and deletes it: all or nothing.
// Price rows keep the purveyor's key. False when no purveyor had the key. Throws StoreError.
bool deletePurveyor(Database& db, qint64 key);

} // namespace RecordChanges
} // namespace pantrio
