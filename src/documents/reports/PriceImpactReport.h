#pragma once

#include "costing/PriceChangeImpact.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportRows.h"

namespace pantrio {

// The impact of a price change on paper: the recipes whose cost moves, before and after, those now
// over their desired food cost first and starred, then the menus that hold them.
namespace PriceImpactReport {

// The report, its header telling what `what` (the change, as the impact's summary names it) does.
ReportDefinition definition(const PriceImpact& impact, const QString& what);
// Its rows: each recipe, then each menu, with its figures formatted and its section's captions.
QList<ReportRow> rows(const PriceImpact& impact);

} // namespace PriceImpactReport
} // namespace pantrio
