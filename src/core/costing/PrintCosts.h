#pragma once

#include <QList>
#include <QString>

namespace pantrio {

class Database;

// The costs the recipe reports print, computed when they print.
namespace PrintCosts {

// Each recipe in the print table RecipePrint takes its total, cost per yield unit and food cost as
// the Costing tab computes them now; a figure that cannot be computed is none, never an earlier one.
// Money is rounded to cents. One grouped query for the whole set, whatever its size; the kitchen's
// own recipes are not written. Throws StoreError.
// Returns the items priced from incomplete recipes (CostGaps::incompleteItems) it costed with.
QList<qint64> post(Database& db);

// The query of the printed recipes' lines, each with its item's name, its price and price unit, its
// own unit's name and its cost (as the Costing tab computes it) or the mark of its gap: the lines of
// each recipe together, in the order the recipes print and then of the lines.
QString linesQuery(const QList<qint64>& incompleteItems = {});

} // namespace PrintCosts
} // namespace pantrio
