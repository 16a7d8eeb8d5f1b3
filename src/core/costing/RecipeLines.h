#pragma once

#include "costing/CostGaps.h"
#include "costing/LineCost.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cmath>
#include <optional>

namespace pantrio {

class Database;

// One costed ingredient line of a recipe with what costing needs of its item and both units.
struct CostedLine {
    qint64 lineKey = 0;
    qint64 itemKey = 0;
    std::optional<double> quantity;
    std::optional<qint64> lineUnitKey;
    QString lineUnit; // null when the line has no unit
    std::optional<double> lineMultiple;
    QString itemName;
    QString modifier;
    std::optional<double> price; // of one price unit of the item
    std::optional<qint64> priceUnitKey;
    QString priceUnit;
    std::optional<double> priceMultiple;
    std::optional<double> yieldPercent; // of the item, as stored
    std::optional<double> sort;
    std::optional<CostGap> gap; // what keeps it from a true cost

    LineTerms terms() const { return {quantity, price, lineMultiple, priceMultiple, yieldPercent}; }
    // Nothing when a term is missing (the line then adds nothing to its recipe) or the figure is not
    // finite (the recipe cannot be costed).
    std::optional<double> cost() const { return lineCost(terms()); }
};

// A recipe's lines reduced to what its food cost needs.
struct RecipeBatch {
    bool hasLines = false;
    BatchSum sum;
};

struct RecipeYield {
    bool recipeExists = false;
    std::optional<double> quantity;
    QString unit; // null when none
    // A yield of 0, however it was stored, cannot divide; nor can one that is not a finite number.
    bool divides() const { return quantity && *quantity != 0 && std::isfinite(*quantity); }
};

// A recipe that uses an item, once per line that does.
struct ItemUse {
    std::optional<qint64> recipeKey; // none when the line's recipe is gone
    QString recipeName;
    QString chapter;
};

// The lines of a recipe, read in one pass: only lines whose item exists take part in costing.
// Throws StoreError.
namespace RecipeLines {

// The tables a recipe's costed lines are read from (FoodCost, its Inventory item, the line's unit as
// LineUnit and the price's as PriceUnit) and the order they are added up in, for a query that reads
// them for many recipes at once.
extern const QString costedLinesFrom;
extern const QString costedLinesOrder;
// The line unit's multiple over those tables where it converts to the price's unit, else Null: the
// multiple of a unit of another factor means nothing beside the price's, so a line in it has no cost.
// Every costing query passes this to the cost formula, never LineUnit.Multiple itself.
extern const QString lineMultiple;

QList<CostedLine> of(Database& db, qint64 recipeKey);
// The same, each line's item priced from an incomplete recipe marked so (CostGap), as the Costing tab
// shows them.
QList<CostedLine> costed(Database& db, qint64 recipeKey);
RecipeYield yieldOf(Database& db, qint64 recipeKey);
// The sum of the lines in their order.
RecipeBatch batchOf(const QList<CostedLine>& lines);

// Removes one line; the item and the recipe stay.
void removeLine(Database& db, qint64 lineKey);

// The recipes whose lines use an item, by name; a recipe that uses it twice comes twice.
QList<ItemUse> recipesUsing(Database& db, qint64 itemKey);

} // namespace RecipeLines
} // namespace pantrio
