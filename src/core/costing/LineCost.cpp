#include "costing/LineCost.h"

#include <cmath>

namespace pantrio {

std::optional<double> lineCost(const LineTerms& terms) {
    if (!terms.quantity || !terms.price || !terms.lineMultiple || !terms.priceMultiple)
        return std::nullopt;
    if (*terms.lineMultiple == 0 || *terms.priceMultiple == 0)
        return std::nullopt;
    const double cost = *terms.quantity * (*terms.price / (*terms.lineMultiple / *terms.priceMultiple));
    return std::isfinite(cost) ? std::optional(cost) : std::nullopt;
}

std::optional<double> convertQuantity(double quantity, double fromMultiple, double toMultiple) {
    if (fromMultiple == 0)
        return std::nullopt;
    const double converted = (quantity * toMultiple) / fromMultiple;
    return std::isfinite(converted) ? std::optional(converted) : std::nullopt;
}

} // namespace pantrio
