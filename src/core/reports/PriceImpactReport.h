#pragma once

#include "costing/PriceChangeImpact.h"
#include "reports/PageModel.h"

namespace pantrio {

// The impact of a price change on paper: the recipes whose cost moves, before and after, those now
// over their desired food cost first and starred, then the menus that hold them.
namespace PriceImpactReport {

// `what` names the change, as in the impact's summary.
PageModel layOut(const PriceImpact& impact, const QString& what);

} // namespace PriceImpactReport
} // namespace pantrio
