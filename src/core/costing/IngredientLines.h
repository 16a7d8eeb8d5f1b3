#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pantrio {

class Database;
class OptionsRecord;

// An inventory item the ingredient finder offers.
struct FoundItem {
    qint64 key = 0;
    QString name;
    std::optional<qint64> factorKey;
};

// A costed line as the ingredient finder hands it over.
struct LineEntry {
    std::optional<qint64> lineKey; // the line changed; none adds one
    qint64 recipeKey = 0;
    qint64 itemKey = 0;
    std::optional<double> quantity;
    std::optional<qint64> unitKey;
    QString modifier;
    std::optional<double> sort;
    // The factor chosen for the item; it becomes the item's factor for every recipe.
    std::optional<qint64> factorKey;
};

// Finding inventory items for a recipe's lines, and adding or changing a line. Throws StoreError.
namespace IngredientLines {

// The fields the finder searches, as it lists them.
QStringList searchFields();
// Items whose field contains the text anywhere (any character taken literally), by name; an empty
// text finds every item. A field that is not one of searchFields() finds nothing.
QList<FoundItem> search(Database& db, const QString& field, const QString& text);
QList<FoundItem> item(Database& db, qint64 key);

// The sort number proposed for a line added after the selected one: its whole part plus 1, or 0.
double proposedSort(std::optional<double> selectedSort);

// The unit a new line of the item starts on: the one the recipe's latest line of the item has, or
// else the unit the item is priced in, so a quick accept costs what the chef buys by.
std::optional<qint64> proposedUnit(Database& db, qint64 recipeKey, qint64 itemKey);

// Adds or changes the line in one transaction, marks recipe and printed costs stale, and gives the
// item the chosen factor. Without a quantity the line keeps no unit. Returns the line's key.
qint64 save(Database& db, OptionsRecord& options, const LineEntry& entry);

} // namespace IngredientLines
} // namespace pantrio
