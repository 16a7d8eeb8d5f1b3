#pragma once

#include "costing/RecipeLines.h"

#include <QString>

namespace pantrio {

class Database;
class Statement;

// batch_cost(item, sort, line, Q, P, ML, MU, Y): an aggregate over a recipe's line rows that adds their
// costs as the Costing tab does, in the lines' own order (Sort, then key) whatever order the rows
// come in. A row without an item (no line, or one whose item is gone) adds nothing. Its answer:
// the total; Null when no line has a cost; the text "uncountable" when a line's figures or their sum
// are beyond counting (a kitchen server has the same function, and says Infinity). Lets one grouped query
// cost every recipe. line_cost(Q, P, ML, MU, Y): one line's cost as the tab shows it; Null when it has none.
// Lets one statement cost every line of a set of recipes. Throws StoreError.
namespace BatchCostFunction {

void registerOn(Database& db);

// The two columns of a recipe's batch in a query grouped by recipe over RecipeLines::costedLinesFrom
// (its lines left joined): count(Inventory.ID_Inventory), then batch_cost(...) of the lines, each
// line's unit by RecipeLines::lineMultiple.
QString batchColumns();

// The batch a grouped row holds: batchColumns from `countColumn` on.
RecipeBatch batchAt(const Statement& rows, int countColumn);

} // namespace BatchCostFunction
} // namespace pantrio
