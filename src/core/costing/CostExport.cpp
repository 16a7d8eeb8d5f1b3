/*
 * Costs every recipe in one grouped query and passes each on as it is read. forEachRecipeCost
 * builds a typed row, forEachRow turns it into cells, and write hands the cells to a
 * DataRowWriter. The callbacks' answer travels back the same way, so a failed write ends the query
 * loop.
 */
#include "costing/CostExport.h"

#include "costing/BatchCostFunction.h"
#include "costing/RecipeCosting.h"
#include "format/DataCell.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <QIODevice>

namespace pantrio::CostExport {

// forEachRow fills its cells by position in this order, and CostSpreadsheet heads them in the same
// order; a new column has to go into all three.
QStringList columns() {
    return {"key",
            "name",
            "chapter",
            "yield_quantity",
            "yield_unit",
            "batch_total",
            "cost_per_yield_unit",
            "food_cost",
            "selling_price",
            "desired_food_cost",
            "required_selling_price",
            "incomplete_lines"};
}

void forEachRecipeCost(Database& db, const std::function<bool(const RecipeCostRow&)>& take) {
    // One grouped query costs every recipe, its lines visited in the order the index stores them;
    // the recipes then come by name. Lines whose item is gone are not costed, as on the tab.
    BatchCostFunction::registerOn(db);
    // Needed before the main query is prepared, since these keys become part of its SQL text.
    const QList<qint64> incomplete = CostGaps::incompleteItems(db);
    // Columns 0 to 6 are the recipe's, 7 and 8 the batch's, 9 and 10 the packed gap counts; a
    // column added in front shifts the indexes below. The left joins keep a recipe without lines,
    // whose gap counts come out as 0.
    Statement rows = db.prepare(
        "SELECT Recipe.ID_Recipe, Recipe.Name, Recipe.Chapter, Recipe.YieldQuantity, Recipe.YieldUnit, "
        "Recipe.SalesPrice, Recipe.TargetFoodCost, " +
        BatchCostFunction::batchColumns() + ", " + CostGaps::countColumnsSql(incomplete) +
        " FROM Recipe LEFT JOIN FoodCost ON FoodCost.Recipe_ID = Recipe.ID_Recipe "
        "LEFT JOIN Inventory ON FoodCost.Inventory_ID = Inventory.ID_Inventory "
        "LEFT JOIN Conversion AS LineUnit ON FoodCost.Conversion_ID = LineUnit.ID_Conversion "
        "LEFT JOIN Conversion AS PriceUnit ON Inventory.Conversion_ID = PriceUnit.ID_Conversion "
        "GROUP BY Recipe.ID_Recipe ORDER BY Recipe.Name, Recipe.ID_Recipe");
    bool taken = true;
    // `taken` is tested first, so no further row is fetched once `take` has refused one.
    while (taken && rows.step()) {
        const RecipeTerms terms{rows.optionalReal(3), rows.text(4), rows.optionalReal(5),
                                rows.optionalReal(6)};
        const RecipeBatch batch = BatchCostFunction::batchAt(rows, 7);
        taken = take({rows.integer(0), rows.text(1), rows.text(2), terms, batch,
                      RecipeCosting::summarize(batch, terms), CostGaps::countAt(rows, 9)});
    }
}

void forEachRow(Database& db, const std::function<bool(const QList<DataCell>&)>& take) {
    forEachRecipeCost(db, [&take](const RecipeCostRow& row) {
        return take({DataCell::key(row.key), DataCell::text(row.name), DataCell::text(row.chapter),
                     DataCell::number(row.terms.yieldQuantity), DataCell::text(row.terms.yieldUnit),
                     DataCell::number(row.summary.batchTotal), DataCell::number(row.summary.costPerYieldUnit),
                     DataCell::number(row.summary.foodCost), DataCell::number(row.terms.sellingPrice),
                     DataCell::number(row.terms.desiredFoodCost),
                     DataCell::number(row.summary.requiredSellingPrice),
                     DataCell::number(double(row.gaps.lines()))});
    });
}

bool write(Database& db, QIODevice& out, Format format) {
    DataRowWriter writer(out, format == Format::Json, columns());
    forEachRow(db, [&writer](const QList<DataCell>& cells) {
        writer.write(cells);
        return writer.ok();
    });
    // The ending is written only after every row went out, and the writer is asked again because
    // the ending can fail as well.
    if (writer.ok())
        writer.finish();
    return writer.ok();
}

} // namespace pantrio::CostExport
