#pragma once

#include "costing/FoodCostVariance.h"

#include <QByteArray>
#include <QString>

namespace pantrio {

// A period's food cost written out: as JSON (the period's figures and its items), as CSV (the items)
// or as text to read, with plain numbers and food costs as fractions; nothing where a figure cannot
// be had.
namespace VarianceExport {

QByteArray json(const FoodCostPeriod& period);
QByteArray csv(const FoodCostPeriod& period);
QString text(const FoodCostPeriod& period);
// The items as a spreadsheet. Throws StoreError.
void spreadsheet(const FoodCostPeriod& period, const QString& path);

} // namespace VarianceExport
} // namespace pantrio
