#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace pantrio {

class Database;
struct PriceListRow;

// A new price for an item, in one of its factor's units.
struct PriceChange {
    qint64 itemKey = 0;
    double price = 0;
    qint64 unitKey = 0;
};

// The figures of a recipe's Costing tab that a price moves.
struct RecipeCostFigures {
    std::optional<double> batchTotal;
    std::optional<double> costPerYieldUnit;
    std::optional<double> foodCost; // a fraction
    std::optional<double> requiredSellingPrice;

    bool operator==(const RecipeCostFigures&) const = default;
};

struct RecipeImpact {
    qint64 key = 0;
    QString name;
    RecipeCostFigures before;
    RecipeCostFigures after;
    // As the recipe keeps it and the costs export writes it, a percentage (30 is 30 %); none when the
    // recipe has none above 0.
    std::optional<double> desiredFoodCost;

    // The desired food cost as the fraction food costs are.
    std::optional<double> desiredShare() const;
    // Its food cost was within its desired one (or had none) and now is above it.
    bool nowExceedsDesired() const;
};

struct MenuImpact {
    qint64 key = 0;
    QString name;
    std::optional<double> carteBefore; // the average food cost of the dishes
    std::optional<double> carteAfter;
    std::optional<double> banquetBefore; // the production cost against the menu's price
    std::optional<double> banquetAfter;
};

struct PriceImpact {
    QList<RecipeImpact> recipes; // those that now exceed their desired food cost first, then by name
    QList<MenuImpact> menus;     // the menus holding any of them, by name

    qsizetype nowOverCount() const;
    // What `what` (a price, a price list) does in a sentence: "... changes the cost of 3 recipes on 2
    // menus, 1 now over the desired food cost (marked)."
    QString summary(const QString& what) const;
};

// What a change of prices would do to the recipes and menus, worked out by making the change in a
// transaction (the items priced from recipes repriced at every depth), costing every recipe in one
// query before and after, and rolling it all back: the kitchen is left as it was. Throws StoreError.
namespace PriceChangeImpact {

PriceImpact of(Database& db, const QList<PriceChange>& changes);
// The changes of the price list rows that apply (PriceListRow::applies) to the items' prices: an
// older row's price only joins the alternates.
QList<PriceChange> changesOf(const QList<PriceListRow>& rows, bool takeOver);

} // namespace PriceChangeImpact
} // namespace pantrio
