#pragma once

#include "reports/PrintJob.h"

#include <optional>

namespace pantrio {

class Database;

// "Allergens by Dish": a grid, the dishes down and the kitchen's allergens across, a mark where a dish
// contains one (through the recipes its items are priced from).
namespace AllergenReports {

// Every dish of the menu, in the menu's order; every recipe by name without one. Written to the
// print table in one transaction. Throws StoreError.
PrintJob fillByDish(Database& db, std::optional<qint64> menu);

} // namespace AllergenReports
} // namespace pantrio
