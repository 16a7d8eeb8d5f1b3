#pragma once

#include "costing/RecipeLines.h"

#include <QStringList>

namespace pantrio {

class Database;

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
// A recipe with lines of which none has a cost prices nothing: its item loses its price rather than
// pass for free.
bool pricesNothing(const YieldUnitCost& cost);

// Items whose recipes price each other round a circle (a stock made with a sauce made with that
// stock): none of them can be costed before the others.
struct PricingCycle {
    QList<qint64> keys; // the items, in table order
    QStringList items;  // their names, in the same order
};

// Every item priced from a recipe, in one transaction, each after the recipe-priced items its recipe
// uses, so a cost reaches every level of a chain (a stock made from a base made from a stock). Each
// takes its recalculated price and, when the recipe has lines and the item's own factor has a unit
// named like the recipe's yield unit, that unit. The items of a cycle keep their prices and units,
// and the items that use them are priced from those; the cycles are returned.
QList<PricingCycle> recalculateAll(Database& db);

// The cycles recalculateAll would find, without changing anything.
QList<PricingCycle> cycles(Database& db);

// Whether a price, a line or a yield changed since the last recalculation. The mark is the kitchen's,
// so that a change made at one terminal is recalculated at the next that shows a cost. Marked in
// the change's own transaction, it never goes without the change, nor the change without it.
bool isStale(Database& db);
void markStale(Database& db);
void markCurrent(Database& db);

// Runs recalculateAll when the kitchen is marked stale, and marks it current in the same
// transaction. Returns whether it ran. A connection that may not change prices (a read-only kitchen,
// a role that does not manage prices) leaves that to one that may, and costs from the prices as they
// stand.
bool recalculate(Database& db);

} // namespace RecipePricedItems
} // namespace pantrio
