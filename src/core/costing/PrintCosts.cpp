#include "costing/PrintCosts.h"

#include "costing/BatchCostFunction.h"
#include "costing/RecipeCosting.h"
#include "format/Money.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <cmath>

namespace pantrio::PrintCosts {

namespace {

QVariant centsOrNull(const std::optional<double>& amount) {
    if (!amount || !std::isfinite(*amount))
        return {};
    const double cents = Money::cents(*amount);
    return std::isfinite(cents) ? QVariant(cents) : QVariant();
}

} // namespace

void post(Database& db) {
    BatchCostFunction::registerOn(db);
    db.exec("UPDATE FoodCost SET "
            "FCPrice = (SELECT Price FROM Inventory WHERE ID_Inventory = FoodCost.Inventory_ID), "
            "PriceUnit = (SELECT Conversion.Unit FROM Inventory JOIN Conversion "
            "ON Conversion.ID_Conversion = Inventory.Conversion_ID "
            "WHERE Inventory.ID_Inventory = FoodCost.Inventory_ID), "
            "Unit = (SELECT Unit FROM Conversion WHERE ID_Conversion = FoodCost.Conversion_ID), "
            "PriceTotal = round((SELECT line_cost(FoodCost.Quantity, Inventory.Price, LineUnit.Multiple, "
            "PriceUnit.Multiple) FROM Inventory "
            "LEFT JOIN Conversion AS LineUnit ON LineUnit.ID_Conversion = FoodCost.Conversion_ID "
            "LEFT JOIN Conversion AS PriceUnit ON PriceUnit.ID_Conversion = Inventory.Conversion_ID "
            "WHERE Inventory.ID_Inventory = FoodCost.Inventory_ID), 2) "
            "WHERE Recipe_ID IN (SELECT ID_Recipe FROM RecipePrint)");
    // A price beyond counting is no price.
    db.exec("UPDATE FoodCost SET FCPrice = NULL WHERE abs(FCPrice) > 1.7e308 "
            "AND Recipe_ID IN (SELECT ID_Recipe FROM RecipePrint)");

    Statement batches = db.prepare(
        "SELECT RecipePrint.ID_Recipe, RecipePrint.YieldQuantity, RecipePrint.YieldUnit, "
        "RecipePrint.SalesPrice, RecipePrint.TargetFoodCost, count(Inventory.ID_Inventory), "
        "batch_cost(Inventory.ID_Inventory, FoodCost.Sort, FoodCost.ID_FoodCost, FoodCost.Quantity, "
        "Inventory.Price, LineUnit.Multiple, PriceUnit.Multiple) "
        "FROM RecipePrint LEFT JOIN FoodCost ON FoodCost.Recipe_ID = RecipePrint.ID_Recipe "
        "LEFT JOIN Inventory ON FoodCost.Inventory_ID = Inventory.ID_Inventory "
        "LEFT JOIN Conversion AS LineUnit ON FoodCost.Conversion_ID = LineUnit.ID_Conversion "
        "LEFT JOIN Conversion AS PriceUnit ON Inventory.Conversion_ID = PriceUnit.ID_Conversion "
        "GROUP BY RecipePrint.ID_Recipe");
    Statement recipe =
        db.prepare("UPDATE Recipe SET TotalCost = ?, ServingCost = ?, FoodCost = ? WHERE ID_Recipe = ?");
    Statement printed =
        db.prepare("UPDATE RecipePrint SET TotalCost = ?, ServingCost = ?, FoodCost = ? WHERE ID_Recipe = ?");
    while (batches.step()) {
        const RecipeTerms terms{batches.optionalReal(1), batches.text(2), batches.optionalReal(3),
                                batches.optionalReal(4)};
        const FoodCostSummary summary =
            RecipeCosting::summarize(BatchCostFunction::batchAt(batches, 5), terms);
        const QVariant foodCost =
            summary.foodCost && std::isfinite(*summary.foodCost) ? QVariant(*summary.foodCost) : QVariant();
        for (Statement* update : {&recipe, &printed}) {
            update->reset();
            update
                ->bindAll({centsOrNull(summary.batchTotal), centsOrNull(summary.costPerYieldUnit), foodCost,
                           batches.integer(0)})
                .execute();
        }
    }
}

} // namespace pantrio::PrintCosts
