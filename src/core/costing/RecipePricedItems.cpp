#include "costing/RecipePricedItems.h"

#include "costing/UnitAliases.h"
#include "format/Money.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QHash>

#include <algorithm>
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
    QString name;
    std::optional<double> price; // as stored
    std::optional<qint64> unitKey;
    QList<int> uses; // the recipe-priced items its recipe's lines use, by position
};

QList<PricedItem> itemsPricedFromRecipes(Database& db) {
    // A recipe key of 0 names no recipe: such an item is priced by hand.
    Statement rows = db.prepare(
        "SELECT ID_Inventory, recipecost, ConversionItem_ID, Name, Price, Conversion_ID FROM Inventory "
        "WHERE recipecost IS NOT NULL AND recipecost <> 0 ORDER BY ID_Inventory");
    QList<PricedItem> items;
    QHash<qint64, int> position;
    while (rows.step()) {
        position.insert(rows.integer(0), int(items.size()));
        items.append({rows.integer(0),
                      rows.integer(1),
                      rows.optionalInteger(2),
                      rows.text(3),
                      rows.optionalReal(4),
                      rows.optionalInteger(5),
                      {}});
    }
    Statement uses = db.prepare("SELECT DISTINCT Item.ID_Inventory, Used.ID_Inventory FROM Inventory AS Item "
                                "JOIN FoodCost ON FoodCost.Recipe_ID = Item.recipecost "
                                "JOIN Inventory AS Used ON Used.ID_Inventory = FoodCost.Inventory_ID "
                                "WHERE Item.recipecost <> 0 AND Used.recipecost <> 0");
    while (uses.step())
        items[position.value(uses.integer(0))].uses.append(position.value(uses.integer(1)));
    return items;
}

// The items in groups that depend on each other round a circle (most groups are one item), each group
// after every group it uses: Tarjan's strongly connected components, walked without recursion so a
// long chain cannot exhaust the stack.
QList<QList<int>> inDependencyOrder(const QList<PricedItem>& items) {
    const int count = int(items.size());
    QList<int> index(count, -1);
    QList<int> low(count, 0);
    QList<bool> waiting(count, false);
    QList<int> stack;
    QList<QList<int>> groups;
    int next = 0;
    struct Step {
        int item;
        int use;
    };
    const auto visit = [&](QList<Step>& path, int item) {
        index[item] = low[item] = next++;
        stack.append(item);
        waiting[item] = true;
        path.append({item, 0});
    };
    for (int root = 0; root < count; ++root) {
        if (index[root] >= 0)
            continue;
        QList<Step> path;
        visit(path, root);
        while (!path.isEmpty()) {
            const int item = path.last().item;
            if (path.last().use < items[item].uses.size()) {
                const int used = items[item].uses[path.last().use++];
                if (index[used] < 0)
                    visit(path, used);
                else if (waiting[used])
                    low[item] = std::min(low[item], index[used]);
                continue;
            }
            path.removeLast();
            if (!path.isEmpty())
                low[path.last().item] = std::min(low[path.last().item], low[item]);
            if (low[item] != index[item])
                continue;
            QList<int> group;
            int member = -1;
            do {
                member = stack.takeLast();
                waiting[member] = false;
                group.append(member);
            } while (member != item);
            std::sort(group.begin(), group.end());
            groups.append(group);
        }
    }
    return groups;
}

// The items of a group that cannot be priced before each other: more than one, or one whose recipe
// uses the item itself. Nothing for a group that can be priced.
std::optional<PricingCycle> cycleOf(const QList<PricedItem>& items, const QList<int>& group) {
    if (group.size() == 1 && !items[group.first()].uses.contains(group.first()))
        return std::nullopt;
    PricingCycle cycle;
    for (int member : group) {
        cycle.keys.append(items[member].key);
        cycle.items.append(items[member].name);
    }
    return cycle;
}

} // namespace

YieldUnitCost costOf(Database& db, qint64 recipeKey) {
    return costsOf(db, {recipeKey}).value(recipeKey);
}

QHash<qint64, YieldUnitCost> costsOf(Database& db, const QList<qint64>& recipeKeys) {
    QHash<qint64, YieldUnitCost> costs;
    if (recipeKeys.isEmpty())
        return costs;
    QStringList keys;
    for (qint64 key : recipeKeys)
        keys << QString::number(key);
    Statement yields =
        db.prepare("SELECT ID_Recipe, YieldQuantity, YieldUnit FROM Recipe WHERE ID_Recipe IN (" +
                   keys.join(u',') + ")");
    // The lines are added up here rather than by the engine: a server refuses a sum that overflows,
    // where a cost beyond counting leaves the price as it is.
    const QHash<qint64, RecipeBatch> batches = RecipeLines::batchesOf(db, recipeKeys);
    while (yields.step()) {
        YieldUnitCost& cost = costs[yields.integer(0)];
        cost.yield.recipeExists = true;
        cost.yield.quantity = yields.optionalReal(1);
        cost.yield.unit = yields.text(2);
        cost.batch = batches.value(yields.integer(0));
    }
    return costs;
}

std::optional<double> recalculatedPrice(const YieldUnitCost& cost) {
    if (!cost.yield.recipeExists)
        return std::nullopt;
    if (!cost.batch.hasLines)
        return 0.0;
    if (pricesNothing(cost) || !cost.yield.divides() || !cost.batch.sum.countable())
        return std::nullopt;
    return cost.perYieldUnit();
}

bool pricesNothing(const YieldUnitCost& cost) {
    return cost.yield.recipeExists && cost.batch.hasLines && cost.batch.sum.countable() &&
           !cost.batch.sum.total();
}

QList<PricingCycle> recalculateAll(Database& db) {
    Transaction change(db);
    const QList<PricedItem> items = itemsPricedFromRecipes(db);
    // Each item after those it uses: an item's level is one above the highest it uses. The items of
    // a cycle are left as they are, and priced at no level.
    QList<PricingCycle> found;
    QList<int> level(items.size(), -1);
    QList<QList<int>> levels;
    for (const QList<int>& group : inDependencyOrder(items)) {
        if (std::optional<PricingCycle> cycle = cycleOf(items, group)) {
            found.append(*cycle);
            continue;
        }
        const int item = group.first();
        int above = 0;
        for (int used : items[item].uses)
            above = std::max(above, level[used] + 1);
        level[item] = above;
        if (levels.size() <= above)
            levels.resize(above + 1);
        levels[above].append(item);
    }
    // A level costs its recipes in one query, once the levels below it are priced.
    Statement setPrice = db.prepare("UPDATE Inventory SET Price = ? WHERE ID_Inventory = ?");
    Statement setUnit = db.prepare("UPDATE Inventory SET Conversion_ID = ? WHERE ID_Inventory = ?");
    const UnitAliases::UnitNames units(db);
    for (const QList<int>& atLevel : levels) {
        QList<qint64> recipes;
        for (int item : atLevel)
            recipes.append(items[item].recipeKey);
        const QHash<qint64, YieldUnitCost> costs = costsOf(db, recipes);
        for (int at : atLevel) {
            const PricedItem& item = items[at];
            const YieldUnitCost cost = costs.value(item.recipeKey);
            const std::optional<double> price = recalculatedPrice(cost);
            if ((price || pricesNothing(cost)) && price != item.price) {
                setPrice.reset();
                setPrice.bindAll({price ? QVariant(*price) : QVariant(), item.key}).execute();
            }
            if (!cost.batch.hasLines || !item.factorKey)
                continue;
            // The yield's unit names the item's price unit, as it is or by an alias ("LB" for pound).
            if (const std::optional<ConversionUnit> unit = units.unitOf(*item.factorKey, cost.yield.unit);
                unit && unit->key != item.unitKey) {
                setUnit.reset();
                setUnit.bindAll({unit->key, item.key}).execute();
            }
        }
    }
    change.commit();
    return found;
}

QList<PricingCycle> cycles(Database& db) {
    const QList<PricedItem> items = itemsPricedFromRecipes(db);
    QList<PricingCycle> found;
    for (const QList<int>& group : inDependencyOrder(items))
        if (std::optional<PricingCycle> cycle = cycleOf(items, group))
            found.append(*cycle);
    return found;
}

bool isStale(Database& db) {
    if (!db.hasTable(QStringLiteral("CostState")))
        return true;
    Statement state = db.prepare("SELECT RecipeCostsStale FROM CostState");
    return !state.step() || state.isNull(0) || state.integer(0) != 0;
}

void markStale(Database& db) {
    // A kitchen without the mark is stale already.
    if (db.hasTable(QStringLiteral("CostState")))
        db.exec("UPDATE CostState SET RecipeCostsStale = -1");
}

void markCurrent(Database& db) {
    Schema::addTableIfMissing(db, QStringLiteral("CostState"));
    db.exec("DELETE FROM CostState");
    db.exec("INSERT INTO CostState (RecipeCostsStale) VALUES (0)");
}

bool recalculate(Database& db) {
    if (!isStale(db))
        return false;
    // Looked at again as the writer: another terminal may have recalculated meanwhile, and a change
    // made during this one waits for it and marks the kitchen again.
    Transaction change(db);
    if (!isStale(db))
        return false;
    recalculateAll(db);
    markCurrent(db);
    change.commit();
    return true;
}

} // namespace RecipePricedItems
} // namespace pantrio
