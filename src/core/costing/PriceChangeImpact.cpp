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

struct Costed {
    QString name;
    RecipeCostFigures figures;
    std::optional<double> desiredFoodCost;
};

QHash<qint64, Costed> everyRecipeCost(Database& db) {
    QHash<qint64, Costed> costs;
    CostExport::forEachRecipeCost(db, [&costs](const CostExport::RecipeCostRow& row) {
        const FoodCostSummary& s = row.summary;
        std::optional<double> desired;
        if (row.terms.desiredFoodCost && *row.terms.desiredFoodCost > 0)
            desired = *row.terms.desiredFoodCost / 100;
        costs.insert(
            row.key,
            {row.name, {s.batchTotal, s.costPerYieldUnit, s.foodCost, s.requiredSellingPrice}, desired});
        return true;
    });
    return costs;
}

// Cents apart or more: smaller differences are the arithmetic's, not the price's.
bool moved(const std::optional<double>& a, const std::optional<double>& b) {
    if (a.has_value() != b.has_value())
        return true;
    return a && std::abs(*a - *b) >= 0.005;
}

bool changed(const RecipeCostFigures& a, const RecipeCostFigures& b) {
    return moved(a.batchTotal, b.batchTotal) || moved(a.costPerYieldUnit, b.costPerYieldUnit) ||
           moved(a.requiredSellingPrice, b.requiredSellingPrice) ||
           (a.foodCost.has_value() != b.foodCost.has_value()) ||
           (a.foodCost && std::abs(*a.foodCost - *b.foodCost) >= 0.00005);
}

struct MenuCosts {
    std::optional<double> carte;
    std::optional<double> banquet;
};

QList<QPair<qint64, QString>> menusHolding(Database& db, const QSet<qint64>& recipes) {
    QList<QPair<qint64, QString>> menus;
    Statement rows =
        db.prepare("SELECT DISTINCT Menu.ID_Menu, Menu.Name, MenuCompile.Recipe_ID FROM Menu "
                   "JOIN MenuCompile ON MenuCompile.Menu_ID = Menu.ID_Menu ORDER BY Menu.Name, Menu.ID_Menu");
    while (rows.step())
        if (recipes.contains(rows.integer(2)) && (menus.isEmpty() || menus.last().first != rows.integer(0)))
            menus.append({rows.integer(0), rows.text(1)});
    return menus;
}

MenuCosts menuCosts(Database& db, qint64 menuKey) {
    Statement price = db.prepare("SELECT SalesPrice FROM Menu WHERE ID_Menu = ?");
    price.bindAll({menuKey});
    const std::optional<double> menuPrice = price.step() ? price.optionalReal(0) : std::nullopt;
    const QList<MenuLine> lines = menuLinesOf(db, menuKey);
    return {MenuCosting::carte(lines).averageFoodCost, MenuCosting::banquet(lines, menuPrice).foodCost};
}

} // namespace

PriceImpact of(Database& db, const QList<PriceChange>& changes) {
    PriceImpact impact;
    // Nothing of this stays: the outer transaction is never committed.
    Transaction tryOut(db);
    // Both sides start from recipe prices that are current, so only the change shows.
    RecipePricedItems::recalculateAll(db);
    const QHash<qint64, Costed> before = everyRecipeCost(db);
    QList<QPair<qint64, QString>> menus;
    QHash<qint64, MenuCosts> menusAfter;
    {
        Transaction change(db);
        Statement setPrice = db.prepare(
            "UPDATE Inventory SET Price = ?, Conversion_ID = ?, recipecost = NULL WHERE ID_Inventory = ?");
        for (const PriceChange& c : changes) {
            setPrice.reset();
            setPrice.bindAll({c.price, c.unitKey, c.itemKey}).execute();
        }
        RecipePricedItems::recalculateAll(db);
        const QHash<qint64, Costed> after = everyRecipeCost(db);
        QSet<qint64> moved;
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            const Costed old = before.value(it.key());
            if (!changed(old.figures, it->figures))
                continue;
            moved.insert(it.key());
            impact.recipes.append({it.key(), it->name, old.figures, it->figures, it->desiredFoodCost});
        }
        menus = menusHolding(db, moved);
        for (const auto& [key, name] : menus)
            menusAfter.insert(key, menuCosts(db, key));
    } // the change is undone here; the menus are costed again as they were
    for (const auto& [key, name] : menus) {
        const MenuCosts was = menuCosts(db, key);
        const MenuCosts will = menusAfter.value(key);
        impact.menus.append({key, name, was.carte, will.carte, was.banquet, will.banquet});
    }
    std::sort(impact.recipes.begin(), impact.recipes.end(), [](const RecipeImpact& a, const RecipeImpact& b) {
        if (a.nowExceedsDesired() != b.nowExceedsDesired())
            return a.nowExceedsDesired();
        const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.key < b.key;
    });
    return impact;
}

QList<PriceChange> changesOf(const QList<PriceListRow>& rows) {
    QList<PriceChange> changes;
    for (const PriceListRow& row : rows)
        if (row.usable())
            changes.append({*row.itemKey, *row.newPrice, *row.newUnitKey});
    return changes;
}

} // namespace pantrio::PriceChangeImpact

namespace pantrio {

bool RecipeImpact::nowExceedsDesired() const {
    if (!desiredFoodCost || !after.foodCost || *after.foodCost <= *desiredFoodCost)
        return false;
    return !before.foodCost || *before.foodCost <= *desiredFoodCost;
}

} // namespace pantrio
