/*
 * Computes the cost figures that the recipe reports print and builds the query for their
 * ingredient lines. The posting step reads one grouped row per printed recipe, hands its batch and
 * terms to RecipeCosting::summarize, and writes the results back to the same RecipePrint row.
 * Passing the item list that post returns on to linesQuery makes the marks on the lines rest on
 * the same incomplete items as the notes on the recipes.
 */
#include "costing/PrintCosts.h"

#include "costing/BatchCostFunction.h"
#include "costing/CostGaps.h"
#include "costing/RecipeCosting.h"
#include "format/Money.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <cmath>

namespace pantrio::PrintCosts {

namespace {

// Tests the amount again after rounding, since a finite amount near the top of a double's range
// may no longer be finite in cents; either way the column gets NULL.
QVariant centsOrNull(const std::optional<double>& amount) {
    if (!amount || !std::isfinite(*amount))
        return {};
    const double cents = Money::cents(*amount);
    return std::isfinite(cents) ? QVariant(cents) : QVariant();
}

QVariant nullIfEmpty(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

QList<qint64> post(Database& db) {
    // SQLite resolves function names when it compiles a statement, so this has to come before the
    // prepare below.
    BatchCostFunction::registerOn(db);
    const QList<qint64> incomplete = CostGaps::incompleteItems(db);
    // The left joins keep a recipe without lines in the result, so its row is still visited and
    // its earlier figures overwritten. The column order is tied to the reads in the loop: 0 is the
    // rowid, 1 to 4 are the terms, the batch columns start at 5 and the gap counts at 7.
    Statement batches =
        db.prepare("SELECT RecipePrint.rowid, RecipePrint.YieldQuantity, RecipePrint.YieldUnit, "
                   "RecipePrint.SalesPrice, RecipePrint.TargetFoodCost, " +
                   BatchCostFunction::batchColumns() + ", " + CostGaps::countColumnsSql(incomplete) +
                   " FROM RecipePrint LEFT JOIN FoodCost ON FoodCost.Recipe_ID = RecipePrint.ID_Recipe "
                   "LEFT JOIN Inventory ON FoodCost.Inventory_ID = Inventory.ID_Inventory "
                   "LEFT JOIN Conversion AS LineUnit ON FoodCost.Conversion_ID = LineUnit.ID_Conversion "
                   "LEFT JOIN Conversion AS PriceUnit ON Inventory.Conversion_ID = PriceUnit.ID_Conversion "
                   "GROUP BY RecipePrint.rowid");
    Statement printed = db.prepare(
        "UPDATE RecipePrint SET TotalCost = ?, ServingCost = ?, FoodCost = ?, CostNote = ? WHERE rowid = ?");
    while (batches.step()) {
        const RecipeTerms terms{batches.optionalReal(1), batches.text(2), batches.optionalReal(3),
                                batches.optionalReal(4)};
        const FoodCostSummary summary =
            RecipeCosting::summarize(BatchCostFunction::batchAt(batches, 5), terms);
        // A ratio rather than money, so it is stored without rounding to cents.
        const QVariant foodCost =
            summary.foodCost && std::isfinite(*summary.foodCost) ? QVariant(*summary.foodCost) : QVariant();
        printed.reset();
        printed
            .bindAll({centsOrNull(summary.batchTotal), centsOrNull(summary.costPerYieldUnit), foodCost,
                      nullIfEmpty(CostGaps::countAt(batches, 7).note()), batches.integer(0)})
            .execute();
    }
    return incomplete;
}

// line_cost is no SQLite built-in and must be registered on the connection that runs this query.
// The four texts go in through a single arg call, which fills %1 to %4 in one pass, so a percent
// sign inside an inserted text is not taken for a placeholder.
QString linesQuery(const QList<qint64>& incompleteItems) {
    // A price beyond counting is no price. A line with a gap prints its mark where its cost would
    // be: a figure from units that do not convert is none.
    return QStringLiteral(
               "SELECT FoodCost.Recipe_ID, FoodCost.Quantity, LineUnit.Unit AS Unit, Inventory.Name AS Item, "
               "FoodCost.ItemModifier, CASE WHEN abs(Inventory.Price) <= 1.7e308 THEN Inventory.Price END AS "
               "FCPrice, "
               "PriceUnit.Unit AS PriceUnit, "
               "CASE WHEN %1 IS NULL THEN round(line_cost(FoodCost.Quantity, Inventory.Price, "
               "%4, PriceUnit.Multiple, Inventory.YieldPercent), 2) END AS PriceTotal, %2 AS "
               "CostGap, "
               "%3 AS YieldPercent "
               "FROM RecipePrint JOIN FoodCost ON FoodCost.Recipe_ID = RecipePrint.ID_Recipe "
               "LEFT JOIN Inventory ON Inventory.ID_Inventory = FoodCost.Inventory_ID "
               "LEFT JOIN Conversion AS LineUnit ON LineUnit.ID_Conversion = FoodCost.Conversion_ID "
               "LEFT JOIN Conversion AS PriceUnit ON PriceUnit.ID_Conversion = Inventory.Conversion_ID "
               "ORDER BY RecipePrint.rowid, FoodCost.Sort, FoodCost.ID_FoodCost")
        .arg(CostGaps::lineGapSql(incompleteItems), CostGaps::lineMarkSql(incompleteItems),
             yieldSql(QStringLiteral("Inventory.YieldPercent")), RecipeLines::lineMultiple);
}

} // namespace pantrio::PrintCosts
