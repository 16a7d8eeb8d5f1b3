#pragma once

#include "costing/FoodCostVariance.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportRows.h"

namespace pantrio {

// The food cost of a period on paper: its figures in the header, then each item bought with its
// counts, what was received, its usage in fact and in theory and its variance, the largest first.
namespace VarianceReport {

// The period's figures as one line: "Revenue $6,075.50; theoretical food cost 11.67%; actual 12.13%;
// gap 0.46 points".
QString summary(const FoodCostPeriod& period);
ReportDefinition definition(const FoodCostPeriod& period);
QList<ReportRow> rows(const FoodCostPeriod& period);

} // namespace VarianceReport
} // namespace pantrio
