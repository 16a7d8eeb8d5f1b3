/*
 * Classes a menu's dishes by how much they sell and what they earn. Sales are summed by recipe
 * first, then joined to the menu's à la carte costing, so a dish without sales is still listed,
 * with 0 sold. The averages need the figures of the whole menu, so the dishes are gathered, then
 * summed, then classed.
 */
#include "costing/MenuEngineering.h"

#include "costing/MenuCosting.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace pantrio {

QString EngineeredDish::nameOf(Class dishClass) {
    switch (dishClass) {
    case Class::Star:
        return QStringLiteral("star");
    case Class::Plowhorse:
        return QStringLiteral("plowhorse");
    case Class::Puzzle:
        return QStringLiteral("puzzle");
    case Class::Dog:
        return QStringLiteral("dog");
    }
    return {};
}

namespace MenuEngineering {

EngineeredMenu of(Database& db, qint64 menuKey, const QDate& from, const QDate& to) {
    QHash<qint64, double> sold;
    if (db.hasTable(QStringLiteral("Sale"))) {
        Statement sales = db.prepare(QStringLiteral("SELECT Recipe_ID, sum(Quantity) FROM Sale WHERE "
                                                    "SaleDate >= ? AND SaleDate <= ? GROUP BY Recipe_ID"));
        sales.bindAll({from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
        while (sales.step())
            sold.insert(sales.integer(0), sales.real(1));
    }
    // Each MenuLineCost points at its MenuLine, so the list is kept in a variable that outlives
    // the costing.
    const QList<MenuLine> lines = menuLinesOf(db, menuKey);
    const CarteCosting carte = MenuCosting::carte(lines);
    EngineeredMenu menu;
    QSet<qint64> seen; // a recipe on the menu twice sold once
    for (const MenuLineCost& cost : carte.lines) {
        // The first line of a repeated recipe gives its price and portion cost.
        if (seen.contains(cost.line->recipeKey))
            continue;
        seen.insert(cost.line->recipeKey);
        EngineeredDish dish;
        dish.recipeKey = cost.line->recipeKey;
        dish.recipe = cost.line->recipe;
        dish.sold = sold.value(dish.recipeKey);
        dish.price = cost.price;
        dish.portionCost = cost.portionCost;
        if (dish.price && dish.portionCost)
            dish.margin = *dish.price - *dish.portionCost;
        menu.sold += dish.sold;
        menu.dishes.append(dish);
    }
    // Without sales there is nothing to divide by: the dishes keep their prices and margins but
    // get no mix and no class.
    if (menu.dishes.isEmpty() || menu.sold <= 0)
        return menu;
    double earned = 0, soldWithMargin = 0;
    for (EngineeredDish& dish : menu.dishes) {
        dish.mix = dish.sold / menu.sold;
        // A dish without a margin counts in the mix but not in the average: 30 sold at 8 and 10 at
        // 4 give 280 / 40 = 7.
        if (dish.margin) {
            earned += dish.sold * *dish.margin;
            soldWithMargin += dish.sold;
        }
    }
    // With 4 dishes an even share is 0.25 and the mark 0.175.
    menu.popularMix = 0.7 / double(menu.dishes.size());
    if (soldWithMargin > 0 && std::isfinite(earned / soldWithMargin))
        menu.averageMargin = earned / soldWithMargin;
    for (EngineeredDish& dish : menu.dishes) {
        if (!dish.margin || !menu.averageMargin)
            continue;
        // A dish exactly on a mark counts as reaching it.
        const bool popular = *dish.mix >= *menu.popularMix;
        const bool earning = *dish.margin >= *menu.averageMargin;
        using Class = EngineeredDish::Class;
        dish.dishClass =
            popular ? (earning ? Class::Star : Class::Plowhorse) : (earning ? Class::Puzzle : Class::Dog);
    }
    return menu;
}

} // namespace MenuEngineering
} // namespace pantrio
