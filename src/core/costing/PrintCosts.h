#pragma once

namespace pantrio {

class Database;

// The costs the recipe reports print, computed when they print.
namespace PrintCosts {

// For every recipe in the print table RecipePrint: each line takes its item's price and price unit,
// its own unit's name and its cost, and the recipe (in Recipe and in RecipePrint) its total, cost
// per yield unit and food cost, as the Costing tab computes them now. A figure that cannot be
// computed is stored as none, never left as it was. Money is stored rounded to cents. A few
// statements for the whole set, whatever its size. Throws StoreError.
void post(Database& db);

} // namespace PrintCosts
} // namespace pantrio
