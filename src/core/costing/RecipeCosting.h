#pragma once

#include "costing/RecipeLines.h"

#include <QStringList>

namespace pantrio {

// What a recipe's pricing rests on besides its lines.
struct RecipeTerms {
    std::optional<double> yieldQuantity;
    QString yieldUnit;
    std::optional<double> sellingPrice;
    std::optional<double> desiredFoodCost; // percent: 25 for 25%
};

// The figures of a recipe's food cost. Each is missing where it cannot be computed: no line with a
// cost, no yield to divide by, no selling price or desired food cost (or one of 0), or a figure that
// would not be a finite number.
struct FoodCostSummary {
    enum class YieldCaption { PerUnit, PerServing, YieldMissing, Uncountable };

    bool hasLines = false;
    std::optional<double> batchTotal;
    std::optional<double> costPerYieldUnit;
    std::optional<double> foodCost; // a fraction: 0.3 for 30%
    std::optional<double> requiredSellingPrice;
    YieldCaption caption = YieldCaption::YieldMissing;
    QString yieldUnit;

    // "Total cost per quart:", "Total cost per serving:", the yield warning, or the warning that a
    // line's figures are beyond counting; empty without lines.
    QString captionText() const;
    bool isWarning() const {
        return caption == YieldCaption::YieldMissing || caption == YieldCaption::Uncountable;
    }
};

namespace RecipeCosting {

FoodCostSummary summarize(const QList<CostedLine>& lines, const RecipeTerms& terms);
FoodCostSummary summarize(const RecipeBatch& batch, const RecipeTerms& terms);

// "60%" for a yield the item has (isYield), else empty.
QString yieldText(std::optional<double> yieldPercent);

// The cells of a line as the costing list shows them, in its fifteen columns: line key, quantity,
// unit, item, modifier, "@" and price and price unit when the item has a price, "=" and the line
// cost when it has one (the mark of its gap instead: "no price", "no unit", "cannot convert"), then
// the item key, price unit key, sort and unit key, and last the item's yield. Empty where a value is
// missing.
QStringList cells(const CostedLine& line);

// How many of the lines have each gap: a cost built on them is incomplete.
CostGapCount gapsOf(const QList<CostedLine>& lines);

// The lines written out for the recipe's ingredient text, one per line: "2 Cup Flour  sifted  ",
// and with the costing details "2 Cup Flour  sifted    @ $0.80 Pound = $0.46".
QString ingredientText(const QList<CostedLine>& lines, bool withCosts);

} // namespace RecipeCosting
} // namespace pantrio
