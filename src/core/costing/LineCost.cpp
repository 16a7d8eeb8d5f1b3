/*
 * Works out line costs, their running sum and unit conversions as plain arithmetic on optional
 * values, where an empty result stands for a figure that cannot be had.
 */
#include "costing/LineCost.h"

#include <cmath>

namespace pantrio {

namespace {

// The formula's figure, finite or not; nothing when a term is missing or a multiple is 0.
std::optional<double> figureOf(const LineTerms& terms) {
    if (!terms.quantity || !terms.price || !terms.lineMultiple || !terms.priceMultiple)
        return std::nullopt;
    if (*terms.lineMultiple == 0 || *terms.priceMultiple == 0)
        return std::nullopt;
    // For 2 at a price of 8 with multiples 4 and 1: 2 × (8 ÷ (4 ÷ 1)) = 4.
    return *terms.quantity * (*terms.price / (*terms.lineMultiple / *terms.priceMultiple));
}

} // namespace

std::optional<double> lineCost(const LineTerms& terms) {
    const std::optional<double> figure = figureOf(terms);
    return figure && std::isfinite(*figure) ? figure : std::nullopt;
}

BatchSum BatchSum::made(std::optional<double> total, bool countable) {
    BatchSum sum;
    sum.total_ = total;
    sum.uncountable_ = !countable;
    return sum;
}

void BatchSum::add(const LineTerms& terms) {
    // Takes the unfiltered figure, not lineCost: an infinite cost must spoil the sum, while a line
    // without a cost is merely passed over.
    const std::optional<double> figure = figureOf(terms);
    if (!figure)
        return;
    total_ = total_.value_or(0) + *figure;
    // Never reset, so later lines cannot make the batch countable again.
    if (!std::isfinite(*total_))
        uncountable_ = true;
}

std::optional<double> convertQuantity(double quantity, double fromMultiple, double toMultiple) {
    if (fromMultiple == 0)
        return std::nullopt;
    const double converted = (quantity * toMultiple) / fromMultiple;
    return std::isfinite(converted) ? std::optional(converted) : std::nullopt;
}

} // namespace pantrio
