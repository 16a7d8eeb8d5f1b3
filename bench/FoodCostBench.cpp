// The food cost of a year on the large kitchen: a year of daily sales for 200 dishes between two closed
// counts, worked out as the variance does, beside the SQL floor that sums the same lines' usage in one
// grouped query (one level of recipes, no yields, nothing valued), and the counts and deliveries; and
// every recipe's nutrition beside its floor. The argument is the scale of the kitchen.

#include "LargeKitchen.h"
#include "costing/FoodCostVariance.h"
#include "costing/RecipeNutrition.h"
#include "costing/StockCounts.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QDate>
#include <QHash>
#include <benchmark/benchmark.h>

namespace pantrio {
namespace {

const QDate opening(2025, 12, 31), closing(2026, 12, 31);

// The large kitchen at `scale` with its year: the first 200 recipes sold every day, counted at both
// ends, and a delivery of every item each week.
QString kitchenWithAYear(int scale) {
    static QHash<int, QString> paths;
    if (paths.contains(scale))
        return paths.value(scale);
    const QString path = [scale] {
        const QString file = sharedLargeKitchen(scale);
        Database db = Database::open(file);
        Transaction year(db);
        Schema::addTableIfMissing(db, "Sale");
        Schema::addTableIfMissing(db, "Purchase");
        db.exec("UPDATE Inventory SET Count = 10");
        StockCounts::close(db, opening);
        Statement sale =
            db.prepare("INSERT INTO Sale (SaleDate, Recipe_ID, Quantity, Revenue) VALUES (?, ?, ?, ?)");
        QList<qint64> dishes;
        Statement recipes = db.prepare("SELECT ID_Recipe FROM Recipe ORDER BY ID_Recipe LIMIT 200");
        while (recipes.step())
            dishes << recipes.integer(0);
        for (QDate day = opening.addDays(1); day <= closing; day = day.addDays(1))
            for (qsizetype d = 0; d < dishes.size(); ++d) {
                sale.reset();
                sale.bindAll({day.toString(Qt::ISODate), dishes[d], double(1 + (d + day.day()) % 9), 12.5});
                sale.execute();
            }
        Statement delivery = db.prepare("INSERT INTO Purchase (PurchaseDate, Inventory_ID, Quantity, Value) "
                                        "SELECT ?, ID_Inventory, 5, 5 * coalesce(Price, 0) FROM Inventory");
        for (QDate day = opening.addDays(3); day <= closing; day = day.addDays(7)) {
            delivery.reset();
            delivery.bindAll({day.toString(Qt::ISODate)});
            delivery.execute();
        }
        db.exec("UPDATE Inventory SET Count = 8");
        StockCounts::close(db, closing);
        year.commit();
        return file;
    }();
    paths.insert(scale, path);
    return path;
}

void BM_SqlFloor_FoodCostOfAYear(benchmark::State& state) {
    Database db = Database::open(kitchenWithAYear(int(state.range(0))));
    const QString from = opening.toString(Qt::ISODate), to = closing.toString(Qt::ISODate);
    for (auto _ : state) {
        double sum = 0;
        Statement usage = db.prepare(
            "SELECT FoodCost.Inventory_ID, SUM(Sold.Quantity / Recipe.YieldQuantity * FoodCost.Quantity * "
            "PriceUnit.Multiple / LineUnit.Multiple) FROM (SELECT Recipe_ID, sum(Quantity) AS Quantity, "
            "sum(Revenue) AS Revenue FROM Sale WHERE SaleDate > ? AND SaleDate <= ? GROUP BY Recipe_ID) AS "
            "Sold "
            "JOIN Recipe ON Recipe.ID_Recipe = Sold.Recipe_ID JOIN FoodCost ON FoodCost.Recipe_ID = "
            "Recipe.ID_Recipe JOIN Inventory ON Inventory.ID_Inventory = FoodCost.Inventory_ID "
            "LEFT JOIN Conversion AS LineUnit ON FoodCost.Conversion_ID = LineUnit.ID_Conversion "
            "LEFT JOIN Conversion AS PriceUnit ON Inventory.Conversion_ID = PriceUnit.ID_Conversion "
            "GROUP BY FoodCost.Inventory_ID");
        usage.bindAll({from, to});
        while (usage.step())
            sum += usage.real(1);
        for (const QString& day : {from, to}) {
            Statement counted = db.prepare("SELECT Inventory_ID, sum(Quantity), sum(Quantity * Price) FROM "
                                           "CountLine WHERE CountDate = ? "
                                           "GROUP BY Inventory_ID");
            counted.bindAll({day});
            while (counted.step())
                sum += counted.real(1);
        }
        Statement received = db.prepare("SELECT Inventory_ID, sum(Quantity), sum(Value) FROM Purchase WHERE "
                                        "PurchaseDate > ? AND PurchaseDate <= ? GROUP BY Inventory_ID");
        received.bindAll({from, to});
        while (received.step())
            sum += received.real(1);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_FoodCostOfAYear(benchmark::State& state) {
    Database db = Database::open(kitchenWithAYear(int(state.range(0))));
    for (auto _ : state) {
        const FoodCostPeriod year = FoodCostVariance::of(db, opening, closing);
        benchmark::DoNotOptimize(year.items.size());
    }
}

// The large kitchen at `scale` with every item's figures per 100 g filled in, so that each line is
// weighed and counted.
QString kitchenWithFacts(int scale) {
    static QHash<int, QString> paths;
    if (!paths.contains(scale)) {
        const QString file = sharedLargeKitchen(scale);
        Database db = Database::open(file);
        db.exec("UPDATE Inventory SET EnergyKcal = 120, FatG = 5, SaturatesG = 2, CarbohydrateG = 14, "
                "SugarsG = 3, "
                "ProteinG = 6, SaltG = 0.4");
        paths.insert(scale, file);
    }
    return paths.value(scale);
}

// Every recipe's nutrition: the floor sums each recipe's lines times their items' figures in one
// grouped query, weighing nothing and following no recipe below.
void BM_SqlFloor_NutritionOfEveryRecipe(benchmark::State& state) {
    Database db = Database::open(kitchenWithFacts(int(state.range(0))));
    for (auto _ : state) {
        Statement rows = db.prepare(
            "SELECT FoodCost.Recipe_ID, sum(FoodCost.Quantity * Inventory.EnergyKcal), sum(FoodCost.Quantity "
            "* "
            "Inventory.FatG), sum(FoodCost.Quantity * Inventory.SaturatesG), sum(FoodCost.Quantity * "
            "Inventory.CarbohydrateG), sum(FoodCost.Quantity * Inventory.SugarsG), sum(FoodCost.Quantity * "
            "Inventory.ProteinG), sum(FoodCost.Quantity * Inventory.SaltG), count(*) FROM FoodCost "
            "JOIN Inventory ON Inventory.ID_Inventory = FoodCost.Inventory_ID "
            "LEFT JOIN Conversion AS LineUnit ON FoodCost.Conversion_ID = LineUnit.ID_Conversion "
            "GROUP BY FoodCost.Recipe_ID");
        double sum = 0;
        while (rows.step())
            sum += rows.real(1);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_NutritionOfEveryRecipe(benchmark::State& state) {
    Database db = Database::open(kitchenWithFacts(int(state.range(0))));
    for (auto _ : state) {
        int counted = 0;
        NutritionBook(db).forEachRecipe([&](qint64, const QString&, const RecipeNutrition& nutrition) {
            counted += nutrition.countedLines;
            return true;
        });
        benchmark::DoNotOptimize(counted);
    }
}

BENCHMARK(BM_SqlFloor_FoodCostOfAYear)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(3)->Arg(10);
BENCHMARK(BM_FoodCostOfAYear)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(3)->Arg(10);
BENCHMARK(BM_SqlFloor_NutritionOfEveryRecipe)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(3)->Arg(10);
BENCHMARK(BM_NutritionOfEveryRecipe)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(3)->Arg(10);

} // namespace
} // namespace pantrio

BENCHMARK_MAIN();
