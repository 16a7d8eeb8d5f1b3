#pragma once

#include "costing/RecipeCosting.h"

class QTextStream;

namespace pantrio {

class Database;

// One recipe's food cost, for a spreadsheet.
struct RecipeCostRow {
    qint64 key = 0;
    QString name;
    QString chapter;
    RecipeTerms terms;
    FoodCostSummary summary;
};

// Every recipe's food cost, computed as the Costing tab computes it, written as CSV or JSON with
// plain numbers (a dot for decimals, no currency sign, not rounded) and nothing where the tab
// shows nothing. Throws StoreError.
namespace CostExport {

QList<RecipeCostRow> costEveryRecipe(Database& db);

// The header names, in column order.
QStringList columns();
void writeCsv(QTextStream& out, const QList<RecipeCostRow>& rows);
// An array of objects, one per recipe, with the header names as keys in column order and null for
// nothing.
void writeJson(QTextStream& out, const QList<RecipeCostRow>& rows);

} // namespace CostExport
} // namespace pantrio
