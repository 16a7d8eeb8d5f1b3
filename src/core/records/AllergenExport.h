#pragma once

#include "costing/CostExport.h"

#include <optional>

class QIODevice;

namespace pantrio {

class Database;

// What each recipe, or each dish of a menu, contains, written as CSV or JSON (UTF-8): its key, its
// name, its allergens in the kitchen list's order (in CSV one cell, the names separated by ";", as
// item facts are read), and the menu when a menu was asked for.
namespace AllergenExport {

// Every recipe without a menu, else every dish of the menu. False when `out` stopped taking what was
// written. Throws StoreError.
bool write(Database& db, QIODevice& out, CostExport::Format format, std::optional<qint64> menuKey);

} // namespace AllergenExport
} // namespace pantrio
