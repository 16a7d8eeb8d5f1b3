#pragma once

#include "costing/RecipeLines.h"

namespace pantrio {

class Database;
class OptionsRecord;

// What one yield unit of a recipe costs, as its lines say now.
struct YieldUnitCost {
    RecipeBatch batch;
    RecipeYield yield;
    // Nothing when the recipe has no lines, no yield to divide by, or a cost beyond counting.
    std::optional<double> perYieldUnit() const;
};

// Inventory items priced from a recipe ("Use Recipe Cost": a stock, a sauce, a dough) take the cost
// of one yield unit of it as their price. Throws StoreError.
namespace RecipePricedItems {

YieldUnitCost costOf(Database& db, qint64 recipeKey);

// The price a recalculation gives an item priced from that recipe, in whole cents: 0 for a recipe
// without lines, nothing (the price stays) for a recipe without a yield to divide by, one whose cost
// is beyond counting, or one that no longer exists.
std::optional<double> recalculatedPrice(const YieldUnitCost& cost);

// One pass over every item priced from a recipe, in table order, in one transaction: each takes
// its recalculated price and, when the recipe has lines and the item's own factor has a unit named
// like the recipe's yield unit, that unit. An item priced from another item's recipe sees that item's price
// of this same pass only when it comes later in the table, so a pass carries costs one level up a chain.
void recalculatePass(Database& db);

// Runs the passes when recipe costs are marked stale in the options, and marks them current once
// every pass completed. Returns whether it ran.
bool recalculate(Database& db, OptionsRecord& options, int passes);

} // namespace RecipePricedItems
} // namespace pantrio
