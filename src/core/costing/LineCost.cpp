/*
 * Works out what a quantity of an item costs, for a single line or added up over a batch. Both
 * ways share one formula, whose figure may not be finite: lineCost turns that into nothing, while
 * BatchSum::add takes it in so that the batch becomes uncountable. The yield rule stands here in
 * C++ and as SQL text, and the two must change together.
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
    // With a quantity of 8, a price of 3, multiples of 16 and 1 and a yield of 50 this is 8 × (3 ÷
    // 16) ÷ 0.5 = 3.
    return *terms.quantity * (*terms.price / (*terms.lineMultiple / *terms.priceMultiple)) /
           usableShare(terms.yieldPercent);
}

} // namespace

bool isYield(std::optional<double> percent) {
    return percent && *percent >= 1 && *percent <= 100;
}

double usableShare(std::optional<double> yieldPercent) {
    return isYield(yieldPercent) ? *yieldPercent / 100.0 : 1.0;
}

QString yieldSql(const QString& yieldPercent) {
    return QStringLiteral("(CASE WHEN %1 >= 1 AND %1 <= 100 THEN %1 END)").arg(yieldPercent);
}

QString usableShareSql(const QString& yieldPercent) {
    return QStringLiteral("coalesce(%1 / 100.0, 1.0)").arg(yieldSql(yieldPercent));
}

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
    const std::optional<double> figure = figureOf(terms);
    if (!figure)
        return;
    total_ = total_.value_or(0) + *figure;
    // The flag is not cleared by later lines, so they cannot bring a total back.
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
