#pragma once

#include "costing/CostExport.h"

#include <optional>

namespace pantrio {

class Database;

// Both tabs of the menu detail costing as data, menu by menu in name order, computed as the window
// computes them. JSON: an array of menus, each with its figures and its lines in the window's order;
// CSV: one row per line, led by its menu's key and name. Portions are those the line is costed at (1
// where none is stored), food costs and shares fractions, and nothing where the window shows nothing.
namespace MenuCostExport {

QStringList menuColumns(); // the JSON keys of a menu, before its "lines"
QStringList lineColumns(); // the JSON keys of a line; the CSV header is "key,name" and these

// Every menu, or only the one of `menuKey`. False when `out` stopped taking what was written. Throws
// StoreError.
bool write(Database& db, QIODevice& out, CostExport::Format format, std::optional<qint64> menuKey = {});

} // namespace MenuCostExport
} // namespace pantrio
