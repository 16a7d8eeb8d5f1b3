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
// order. Nothing (not 0) when a term is missing, when a multiple of 0 makes the units incomparable,
// or when the figure is not a finite number.
std::optional<double> lineCost(const LineTerms& terms);

// The running total of a recipe's lines: empty until a line has a cost, so that "no cost" is told
// apart from costs that add up to 0, and spoilt for good by an uncountable line or an overflowing sum.
class BatchSum {
public:
    // A sum made elsewhere: by the grouped query of the cost export, which adds in SQL.
    static BatchSum made(std::optional<double> total, bool countable);

    void add(const LineTerms& terms);
    // Nothing when no line had a cost or the batch cannot be costed.
    std::optional<double> total() const { return countable() ? total_ : std::nullopt; }
    bool countable() const { return !uncountable_; }

private:
    std::optional<double> total_;
    bool uncountable_ = false;
};

// q in a unit of multiple `from` is q × to ÷ from in a unit of multiple `to`, computed as
// (q × to) ÷ from. Nothing when `from` is 0.
std::optional<double> convertQuantity(double quantity, double fromMultiple, double toMultiple);

} // namespace pantrio
