#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pantrio {

class Database;

struct Allergen {
    qint64 key = 0;
    QString name;
};

// A recipe, or a dish of a menu, with the allergens it contains in the kitchen list's order.
struct DishAllergens {
    qint64 recipeKey = 0;
    QString recipe;
    QStringList allergens;
    QString menu; // the menu the dish is on; empty for a recipe on its own
};

// What the kitchen declares its food contains: its list of allergens, the ones each inventory item
// contains, and so those of every recipe (its items', through items priced from recipes at any depth)
// and every dish of a menu. A kitchen from before allergens has the list it would be given and no
// item that contains one. Throws StoreError.
namespace Allergens {

QList<Allergen> list(Database& db);
// The kitchen's own: a new allergen at the end of the list, or a new name for one. A name is refused
// (StoreError, nothing written) when it is empty or another allergen has it, whatever its case.
qint64 add(Database& db, const QString& name);
void rename(Database& db, qint64 allergenKey, const QString& name);
// Takes one off the list, and off the items said to contain it.
void remove(Database& db, qint64 allergenKey);
// The allergens the item contains, in the list's order.
QList<qint64> ofItem(Database& db, qint64 itemKey);
// Says the item contains exactly these, in one transaction.
void setForItem(Database& db, qint64 itemKey, const QList<qint64>& allergenKeys);

// The names of what one recipe contains, read through the recipes below its own lines only.
QStringList ofRecipe(Database& db, qint64 recipeKey);
// What a menu contains: the union of its dishes'.
QStringList ofMenuDishes(Database& db, qint64 menuKey);
// Every recipe, by name.
QList<DishAllergens> ofRecipes(Database& db);
// Every dish of the menu, in its order.
QList<DishAllergens> ofMenu(Database& db, qint64 menuKey);

} // namespace Allergens
} // namespace pantrio
