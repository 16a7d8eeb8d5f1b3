/*
 * Works out what new item prices do to recipe costs and menu food costs by making the change and
 * measuring it. Inside a transaction that is not committed, the recipes are costed, the prices
 * written, the recipe-priced items recalculated and the recipes costed again. Recipes whose
 * figures differ are reported, then the menus holding one of them are costed from both sets of
 * batches. The rest phrases the result and picks the changes out of a price list.
 */
#include "costing/PriceChangeImpact.h"

#include "costing/CostExport.h"
#include "costing/MenuCosting.h"
#include "costing/PriceListImport.h"
#include "costing/RecipePricedItems.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace pantrio::PriceChangeImpact {

namespace {

// What one costing pass keeps of a recipe: the figures to compare, and the batch from which menu
// lines are costed.
struct Costed {
    QString name;
    RecipeCostFigures figures;
    std::optional<double> desiredFoodCost;
    RecipeBatch batch;
};

QHash<qint64, Costed> everyRecipeCost(Database& db) {
    QHash<qint64, Costed> costs;
    CostExport::forEachRecipeCost(db, [&costs](const CostExport::RecipeCostRow& row) {
        const FoodCostSummary& s = row.summary;
        // A desired food cost of 0 or less counts as none, so it is nothing a recipe can exceed.
        std::optional<double> desired;
        if (row.terms.desiredFoodCost && *row.terms.desiredFoodCost > 0)
            desired = row.terms.desiredFoodCost;
        costs.insert(row.key, {row.name,
                               {s.batchTotal, s.costPerYieldUnit, s.foodCost, s.requiredSellingPrice},
                               desired,
                               row.batch});
        return true;
    });
    return costs;
}

// Apart by more than the arithmetic's own noise: a recipe that moves by a fraction of a cent moves
// (a thousand batches of it move by dollars), while one costed twice from the same prices does not.
bool apart(double a, double b) {
    // The tolerance grows with the amounts but does not fall below 1e-9: figures near 5 must
    // differ by more than 0.000000005, while fractions such as 0.30 are held to 1e-9.
    return std::abs(a - b) > 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

// A figure that appears or disappears has moved; one missing on both sides has not.
bool moved(const std::optional<double>& a, const std::optional<double>& b) {
    if (a.has_value() != b.has_value())
        return true;
    return a && apart(*a, *b);
}

bool changed(const RecipeCostFigures& a, const RecipeCostFigures& b) {
    return moved(a.batchTotal, b.batchTotal) || moved(a.costPerYieldUnit, b.costPerYieldUnit) ||
           moved(a.requiredSellingPrice, b.requiredSellingPrice) || moved(a.foodCost, b.foodCost);
}

// A menu's dishes as its detail window costs them, the batch of each recipe left to be filled in.
struct HeldMenu {
    qint64 key = 0;
    QString name;
    std::optional<double> price;
    QList<MenuLine> lines;
};

// The menus holding any of `recipes`, by name, with all their recipe lines: read in one query, as
// the lines' batches come from the costing of every recipe before and after.
QList<HeldMenu> menusHolding(Database& db, const QSet<qint64>& recipes) {
    // The subquery takes the lowest MenuDetail key, so a line with several portion rows is listed
    // once, and a line with none still comes, without portions. Ordering by ID_Menu after the name
    // keeps the rows of menus with the same name apart, which the grouping below relies on.
    Statement rows = db.prepare(
        "SELECT Menu.ID_Menu, Menu.Name, Menu.SalesPrice, MenuCompile.ID_MenuCompile, Recipe.ID_Recipe, "
        "Recipe.Name, "
        "MenuDetail.Carteportion, MenuDetail.Banquetportion, Recipe.YieldQuantity, Recipe.YieldUnit, "
        "Recipe.SalesPrice "
        "FROM Menu JOIN MenuCompile ON MenuCompile.Menu_ID = Menu.ID_Menu "
        "JOIN Recipe ON Recipe.ID_Recipe = MenuCompile.Recipe_ID "
        "LEFT JOIN MenuDetail ON MenuDetail.ID_MenuDetail = (SELECT min(ID_MenuDetail) FROM MenuDetail "
        "WHERE MenuDetail.MenuCompile_ID = MenuCompile.ID_MenuCompile) "
        "ORDER BY Menu.Name, Menu.ID_Menu, Recipe.SortNumber, Recipe.Name, MenuCompile.ID_MenuCompile");
    QList<HeldMenu> menus;
    // Whether the last menu in the list holds one of the recipes, known only once its last line is
    // read.
    bool holds = false;
    while (rows.step()) {
        if (menus.isEmpty() || menus.last().key != rows.integer(0)) {
            if (!menus.isEmpty() && !holds)
                menus.removeLast();
            menus.append({rows.integer(0), rows.text(1), rows.optionalReal(2), {}});
            holds = false;
        }
        MenuLine line;
        line.lineKey = rows.integer(3);
        line.recipeKey = rows.integer(4);
        line.recipe = rows.text(5);
        line.cartePortion = rows.optionalReal(6);
        line.banquetPortion = rows.optionalReal(7);
        line.yieldQuantity = rows.optionalReal(8);
        line.yieldUnit = rows.text(9);
        line.sellingPrice = rows.optionalReal(10);
        menus.last().lines.append(line);
        holds = holds || recipes.contains(line.recipeKey);
    }
    // The loop drops a menu when the next one starts, so the last is checked here.
    if (!menus.isEmpty() && !holds)
        menus.removeLast();
    return menus;
}

struct MenuCosts {
    std::optional<double> carte;
    std::optional<double> banquet;
};

// The menu is taken by value, since its batches are filled in here and the caller costs the same
// menu twice. A recipe missing from `costs` gets a default batch.
MenuCosts menuCosts(HeldMenu menu, const QHash<qint64, Costed>& costs) {
    for (MenuLine& line : menu.lines)
        line.batch = costs.value(line.recipeKey).batch;
    return {MenuCosting::carte(menu.lines).averageFoodCost,
            MenuCosting::banquet(menu.lines, menu.price).foodCost};
}

} // namespace

PriceImpact of(Database& db, const QList<PriceChange>& changes) {
    PriceImpact impact;
    // Nothing of this stays: the transaction is never committed.
    Transaction tryOut(db);
    // Both sides start from recipe prices that are current, so only the change shows.
    RecipePricedItems::recalculateAll(db);
    const QHash<qint64, Costed> before = everyRecipeCost(db);
    Statement setPrice = db.prepare(
        "UPDATE Inventory SET Price = ?, Conversion_ID = ?, recipecost = NULL WHERE ID_Inventory = ?");
    for (const PriceChange& c : changes) {
        // With an item listed twice, the later price stands.
        setPrice.reset();
        setPrice.bindAll({c.price, c.unitKey, c.itemKey}).execute();
    }
    // Carries the new prices into the items priced from recipes before the second costing reads
    // them.
    RecipePricedItems::recalculateAll(db);
    const QHash<qint64, Costed> after = everyRecipeCost(db);
    QSet<qint64> moved;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // A recipe not in the first costing is compared against empty figures.
        const Costed old = before.value(it.key());
        if (!changed(old.figures, it->figures))
            continue;
        moved.insert(it.key());
        impact.recipes.append({it.key(), it->name, old.figures, it->figures, it->desiredFoodCost});
    }
    for (const HeldMenu& menu : menusHolding(db, moved)) {
        const MenuCosts was = menuCosts(menu, before);
        const MenuCosts will = menuCosts(menu, after);
        impact.menus.append({menu.key, menu.name, was.carte, will.carte, was.banquet, will.banquet});
    }
    // The key settles equal names, so the order does not depend on how the hash was walked.
    std::sort(impact.recipes.begin(), impact.recipes.end(), [](const RecipeImpact& a, const RecipeImpact& b) {
        if (a.nowExceedsDesired() != b.nowExceedsDesired())
            return a.nowExceedsDesired();
        const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.key < b.key;
    });
    return impact;
}

QList<PriceChange> changesOf(const QList<PriceListRow>& rows, bool takeOver) {
    QList<PriceChange> changes;
    // The dereferences need a row that applies to have its item, price and unit.
    for (const PriceListRow& row : rows)
        if (row.applies(takeOver) && !row.older)
            changes.append({*row.itemKey, *row.newPrice, *row.newUnitKey});
    return changes;
}

} // namespace pantrio::PriceChangeImpact

namespace pantrio {

std::optional<double> RecipeImpact::desiredShare() const {
    return desiredFoodCost ? std::optional(*desiredFoodCost / 100) : std::nullopt;
}

// With 30 % desired, a move from 0.29 to 0.31 counts, while 0.31 to 0.33 does not, as it was over
// already. Exactly 0.30 is still within.
bool RecipeImpact::nowExceedsDesired() const {
    const std::optional<double> desired = desiredShare();
    if (!desired || !after.foodCost || *after.foodCost <= *desired)
        return false;
    return !before.foodCost || *before.foodCost <= *desired;
}

qsizetype PriceImpact::nowOverCount() const {
    return std::ranges::count_if(recipes, &RecipeImpact::nowExceedsDesired);
}

QString PriceImpact::summary(const QString& what) const {
    const auto counted = [](qsizetype count, const char* one, const char* many) {
        // 3 gives "3 recipes", 1 gives "1 recipe" and 0 gives "no recipe".
        return count == 0 ? QStringLiteral("no %1").arg(QLatin1String(one))
                          : QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
    };
    if (recipes.isEmpty())
        return QStringLiteral("%1 changes the cost of no recipe.").arg(what);
    const qsizetype over = nowOverCount();
    if (over == 0)
        return QStringLiteral("%1 changes the cost of %2 on %3; none is now over its desired food cost.")
            .arg(what, counted(recipes.size(), "recipe", "recipes"), counted(menus.size(), "menu", "menus"));
    return QStringLiteral("%1 changes the cost of %2 on %3, %4 now over the desired food cost (marked).")
        .arg(what, counted(recipes.size(), "recipe", "recipes"), counted(menus.size(), "menu", "menus"))
        .arg(over);
}

} // namespace pantrio
