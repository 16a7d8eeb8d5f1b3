#pragma once

#include <optional>

namespace pantrio {

// The four terms of a costed line: Q in the line's unit L, for an item priced P per unit U of the
// same conversion factor.
struct LineTerms {
    std::optional<double> quantity;      // Q
    std::optional<double> price;         // P
    std::optional<double> lineMultiple;  // Multiple(L)
    std::optional<double> priceMultiple; // Multiple(U)
};

// The one cost formula of the kitchen: Q × (P ÷ (Multiple(L) ÷ Multiple(U))), evaluated in that
// order. Nothing (not 0) when a term is missing, or when a multiple of 0 makes the units
// incomparable.
std::optional<double> lineCost(const LineTerms& terms);

// q in a unit of multiple `from` is q × to ÷ from in a unit of multiple `to`, computed as
// (q × to) ÷ from. Nothing when `from` is 0.
std::optional<double> convertQuantity(double quantity, double fromMultiple, double toMultiple);

} // namespace pantrio
