#include "costing/RecipePricedItems.h"

#include "format/Money.h"
#include "store/Database.h"
#include "store/OptionsRecord.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <cmath>

namespace pantrio {

std::optional<double> YieldUnitCost::perYieldUnit() const {
    const std::optional<double> total = batch.sum.total();
    if (!batch.hasLines || !total || !yield.divides())
        return std::nullopt;
    const double perUnit = Money::cents(*total / *yield.quantity);
    return std::isfinite(perUnit) ? std::optional(perUnit) : std::nullopt;
}

namespace RecipePricedItems {

namespace {

struct PricedItem {
    qint64 key = 0;
    qint64 recipeKey = 0;
    std::optional<qint64> factorKey;
};

QList<PricedItem> itemsPricedFromRecipes(Database& db) {
    // A recipe key of 0 names no recipe: such an item is priced by hand.
    Statement rows = db.prepare("SELECT ID_Inventory, recipecost, ConversionItem_ID FROM Inventory "
                                "WHERE recipecost IS NOT NULL AND recipecost <> 0 ORDER BY ID_Inventory");
    QList<PricedItem> items;
    while (rows.step())
        items.append({rows.integer(0), rows.integer(1), rows.optionalInteger(2)});
    return items;
}

std::optional<qint64> unitNamed(Database& db, std::optional<qint64> factorKey, const QString& unit) {
    if (!factorKey || unit.isEmpty())
        return std::nullopt;
    Statement row = db.prepare(
        "SELECT ID_Conversion FROM Conversion WHERE ConversionItem_ID = ? AND Unit = ? COLLATE FOLDED "
        "ORDER BY Multiple, ID_Conversion LIMIT 1");
    row.bindAll({*factorKey, unit});
    return row.step() ? std::optional(row.integer(0)) : std::nullopt;
}

} // namespace

YieldUnitCost costOf(Database& db, qint64 recipeKey) {
    YieldUnitCost cost;
    cost.yield = RecipeLines::yieldOf(db, recipeKey);
    if (!cost.yield.recipeExists)
        return cost;
    cost.batch = RecipeLines::batchOf(RecipeLines::of(db, recipeKey));
    return cost;
}

std::optional<double> recalculatedPrice(const YieldUnitCost& cost) {
    if (!cost.yield.recipeExists)
        return std::nullopt;
    if (!cost.batch.hasLines)
        return 0.0;
    if (!cost.yield.divides() || !cost.batch.sum.countable())
        return std::nullopt;
    // Lines of which none has a cost add up to nothing, which prices the item at 0.
    if (!cost.batch.sum.total())
        return 0.0;
    return cost.perYieldUnit();
}

void recalculatePass(Database& db) {
    Transaction pass(db);
    Statement setPrice = db.prepare("UPDATE Inventory SET Price = ? WHERE ID_Inventory = ?");
    Statement setUnit = db.prepare("UPDATE Inventory SET Conversion_ID = ? WHERE ID_Inventory = ?");
    for (const PricedItem& item : itemsPricedFromRecipes(db)) {
        const YieldUnitCost cost = costOf(db, item.recipeKey);
        if (const std::optional<double> price = recalculatedPrice(cost)) {
            setPrice.reset();
            setPrice.bindAll({*price, item.key}).execute();
        }
        if (!cost.batch.hasLines)
            continue;
        if (const std::optional<qint64> unit = unitNamed(db, item.factorKey, cost.yield.unit)) {
            setUnit.reset();
            setUnit.bindAll({*unit, item.key}).execute();
        }
    }
    pass.commit();
}

bool recalculate(Database& db, OptionsRecord& options, int passes) {
    if (!options.recipeCostsStale())
        return false;
    for (int i = 0; i < passes; ++i)
        recalculatePass(db);
    options.setRecipeCostsStale(false);
    return true;
}

} // namespace RecipePricedItems
} // namespace pantrio
