#pragma once

#include <QString>

#include <optional>

namespace pantrio {

// The terms of a costed line: Q in the line's unit L of usable product, for an item priced P per unit U
// of the same conversion factor, of which Y percent is usable once trimmed, peeled or boned.
struct LineTerms {
    std::optional<double> quantity;                    // Q
    std::optional<double> price;                       // P
    std::optional<double> lineMultiple;                // Multiple(L)
    std::optional<double> priceMultiple;               // Multiple(U)
    std::optional<double> yieldPercent = std::nullopt; // Y: none is all of it
};

// A stored yield the kitchen can have: 1 to 100 percent. Any other figure is not used: the item then
// costs as bought.
bool isYield(std::optional<double> percent);
// What a line's figure is divided by for its yield: Y ÷ 100, or 1 (which leaves the figure exactly as
// it was) when there is no yield.
double usableShare(std::optional<double> yieldPercent);
// The same as SQL on both engines, of the column or expression `yieldPercent`: the yield when it is
// one (else Null), and the usable share.
QString yieldSql(const QString& yieldPercent);
QString usableShareSql(const QString& yieldPercent);

// The one cost formula of the kitchen: Q × (P ÷ (Multiple(L) ÷ Multiple(U))) ÷ usableShare(Y),
// evaluated in that order. Nothing (not 0) when a term is missing, when a multiple of 0 makes the
// units incomparable, or when the figure is not a finite number.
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
