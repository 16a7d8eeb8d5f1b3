#include "costing/PrintCosts.h"

#include "costing/RecipeLines.h"
#include "format/Money.h"
#include "store/Database.h"
#include "store/OptionsRecord.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <cmath>

namespace pantrio::PrintCosts {

bool post(Database& db, OptionsRecord& options, const QList<qint64>& recipeKeys,
          const std::function<void()>& progress) {
    if (!options.foodCostsStale())
        return false;
    Transaction posting(db);
    Statement line = db.prepare("UPDATE FoodCost SET FCPrice = coalesce(?, FCPrice), "
                                "PriceUnit = coalesce(?, PriceUnit), PriceTotal = coalesce(?, PriceTotal) "
                                "WHERE ID_FoodCost = ?");
    Statement recipe = db.prepare("SELECT YieldQuantity, SalesPrice FROM Recipe WHERE ID_Recipe = ?");
    Statement costs = db.prepare("UPDATE Recipe SET FoodCost = coalesce(?, FoodCost), ServingCost = ?, "
                                 "TotalCost = coalesce(?, TotalCost) WHERE ID_Recipe = ?");
    // A figure that is not finite is no figure: the stored one stays.
    const auto orNull = [](const std::optional<double>& value) {
        return value && std::isfinite(*value) ? QVariant(*value) : QVariant();
    };
    int done = 0;
    for (qint64 key : recipeKeys) {
        const QList<CostedLine> lines = RecipeLines::of(db, key);
        for (const CostedLine& l : lines) {
            const std::optional<double> cost = l.cost();
            line.reset();
            line.bindAll({orNull(l.price), l.priceUnit.isNull() ? QVariant() : QVariant(l.priceUnit),
                          orNull(cost), l.lineKey})
                .execute();
        }
        // A batch beyond counting posts as one without costs.
        const double total = RecipeLines::batchOf(lines).sum.total().value_or(0);
        if (!lines.isEmpty()) {
            recipe.reset();
            recipe.bind(1, key);
            if (recipe.step()) {
                const std::optional<double> yield = recipe.optionalReal(0);
                const std::optional<double> price = recipe.optionalReal(1);
                const bool divides = yield && *yield != 0 && std::isfinite(*yield);
                std::optional<double> foodCost;
                if (total != 0 && price && *price != 0)
                    foodCost = divides ? (total / *yield) / *price : total / *price;
                const double servingCost = total != 0 && divides ? Money::cents(total / *yield) : 0.0;
                costs.reset();
                costs
                    .bindAll({orNull(foodCost), std::isfinite(servingCost) ? servingCost : 0.0,
                              total != 0 ? orNull(Money::cents(total)) : QVariant(), key})
                    .execute();
            }
        }
        if (++done % 30 == 0 && progress)
            progress();
    }
    posting.commit();
    options.setFoodCostsStale(false);
    return true;
}

void fillLineUnits(Database& db) {
    db.exec("UPDATE FoodCost SET Unit = (SELECT Unit FROM Conversion WHERE ID_Conversion = "
            "FoodCost.Conversion_ID) "
            "WHERE EXISTS (SELECT 1 FROM Conversion WHERE ID_Conversion = FoodCost.Conversion_ID)");
}

} // namespace pantrio::PrintCosts
