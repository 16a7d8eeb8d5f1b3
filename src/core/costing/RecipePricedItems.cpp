#include "costing/RecipePricedItems.h"

#include "costing/StockCounts.h"
#include "costing/UnitAliases.h"
#include "format/Money.h"
#include "store/Database.h"
#include "store/KitchenRole.h"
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
    std::optional<double> price; // as stored, then as recalculated
    std::optional<qint64> unitKey;
    std::optional<double> unitMultiple;
    QList<int> uses; // the recipe-priced items its recipe's lines use, by position
};

// A line of a recipe that prices an item: its item, and its terms as stored.
struct PricingLine {
    qint64 item = 0;
    LineTerms terms;
};

// The items priced from recipes, and their recipes' yields and lines, read at once: the recalculation
// works them out in memory and writes only what changes.
struct PricedItems {
    QList<PricedItem> items;
    QHash<qint64, int> position;             // by item key
    QHash<qint64, RecipeYield> yields;       // by recipe; a recipe that is gone has none
    QHash<qint64, QList<PricingLine>> lines; // by recipe, in their order, of items that exist
};

PricedItems itemsPricedFromRecipes(Database& db) {
    // A recipe key of 0 names no recipe: such an item is priced by hand.
    const QString pricing = QStringLiteral("(SELECT recipecost FROM Inventory WHERE recipecost IS NOT NULL "
                                           "AND recipecost <> 0)");
    PricedItems priced;
    Statement items = db.prepare(
        "SELECT ID_Inventory, recipecost, Inventory.ConversionItem_ID, Name, Price, Conversion_ID, "
        "Conversion.Multiple FROM Inventory LEFT JOIN Conversion ON Conversion.ID_Conversion = "
        "Inventory.Conversion_ID WHERE recipecost IS NOT NULL AND recipecost <> 0 ORDER BY ID_Inventory");
    while (items.step()) {
        priced.position.insert(items.integer(0), int(priced.items.size()));
        priced.items.append({items.integer(0),
                             items.integer(1),
                             items.optionalInteger(2),
                             items.text(3),
                             items.optionalReal(4),
                             items.optionalInteger(5),
                             items.optionalReal(6),
                             {}});
    }
    Statement yields =
        db.prepare("SELECT ID_Recipe, YieldQuantity, YieldUnit FROM Recipe WHERE ID_Recipe IN " + pricing);
    while (yields.step())
        priced.yields.insert(yields.integer(0), {true, yields.optionalReal(1), yields.text(2)});
    // The lines RecipeLines::of reads, in its order.
    Statement lines = db.prepare("SELECT FoodCost.Recipe_ID, FoodCost.Inventory_ID, FoodCost.Quantity, "
                                 "Inventory.Price, " +
                                 RecipeLines::lineMultiple + ", PriceUnit.Multiple, Inventory.YieldPercent" +
                                 RecipeLines::costedLinesFrom + "WHERE FoodCost.Recipe_ID IN " + pricing +
                                 " ORDER BY FoodCost.Recipe_ID, " + RecipeLines::costedLinesOrder);
    while (lines.step())
        priced.lines[lines.integer(0)].append(
            {lines.integer(1),
             {lines.optionalReal(2), lines.optionalReal(3), lines.optionalReal(4), lines.optionalReal(5),
              lines.optionalReal(6)}});
    for (PricedItem& item : priced.items)
        for (const PricingLine& line : priced.lines.value(item.recipeKey))
            if (const auto used = priced.position.constFind(line.item);
                used != priced.position.cend() && !item.uses.contains(*used))
                item.uses.append(*used);
    return priced;
}

// What an item's recipe costs now: its lines as stored, but an item priced from a recipe at the price
// and unit the recalculation has given it so far.
YieldUnitCost currentCost(const PricedItems& priced, const PricedItem& item) {
    YieldUnitCost cost;
    cost.yield = priced.yields.value(item.recipeKey);
    if (!cost.yield.recipeExists)
        return cost;
    for (const PricingLine& line : priced.lines.value(item.recipeKey)) {
        LineTerms terms = line.terms;
        if (const auto used = priced.position.constFind(line.item); used != priced.position.cend()) {
            terms.price = priced.items[*used].price;
            terms.priceMultiple = priced.items[*used].unitMultiple;
        }
        cost.batch.hasLines = true;
        cost.batch.sum.add(terms);
    }
    return cost;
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
    PricedItems priced = itemsPricedFromRecipes(db);
    const UnitAliases::UnitNames units(db);
    Statement setPrice = db.prepare("UPDATE Inventory SET Price = ? WHERE ID_Inventory = ?");
    Statement setUnit = db.prepare("UPDATE Inventory SET Count = " + StockCounts::countInUnitSql("?") +
                                   ", Conversion_ID = ? WHERE ID_Inventory = ?");
    QList<PricingCycle> found;
    for (const QList<int>& group : inDependencyOrder(priced.items)) {
        if (std::optional<PricingCycle> cycle = cycleOf(priced.items, group)) {
            found.append(*cycle);
            continue;
        }
        PricedItem& item = priced.items[group.first()];
        const YieldUnitCost cost = currentCost(priced, item);
        if (const std::optional<double> price = recalculatedPrice(cost);
            (price || pricesNothing(cost)) && price != item.price) {
            setPrice.reset();
            setPrice.bindAll({price ? QVariant(*price) : QVariant(), item.key}).execute();
            item.price = price;
        }
        if (!cost.batch.hasLines || !item.factorKey)
            continue;
        // The yield's unit names the item's price unit, as it is or by an alias ("LB" for pound).
        if (const std::optional<ConversionUnit> unit = units.unitOf(*item.factorKey, cost.yield.unit);
            unit && unit->key != item.unitKey) {
            setUnit.reset();
            setUnit.bindAll({unit->key, unit->key, item.key}).execute();
            item.unitKey = unit->key;
            item.unitMultiple = unit->multiple;
        }
    }
    change.commit();
    return found;
}

QList<PricingCycle> cycles(Database& db) {
    const QList<PricedItem> items = itemsPricedFromRecipes(db).items;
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
    if (db.isReadOnly() || !KitchenRoles::managesPrices(db.role()) || !isStale(db))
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
