// Recalculating the items priced from recipes and costing every recipe for the export on the large
// kitchen, each beside one aggregate query that costs the same recipes (the SQL floor), and the impact
// of a price list with its report. The argument is the scale of the kitchen: 1, 3 and 10 times the
// large kitchen show how each cost grows.

#include "LargeKitchen.h"
#include "costing/CostExport.h"
#include "costing/CostSpreadsheet.h"
#include "costing/KitchenCheck.h"
#include "costing/MenuCostExport.h"
#include "costing/MenuCosting.h"
#include "costing/PriceChangeImpact.h"
#include "costing/PriceListFile.h"
#include "costing/PriceListImport.h"
#include "costing/RecipeCosting.h"
#include "costing/RecipePricedItems.h"
#include "format/DateText.h"
#include "reports/PriceImpactReport.h"
#include "reports/ReportLayout.h"
#include "store/Database.h"
#include "store/OptionsRecord.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextStream>
#include <benchmark/benchmark.h>

namespace pantrio {
namespace {

void BM_SqlFloor_RecipePricedItemCosts(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen(int(state.range(0))));
    for (auto _ : state) {
        Statement rows =
            db.prepare("SELECT Item.ID_Inventory, SUM(FoodCost.Quantity * (Line.Price / (LineUnit.Multiple / "
                       "PriceUnit.Multiple))) / Recipe.YieldQuantity "
                       "FROM Inventory AS Item JOIN Recipe ON Item.recipecost = Recipe.ID_Recipe "
                       "JOIN FoodCost ON FoodCost.Recipe_ID = Recipe.ID_Recipe "
                       "JOIN Inventory AS Line ON FoodCost.Inventory_ID = Line.ID_Inventory "
                       "LEFT JOIN Conversion AS LineUnit ON FoodCost.Conversion_ID = LineUnit.ID_Conversion "
                       "LEFT JOIN Conversion AS PriceUnit ON Line.Conversion_ID = PriceUnit.ID_Conversion "
                       "GROUP BY Item.ID_Inventory ORDER BY Item.ID_Inventory");
        double sum = 0;
        while (rows.step())
            sum += rows.real(1);
        benchmark::DoNotOptimize(sum);
    }
}

// The recalculation's floor: one UPDATE setting every recipe-priced item to its recipe's cost per yield
// unit, rolled back. It knows neither the order in which items priced from each other must go nor the
// rules of a cost beyond counting, so it is a floor.
void BM_SqlFloor_RecalculateAll(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen(int(state.range(0))));
    for (auto _ : state) {
        Transaction tryOut(db);
        db.exec("UPDATE Inventory SET Price = (SELECT round(SUM(FoodCost.Quantity * (Line.Price / "
                "(LineUnit.Multiple / PriceUnit.Multiple))) / Recipe.YieldQuantity, 2) "
                "FROM Recipe JOIN FoodCost ON FoodCost.Recipe_ID = Recipe.ID_Recipe "
                "JOIN Inventory AS Line ON FoodCost.Inventory_ID = Line.ID_Inventory "
                "LEFT JOIN Conversion AS LineUnit ON FoodCost.Conversion_ID = LineUnit.ID_Conversion "
                "LEFT JOIN Conversion AS PriceUnit ON Line.Conversion_ID = PriceUnit.ID_Conversion "
                "WHERE Recipe.ID_Recipe = Inventory.recipecost) "
                "WHERE recipecost IS NOT NULL AND recipecost <> 0");
    }
}

// Rolled back each time, as its floor.
void BM_RecalculateAll(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen(int(state.range(0))));
    for (auto _ : state) {
        Transaction tryOut(db);
        RecipePricedItems::recalculateAll(db);
    }
}

void BM_SqlFloor_EveryRecipeCost(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen(int(state.range(0))));
    for (auto _ : state) {
        Statement rows = db.prepare(
            "SELECT Recipe.ID_Recipe, Recipe.Name, Recipe.YieldQuantity, SUM(FoodCost.Quantity * "
            "(Inventory.Price / "
            "(LineUnit.Multiple / PriceUnit.Multiple))) "
            "FROM Recipe LEFT JOIN FoodCost ON FoodCost.Recipe_ID = Recipe.ID_Recipe "
            "LEFT JOIN Inventory ON FoodCost.Inventory_ID = Inventory.ID_Inventory "
            "LEFT JOIN Conversion AS LineUnit ON FoodCost.Conversion_ID = LineUnit.ID_Conversion "
            "LEFT JOIN Conversion AS PriceUnit ON Inventory.Conversion_ID = PriceUnit.ID_Conversion "
            "GROUP BY Recipe.ID_Recipe ORDER BY Recipe.Name");
        double sum = 0;
        while (rows.step())
            sum += rows.real(3) + rows.text(1).size();
        benchmark::DoNotOptimize(sum);
    }
}

// The same aggregate, reading also what the export writes of each recipe and the order of its lines
// (the floor for the export's own work).
void BM_SqlFloor_EveryRecipeCostAndItsColumns(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen(int(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(everyRecipeCostAsTheExportReadsIt(db));
    }
}

// Written to a file as the command line writes it.
void BM_CostExport_Csv(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen(int(state.range(0))));
    QTemporaryFile file;
    file.open();
    for (auto _ : state) {
        file.seek(0);
        benchmark::DoNotOptimize(CostExport::write(db, file, CostExport::Format::Csv));
        file.flush();
    }
}

// The same rows as a spreadsheet file.
void BM_CostSpreadsheet(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen(int(state.range(0))));
    QTemporaryDir dir;
    for (auto _ : state)
        CostSpreadsheet::write(db, dir.filePath("costs.xlsx"));
}

// The kitchen check, every finding but old prices, beside the SQL floor of costing every recipe: the
// check reads every line once as that does.
void BM_KitchenCheck(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(KitchenCheck::run(db).size());
}

// 500 items of a price list, 10% dearer: the items that are priced by hand and have a unit.
QList<PriceChange> fiveHundredChanges(Database& db) {
    Statement items =
        db.prepare("SELECT ID_Inventory, Price, Conversion_ID FROM Inventory WHERE (recipecost IS NULL "
                   "OR recipecost = 0) AND Price IS NOT NULL AND Conversion_ID IS NOT NULL "
                   "ORDER BY ID_Inventory LIMIT 500");
    QList<PriceChange> changes;
    while (items.step())
        changes.append({items.integer(0), items.real(1) * 1.1, items.integer(2)});
    return changes;
}

// The impact preview of a 500-row price list: the change made in a transaction, every recipe costed
// before and after, the menus holding the recipes that moved, all rolled back. Its floor: the same 500
// updates and the aggregate that costs every recipe, run before and after, rolled back.
void BM_SqlFloor_PriceListImpact(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen(int(state.range(0))));
    const QList<PriceChange> changes = fiveHundredChanges(db);
    const auto costEveryRecipe = [&db] {
        Statement rows = db.prepare(
            "SELECT Recipe.ID_Recipe, SUM(FoodCost.Quantity * (Inventory.Price / (LineUnit.Multiple / "
            "PriceUnit.Multiple))) FROM Recipe LEFT JOIN FoodCost ON FoodCost.Recipe_ID = Recipe.ID_Recipe "
            "LEFT JOIN Inventory ON FoodCost.Inventory_ID = Inventory.ID_Inventory "
            "LEFT JOIN Conversion AS LineUnit ON FoodCost.Conversion_ID = LineUnit.ID_Conversion "
            "LEFT JOIN Conversion AS PriceUnit ON Inventory.Conversion_ID = PriceUnit.ID_Conversion "
            "GROUP BY Recipe.ID_Recipe");
        double sum = 0;
        while (rows.step())
            sum += rows.real(1);
        return sum;
    };
    for (auto _ : state) {
        Transaction tryOut(db);
        benchmark::DoNotOptimize(costEveryRecipe());
        Statement setPrice =
            db.prepare("UPDATE Inventory SET Price = ?, Conversion_ID = ? WHERE ID_Inventory = ?");
        for (const PriceChange& c : changes) {
            setPrice.reset();
            setPrice.bindAll({c.price, c.unitKey, c.itemKey}).execute();
        }
        benchmark::DoNotOptimize(costEveryRecipe());
    }
}

void BM_PriceListImpact(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen(int(state.range(0))));
    const QList<PriceChange> changes = fiveHundredChanges(db);
    for (auto _ : state)
        benchmark::DoNotOptimize(PriceChangeImpact::of(db, changes).recipes.size());
}

// The impact of those 500 prices laid out on paper, as its Print and Export PDF do.
void BM_PriceImpactReport(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen(int(state.range(0))));
    const PriceImpact impact = PriceChangeImpact::of(db, fiveHundredChanges(db));
    state.counters["recipes"] = double(impact.recipes.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(ReportLayout::layOut(PriceImpactReport::definition(impact, "A price list"),
                                                      PriceImpactReport::rows(impact))
                                     ->pages.size());
}

// Applying a 5,000-row list, rolled back each time, beside its floor (applyPriceRowsInPlainSql).
void BM_SqlFloor_ApplyPriceList(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen(int(state.range(0))));
    const QList<PriceListRow> rows = fiveThousandPriceRows(db);
    state.counters["rows"] = double(rows.size());
    for (auto _ : state) {
        Transaction tryOut(db);
        applyPriceRowsInPlainSql(db, rows);
    }
}

// The same 5,000 rows as a purveyor's file names them (stock number, name, unit, price), held against
// the kitchen.
PriceListTable fiveThousandRowList(Database& db) {
    const auto quoted = [](QString field) {
        return u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
    };
    QByteArray csv = "SKU,Name,Unit,Price\n";
    Statement items = db.prepare("SELECT StockNo, Inventory.Name, Conversion.Unit, Price FROM Inventory "
                                 "JOIN Conversion ON Conversion.ID_Conversion = Inventory.Conversion_ID "
                                 "WHERE (recipecost IS NULL OR recipecost = 0) AND Price IS NOT NULL "
                                 "ORDER BY ID_Inventory LIMIT 5000");
    while (items.step())
        // Priced as lists price, in cents.
        csv += (QStringList{quoted(items.text(0)), quoted(items.text(1)), quoted(items.text(2)),
                            QString::number(items.real(3) * 1.1, 'f', 2)}
                    .join(u',') +
                u'\n')
                   .toUtf8();
    return PriceListFile::read(csv);
}

// Its floor: the same matching done in SQL. The rows go into a table by one prepared statement, and one
// query finds each row's item (the purveyor's stock number first, then the name, either in any case),
// its stored price and unit, the unit the row names among the item's own, and the row's price as a
// number; the matched rows are read out as the preview reads them.
void BM_SqlFloor_PreviewPriceList(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen(int(state.range(0))));
    const PriceListTable table = fiveThousandRowList(db);
    db.exec("CREATE TEMP TABLE ListRow (Line INTEGER PRIMARY KEY, StockNo TEXT, Name TEXT, Unit TEXT, "
            "Price TEXT)");
    for (auto _ : state) {
        Transaction held(db);
        db.exec("DELETE FROM ListRow");
        Statement insert = db.prepare("INSERT INTO ListRow VALUES (?, ?, ?, ?, ?)");
        // The rows as the preview takes them, read from the list's text.
        table.forEachRow([&](const QStringList& row, int line) {
            insert.reset();
            insert.bindAll({line, row.value(0), row.value(1), row.value(2), row.value(3)}).execute();
        });
        Statement matched = db.prepare(
            "WITH Ours AS MATERIALIZED (SELECT ID_Inventory, StockNo FROM Inventory WHERE Purveyor_ID = 1) "
            "SELECT ListRow.Line, Item.ID_Inventory, Item.Name, Item.Price, Item.PriceDate, OldUnit.Unit, "
            "NewUnit.ID_Conversion, NewUnit.Unit, CAST(ListRow.Price AS REAL) FROM ListRow "
            "LEFT JOIN Ours ON Ours.StockNo = ListRow.StockNo COLLATE NOCASE "
            "LEFT JOIN Inventory AS ByName ON Ours.ID_Inventory IS NULL "
            "AND ByName.Name = ListRow.Name COLLATE NOCASE "
            "LEFT JOIN Inventory AS Item ON Item.ID_Inventory = coalesce(Ours.ID_Inventory, "
            "ByName.ID_Inventory) "
            "LEFT JOIN Conversion AS OldUnit ON OldUnit.ID_Conversion = Item.Conversion_ID "
            "LEFT JOIN Conversion AS NewUnit ON NewUnit.ConversionItem_ID = Item.ConversionItem_ID "
            "AND NewUnit.Unit = ListRow.Unit COLLATE NOCASE");
        QList<PriceListRow> rows;
        rows.reserve(table.rowCount());
        while (matched.step()) {
            PriceListRow row;
            row.line = int(matched.integer(0));
            row.itemKey = matched.optionalInteger(1);
            row.itemName = matched.text(2);
            row.oldPrice = matched.optionalReal(3);
            row.date = DateText::fromStored(matched.text(4));
            row.oldUnit = matched.text(5);
            row.newUnitKey = matched.optionalInteger(6);
            row.newUnit = matched.text(7);
            row.newPrice = matched.optionalReal(8);
            rows.append(std::move(row));
        }
        benchmark::DoNotOptimize(rows.size());
    }
}

void BM_PreviewPriceList(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen(int(state.range(0))));
    const PriceListTable table = fiveThousandRowList(db);
    PriceListColumns columns;
    columns.stockNumber = 0;
    columns.name = 1;
    columns.unit = 2;
    columns.price = 3;
    state.counters["rows"] = double(table.rowCount());
    for (auto _ : state)
        benchmark::DoNotOptimize(PriceListImport::preview(db, 1, table, columns, QDate(2026, 12, 14)).size());
}

void BM_ApplyPriceList(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen(int(state.range(0))));
    const QList<PriceListRow> rows = fiveThousandPriceRows(db);
    QTemporaryDir dir;
    OptionsRecord options(defaultOptionsIn(dir.path()));
    state.counters["rows"] = double(rows.size());
    for (auto _ : state) {
        Transaction tryOut(db);
        benchmark::DoNotOptimize(PriceListImport::apply(db, options, 1, rows, true));
    }
}

// What the Costing tab reads and computes each time a recipe is shown (10 lines).
void BM_CostingOfOneRecipe(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen());
    qint64 key = 1;
    for (auto _ : state) {
        const QList<CostedLine> lines = RecipeLines::of(db, key);
        const RecipeYield yield = RecipeLines::yieldOf(db, key);
        benchmark::DoNotOptimize(
            RecipeCosting::summarize(lines, {yield.quantity, yield.unit, 10.0, 25.0}).batchTotal);
        key = key % 20000 + 1;
    }
}

// A menu of 40 dishes, made once in the large kitchen; returns its key.
qint64 fortyDishMenu(Database& db) {
    db.exec("INSERT INTO Menu (Name) VALUES ('Forty dishes')");
    const qint64 menu = db.lastInsertId();
    Statement line = db.prepare("INSERT INTO MenuCompile (Menu_ID, Recipe_ID) VALUES (?, ?)");
    for (qint64 recipe = 1; recipe <= 40; ++recipe) {
        line.reset();
        line.bindAll({menu, recipe * 97}).execute();
    }
    return menu;
}

void BM_SqlFloor_MenuCosting(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen());
    const qint64 menu = fortyDishMenu(db);
    for (auto _ : state) {
        Statement rows = db.prepare(
            "SELECT MenuCompile.ID_MenuCompile, Recipe.Name, Recipe.YieldQuantity, "
            "SUM(FoodCost.Quantity * (Inventory.Price / (LineUnit.Multiple / PriceUnit.Multiple))) "
            "FROM MenuCompile JOIN Recipe ON Recipe.ID_Recipe = MenuCompile.Recipe_ID "
            "LEFT JOIN FoodCost ON FoodCost.Recipe_ID = Recipe.ID_Recipe "
            "LEFT JOIN Inventory ON FoodCost.Inventory_ID = Inventory.ID_Inventory "
            "LEFT JOIN Conversion AS LineUnit ON FoodCost.Conversion_ID = LineUnit.ID_Conversion "
            "LEFT JOIN Conversion AS PriceUnit ON Inventory.Conversion_ID = PriceUnit.ID_Conversion "
            "WHERE MenuCompile.Menu_ID = ? GROUP BY MenuCompile.ID_MenuCompile ORDER BY Recipe.SortNumber, "
            "Recipe.Name");
        rows.bind(1, menu);
        double sum = 0;
        while (rows.step())
            sum += rows.real(3);
        benchmark::DoNotOptimize(sum);
    }
}

// The costing of every menu (500 of 12 dishes at 1x) as one query: each line's recipe costed from its
// lines and its lines without a true cost counted, the line's first portion row, with what the export
// writes of menu, line and recipe; the figures of each line and the totals of each menu worked out
// while reading. The floor of `menu-cost`.
void BM_SqlFloor_MenuCostExport(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen(int(state.range(0))));
    for (auto _ : state) {
        Statement rows = db.prepare(
            "SELECT Menu.ID_Menu, Menu.Name, Menu.SalesPrice, MenuCompile.ID_MenuCompile, Recipe.ID_Recipe, "
            "Recipe.Name, Recipe.YieldUnit, Recipe.YieldQuantity, Recipe.SalesPrice, "
            "MenuDetail.Carteportion, "
            "MenuDetail.Banquetportion, "
            "SUM(FoodCost.Quantity * (Inventory.Price / (LineUnit.Multiple / PriceUnit.Multiple))), "
            "SUM(CASE WHEN Inventory.Price IS NULL THEN 1 WHEN PriceUnit.ID_Conversion IS NULL "
            "OR LineUnit.ID_Conversion IS NULL THEN 65536 END) "
            "FROM Menu JOIN MenuCompile ON MenuCompile.Menu_ID = Menu.ID_Menu "
            "JOIN Recipe ON Recipe.ID_Recipe = MenuCompile.Recipe_ID "
            "LEFT JOIN MenuDetail ON MenuDetail.ID_MenuDetail = (SELECT min(ID_MenuDetail) FROM MenuDetail "
            "WHERE MenuDetail.MenuCompile_ID = MenuCompile.ID_MenuCompile) "
            "LEFT JOIN FoodCost ON FoodCost.Recipe_ID = Recipe.ID_Recipe "
            "LEFT JOIN Inventory ON FoodCost.Inventory_ID = Inventory.ID_Inventory "
            "LEFT JOIN Conversion AS LineUnit ON FoodCost.Conversion_ID = LineUnit.ID_Conversion "
            "LEFT JOIN Conversion AS PriceUnit ON Inventory.Conversion_ID = PriceUnit.ID_Conversion "
            "GROUP BY MenuCompile.ID_MenuCompile "
            "ORDER BY Menu.Name, Menu.ID_Menu, Recipe.SortNumber, Recipe.Name, MenuCompile.ID_MenuCompile");
        qint64 menu = -1;
        double sum = 0, menuShares = 0, menuCosts = 0, menuPrices = 0, banquet = 0;
        while (rows.step()) {
            if (rows.integer(0) != menu) {
                sum += menuShares + menuCosts / std::max(menuPrices, 1.0) + banquet / rows.real(2) +
                       rows.text(1).size();
                menu = rows.integer(0);
                menuShares = menuCosts = menuPrices = banquet = 0;
            }
            const double unitCost = rows.real(11) / rows.real(7);
            const double carteCost = rows.real(9) * unitCost;
            const double price = rows.real(9) * rows.real(8);
            menuShares += price != 0 ? carteCost / price : 0;
            menuCosts += carteCost;
            menuPrices += price;
            banquet += rows.real(10) * unitCost;
            sum += rows.integer(3) + rows.integer(4) + rows.text(5).size() + rows.text(6).size() +
                   rows.integer(12);
        }
        benchmark::DoNotOptimize(sum);
    }
}

// `menu-cost --format json` written to a file.
void BM_MenuCostExport(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen(int(state.range(0))));
    QTemporaryFile file;
    file.open();
    for (auto _ : state) {
        file.seek(0);
        benchmark::DoNotOptimize(MenuCostExport::write(db, file, CostExport::Format::Json, {}));
        file.flush();
    }
}

// Both tabs of the menu detail costing of a 40-dish menu.
void BM_MenuCosting(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen());
    const qint64 menu = fortyDishMenu(db);
    for (auto _ : state) {
        const QList<MenuLine> lines = menuLinesOf(db, menu);
        benchmark::DoNotOptimize(MenuCosting::carte(lines).averageFoodCost);
        benchmark::DoNotOptimize(MenuCosting::banquet(lines, 40.0).total);
    }
}

BENCHMARK(BM_SqlFloor_MenuCostExport)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(3)->Arg(10);
BENCHMARK(BM_MenuCostExport)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(3)->Arg(10);
BENCHMARK(BM_SqlFloor_MenuCosting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuCosting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostingOfOneRecipe)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqlFloor_EveryRecipeCost)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(3)->Arg(10);
BENCHMARK(BM_SqlFloor_EveryRecipeCostAndItsColumns)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(3)->Arg(10);
BENCHMARK(BM_CostExport_Csv)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(3)->Arg(10);
BENCHMARK(BM_CostSpreadsheet)->Unit(benchmark::kMillisecond)->Arg(1);
BENCHMARK(BM_SqlFloor_PriceListImpact)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(3);
BENCHMARK(BM_PriceListImpact)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(3);
BENCHMARK(BM_PriceImpactReport)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(3);
BENCHMARK(BM_SqlFloor_PreviewPriceList)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(10);
BENCHMARK(BM_PreviewPriceList)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(10);
BENCHMARK(BM_SqlFloor_ApplyPriceList)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(10);
BENCHMARK(BM_ApplyPriceList)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(10);
BENCHMARK(BM_KitchenCheck)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(3)->Arg(10);
BENCHMARK(BM_SqlFloor_RecipePricedItemCosts)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(3)->Arg(10);
BENCHMARK(BM_SqlFloor_RecalculateAll)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(3)->Arg(10);
BENCHMARK(BM_RecalculateAll)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(3)->Arg(10);

} // namespace
} // namespace pantrio

int main(int argc, char** argv) {
    // The impact's report measures its text.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
