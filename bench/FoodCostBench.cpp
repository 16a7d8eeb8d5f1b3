// The food cost of a year on the large kitchen: a year of daily sales for 200 dishes between two closed
// counts, worked out as the variance does, beside the SQL floor that sums the same lines' usage in one
// grouped query (one level of recipes, no yields, nothing valued), and the counts and deliveries.

#include "LargeKitchen.h"
#include "costing/FoodCostVariance.h"
#include "costing/StockCounts.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace pantrio {
namespace {

const QDate opening(2025, 12, 31), closing(2026, 12, 31);

// The large kitchen with its year: the first 200 recipes sold every day, counted at both ends, and a
// delivery of every item each week.
QString kitchenWithAYear() {
    static const QString path = [] {
        const QString file = sharedLargeKitchen(1);
        Database db = Database::open(file);
        Transaction year(db);
        Schema::addTableIfMissing(db, "Sale");
        Schema::addTableIfMissing(db, "Purchase");
        db.exec("UPDATE Inventory SET Count = 10");
        StockCounts::close(db, opening);
        Statement sale = db.prepare("INSERT INTO Sale (SaleDate, Recipe_ID, Quantity, Revenue) VALUES (?, ?, ?, ?)");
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
    return path;
}

void BM_SqlFloor_FoodCostOfAYear(benchmark::State& state) {
    Database db = Database::open(kitchenWithAYear());
    const QString from = opening.toString(Qt::ISODate), to = closing.toString(Qt::ISODate);
    for (auto _ : state) {
        double sum = 0;
        Statement usage = db.prepare(
            "SELECT FoodCost.Inventory_ID, SUM(Sold.Quantity / Recipe.YieldQuantity * FoodCost.Quantity * "
            "PriceUnit.Multiple / LineUnit.Multiple) FROM (SELECT Recipe_ID, sum(Quantity) AS Quantity, "
            "sum(Revenue) AS Revenue FROM Sale WHERE SaleDate > ? AND SaleDate <= ? GROUP BY Recipe_ID) AS Sold "
            "JOIN Recipe ON Recipe.ID_Recipe = Sold.Recipe_ID JOIN FoodCost ON FoodCost.Recipe_ID = "
            "Recipe.ID_Recipe JOIN Inventory ON Inventory.ID_Inventory = FoodCost.Inventory_ID "
            "LEFT JOIN Conversion AS LineUnit ON FoodCost.Conversion_ID = LineUnit.ID_Conversion "
            "LEFT JOIN Conversion AS PriceUnit ON Inventory.Conversion_ID = PriceUnit.ID_Conversion "
            "GROUP BY FoodCost.Inventory_ID");
        usage.bindAll({from, to});
        while (usage.step())
            sum += usage.real(1);
        for (const QString& day : {from, to}) {
            Statement counted = db.prepare(
                "SELECT Inventory_ID, sum(Quantity), sum(Quantity * Price) FROM CountLine WHERE CountDate = ? "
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
    Database db = Database::open(kitchenWithAYear());
    for (auto _ : state) {
        const FoodCostPeriod year = FoodCostVariance::of(db, opening, closing);
        benchmark::DoNotOptimize(year.items.size());
    }
}

BENCHMARK(BM_SqlFloor_FoodCostOfAYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoodCostOfAYear)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pantrio

BENCHMARK_MAIN();
