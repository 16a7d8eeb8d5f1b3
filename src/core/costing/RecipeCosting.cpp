/*
 * Turns costed recipe lines and the recipe's terms into the figures and texts that present a
 * recipe's cost. Both summarize overloads end in the one that takes a batch, so totals summed from
 * lines in memory and totals that PrintCosts reads from a query go through the same arithmetic.
 * The other functions format single lines for a grid or for plain text. Nothing here touches the
 * database or keeps state, and a figure that cannot be computed stays empty instead of becoming 0.
 */
#include "costing/RecipeCosting.h"

#include "format/Money.h"
#include "format/NumberText.h"

#include <cmath>

namespace pantrio {

QString FoodCostSummary::captionText() const {
    if (!hasLines)
        return {};
    // The missing yield case breaks out to the message after the switch, which also serves as the
    // fallback for a caption that no case handles.
    switch (caption) {
    case YieldCaption::PerUnit:
        return QStringLiteral("Total cost per ") + yieldUnit + QStringLiteral(":");
    case YieldCaption::PerServing:
        return QStringLiteral("Total cost per serving:");
    case YieldCaption::YieldMissing:
        break;
    case YieldCaption::Uncountable:
        return QStringLiteral("This recipe cannot be costed: an ingredient's quantity, price or unit is too "
                              "large to count with");
    }
    return QStringLiteral("A Yield must be specified in the Detail tab to complete foodcosting");
}

namespace RecipeCosting {

namespace {

// A missing number becomes an empty text, so it stays distinguishable from a stored 0.
QString text(const std::optional<double>& number) {
    return number ? NumberText::plain(*number) : QString();
}

QString key(const std::optional<qint64>& key) {
    return key ? QString::number(*key) : QString();
}

} // namespace

FoodCostSummary summarize(const QList<CostedLine>& lines, const RecipeTerms& terms) {
    return summarize(RecipeLines::batchOf(lines), terms);
}

namespace {

// A term that can divide: present, not 0 (however it was stored) and finite.
std::optional<double> divisor(const std::optional<double>& term) {
    return term && *term != 0 && std::isfinite(*term) ? term : std::nullopt;
}

// Two finite numbers can still give a quotient beyond a double: 1e308 / 0.001 overflows to
// infinity, which is dropped here.
std::optional<double> finite(double figure) {
    return std::isfinite(figure) ? std::optional(figure) : std::nullopt;
}

} // namespace

// Each figure needs the total and its own term only, so a missing selling price leaves the cost
// per yield unit and the required price intact. Without lines the summary returns at once with no
// figures.
FoodCostSummary summarize(const RecipeBatch& batch, const RecipeTerms& terms) {
    FoodCostSummary summary;
    summary.hasLines = batch.hasLines;
    if (!summary.hasLines)
        return summary;
    const std::optional<double> total = batch.sum.total();
    const std::optional<double> yield = divisor(terms.yieldQuantity);
    const std::optional<double> price = divisor(terms.sellingPrice);
    const std::optional<double> desired = divisor(terms.desiredFoodCost);

    summary.batchTotal = total;
    if (total && yield)
        summary.costPerYieldUnit = finite(*total / *yield);
    // With a yield, the selling price is compared with the cost of one yield unit, otherwise with
    // the whole batch. A total of 24, a yield of 8 and a price of 10 give 3 / 10 = 0.3, a fraction
    // and not a percentage.
    if (total && price)
        summary.foodCost = finite(yield ? (*total / *yield) / *price : *total / *price);
    // The desired food cost is a percentage, unlike the fraction above: at 30, a unit cost of 3
    // needs a price of 100 / 30 × 3 = 10.
    if (total && desired)
        summary.requiredSellingPrice =
            finite(yield ? (100 / *desired) * (*total / *yield) : *total * (100 / *desired));
    // Tested first, so that a batch too large to count is reported as such even when its yield is
    // in order.
    if (!batch.sum.countable()) {
        summary.caption = FoodCostSummary::YieldCaption::Uncountable;
    } else if (yield && !terms.yieldUnit.isEmpty()) {
        summary.caption = FoodCostSummary::YieldCaption::PerUnit;
        summary.yieldUnit = terms.yieldUnit;
    } else if (yield) {
        summary.caption = FoodCostSummary::YieldCaption::PerServing;
    }
    return summary;
}

QString yieldText(std::optional<double> yieldPercent) {
    return isYield(yieldPercent) ? NumberText::plain(*yieldPercent) + QLatin1Char('%') : QString();
}

// The cells are positional, so their order is part of the contract with whatever reads them by
// index. The "@" appears only with a price and the "=" only with a cost that is shown; a gap takes
// the place of the cost even when one could be computed.
QStringList cells(const CostedLine& line) {
    const std::optional<double> cost = line.cost();
    return {QString::number(line.lineKey),
            text(line.quantity),
            line.lineUnit,
            line.itemName,
            line.modifier,
            line.price ? QStringLiteral("@") : QString(),
            line.price ? Money::currency(*line.price) : QString(),
            line.priceUnit,
            cost && !line.gap ? QStringLiteral("=") : QString(),
            line.gap ? CostGaps::mark(*line.gap)
            : cost   ? Money::currency(*cost)
                     : QString(),
            QString::number(line.itemKey),
            key(line.priceUnitKey),
            text(line.sort),
            key(line.lineUnitKey),
            yieldText(line.yieldPercent)};
}

CostGapCount gapsOf(const QList<CostedLine>& lines) {
    CostGapCount count;
    for (const CostedLine& line : lines)
        if (line.gap)
            count.add(*line.gap);
    return count;
}

// Builds one text line per ingredient, leaving out the parts that are null. With costs, 2 pounds
// of flour at $0.50 without a modifier or yield reads "2 pound Flour    @ $0.50 pound = $1.00".
// The spaces belong to the part before them, so a left-out part leaves no gap.
QString ingredientText(const QList<CostedLine>& lines, bool withCosts) {
    QString text;
    for (const CostedLine& line : lines) {
        if (line.quantity)
            text += NumberText::plain(*line.quantity) + ' ';
        if (!line.lineUnit.isNull())
            text += line.lineUnit + ' ';
        if (!line.itemName.isNull())
            text += line.itemName + QStringLiteral("  ");
        if (!line.modifier.isNull())
            text += line.modifier + QStringLiteral("  ");
        if (withCosts) {
            if (line.price)
                text += QStringLiteral("  @ ") + Money::currency(*line.price) + ' ';
            if (!line.priceUnit.isNull())
                text += line.priceUnit;
            if (isYield(line.yieldPercent))
                text += QStringLiteral(" at ") + yieldText(line.yieldPercent) + QStringLiteral(" yield");
            if (const std::optional<double> cost = line.cost())
                text += QStringLiteral(" = ") + Money::currency(*cost);
        }
        text += '\n';
    }
    return text;
}

} // namespace RecipeCosting
} // namespace pantrio
