/*
 * Lays out the cost export as a worksheet by pairing each export column with a heading, a shape
 * and a width, while CostExport::forEachRow supplies the rows.
 */
#include "costing/CostSpreadsheet.h"

#include "costing/CostExport.h"
#include "store/Spreadsheet.h"

namespace pantrio::CostSpreadsheet {

void write(Database& db, const QString& path) {
    using Spreadsheet::Shape;
    // The columns of the cost export in order: how each is headed and shown.
    static const QList<Spreadsheet::Column> columns{
        {"Key", Shape::Key, 7},
        {"Recipe", Shape::Text, 36},
        {"Chapter", Shape::Text, 16},
        {"Yield", Shape::Quantity, 8},
        {"Yield Unit", Shape::Text, 11},
        {"Batch Cost", Shape::Money, 12},
        {"Cost per Yield Unit", Shape::Money, 12},
        {"Food Cost", Shape::Fraction, 11},
        {"Selling Price", Shape::Money, 12},
        {"Desired Food Cost", Shape::Percent, 11},
        {"Required Selling Price", Shape::Money, 12},
        {"Incomplete Lines", Shape::Count, 8},
    };
    // Passing a function instead of a list means the rows need not be gathered here first; `take`
    // returning false stops the query behind them.
    Spreadsheet::write(
        path, "Recipe costs", columns,
        [&db](const std::function<bool(const QList<DataCell>&)>& take) { CostExport::forEachRow(db, take); });
}

} // namespace pantrio::CostSpreadsheet
