#pragma once

#include "costing/CostGaps.h"
#include "costing/RecipeCosting.h"
#include "format/DataCell.h"

#include <QStringList>

#include <functional>

class QIODevice;

namespace pantrio {

class Database;

// Every recipe's food cost by name, computed as the Costing tab computes it, written as CSV or JSON
// (UTF-8) with plain numbers (a dot for decimals, no currency sign, not rounded) and nothing where the
// tab shows nothing. Each recipe is written as soon as its row arrives, so memory stays flat however
// large the kitchen.
namespace CostExport {

enum class Format { Csv, Json };

// The header names, in column order; JSON objects carry them as keys in this order and null for
// nothing. incomplete_lines counts the recipe's lines without a true cost (no price, no unit, a unit
// that cannot be converted): 0 when its cost is complete.
QStringList columns();
// A recipe's food cost as the Costing tab works it out.
struct RecipeCostRow {
    qint64 key = 0;
    QString name;
    QString chapter;
    RecipeTerms terms;
    RecipeBatch batch;
    FoodCostSummary summary;
    CostGapCount gaps; // its lines without a true cost
};
// Every recipe costed in one grouped query, by name, each handed to `take` as it arrives; `take`
// returns false to stop. Throws StoreError.
void forEachRecipeCost(Database& db, const std::function<bool(const RecipeCostRow&)>& take);
// The same as cells in column order.
void forEachRow(Database& db, const std::function<bool(const QList<DataCell>&)>& take);
// False when `out` stopped taking what was written (its error string says why); the export stops
// there. Throws StoreError.
bool write(Database& db, QIODevice& out, Format format);

} // namespace CostExport
} // namespace pantrio
