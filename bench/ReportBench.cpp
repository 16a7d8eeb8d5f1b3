// Printing on the large kitchen: filling the work tables of a 1,000-recipe report with food cost and
// of the whole 20,000-recipe table of contents (and at three times that), each beside the plain SQL that
// copies and costs the same rows (the SQL floor); then laying the reports out and painting their pages.

#include "LargeKitchen.h"
#include "costing/BatchCostFunction.h"
#include "records/RecordTable.h"
#include "reports/RecipeReports.h"
#include "reports/ReportPainter.h"
#include "rtf/FormattedTextReader.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace pantrio {
namespace {

RecipeReports::Selection thousandRecipes() {
    RecipeReports::Selection selection;
    selection.filterStatement = RecordTable::of(RecordKind::Recipe).baseQuery() + " AND ID_Recipe <= 1000";
    selection.order = RecipeReports::Order::Chapter;
    return selection;
}

RecipeReports::Selection everyRecipe() {
    RecipeReports::Selection selection;
    selection.filterStatement = RecordTable::of(RecordKind::Recipe).baseQuery();
    return selection;
}

// The same copy in plain SQL, with one grouped query that costs the copied recipes.
void BM_SqlFloor_PrintRecipes(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen());
    BatchCostFunction::registerOn(db);
    for (auto _ : state) {
        Transaction change(db);
        db.exec("DELETE FROM RecipePrint");
        db.exec(
            "INSERT INTO RecipePrint SELECT *, NULL, NULL, NULL FROM Recipe WHERE ID_Recipe <= 1000 ORDER BY "
            "Chapter, Name");
        Statement costs = db.prepare(
            "SELECT RecipePrint.ID_Recipe, batch_cost(Inventory.ID_Inventory, FoodCost.Sort, "
            "FoodCost.ID_FoodCost, "
            "FoodCost.Quantity, Inventory.Price, LineUnit.Multiple, PriceUnit.Multiple) "
            "FROM RecipePrint LEFT JOIN FoodCost ON FoodCost.Recipe_ID = RecipePrint.ID_Recipe "
            "LEFT JOIN Inventory ON FoodCost.Inventory_ID = Inventory.ID_Inventory "
            "LEFT JOIN Conversion AS LineUnit ON FoodCost.Conversion_ID = LineUnit.ID_Conversion "
            "LEFT JOIN Conversion AS PriceUnit ON Inventory.Conversion_ID = PriceUnit.ID_Conversion "
            "GROUP BY RecipePrint.ID_Recipe");
        double sum = 0;
        while (costs.step())
            sum += costs.real(1);
        change.commit();
        benchmark::DoNotOptimize(sum);
    }
}

void BM_PrintRecipes_Fill(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            RecipeReports::fillRecipes(db, thousandRecipes(), RecipeReports::FoodCost::WithIngredients));
}

void BM_PrintRecipes_LayOut(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen());
    const PrintJob job =
        RecipeReports::fillRecipes(db, thousandRecipes(), RecipeReports::FoodCost::WithIngredients);
    qsizetype pages = 0;
    for (auto _ : state)
        pages = job.layOut(db)->pages.size();
    state.counters["pages"] = double(pages);
}

void BM_SqlFloor_Contents(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen(int(state.range(0))));
    for (auto _ : state) {
        Transaction change(db);
        db.exec("DELETE FROM RecipePrint");
        db.exec("INSERT INTO RecipePrint SELECT *, NULL, NULL, NULL FROM Recipe ORDER BY Name");
        change.commit();
        Statement rows = db.prepare("SELECT Name, Chapter FROM RecipePrint ORDER BY rowid");
        qint64 sum = 0;
        while (rows.step())
            sum += rows.text(0).size();
        benchmark::DoNotOptimize(sum);
    }
}

void BM_Contents_FillAndLayOut(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen(int(state.range(0))));
    qsizetype pages = 0;
    for (auto _ : state)
        pages = RecipeReports::fillContents(db, everyRecipe()).layOut(db)->pages.size();
    state.counters["pages"] = double(pages);
}

// What the preview needs before it shows: the first page painted.
void BM_PaintFirstPage(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen());
    const PageModel model =
        *RecipeReports::fillRecipes(db, thousandRecipes(), RecipeReports::FoodCost::WithIngredients)
             .layOut(db);
    QImage page(850, 1100, QImage::Format_RGB32);
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.scale(page.width() / model.pageSize.width(), page.width() / model.pageSize.width());
        ReportPainter::paint(painter, model, 0);
    }
}

// Every page of the 1,000-recipe report written as PDF.
void BM_WritePdf_1000Recipes(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen());
    const PageModel model =
        *RecipeReports::fillRecipes(db, thousandRecipes(), RecipeReports::FoodCost::WithIngredients)
             .layOut(db);
    QTemporaryDir dir;
    for (auto _ : state)
        ReportPainter::writePdf(model, dir.filePath("recipes.pdf"));
    state.counters["pages"] = double(model.pages.size());
}

// The same report laid out straight into its file, as an export without a preview writes it: laid
// out twice (once to count the pages), never held whole.
void BM_WritePdfStraight_1000Recipes(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen());
    const PrintJob job =
        RecipeReports::fillRecipes(db, thousandRecipes(), RecipeReports::FoodCost::WithIngredients);
    QTemporaryDir dir;
    for (auto _ : state)
        job.writePdf(db, dir.filePath("recipes.pdf"));
}

BENCHMARK(BM_SqlFloor_PrintRecipes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintRecipes_Fill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintRecipes_LayOut)->Unit(benchmark::kMillisecond);
// The whole table of contents at 1x and 3x the large kitchen: its cost should grow as the kitchen.
BENCHMARK(BM_SqlFloor_Contents)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(3);
BENCHMARK(BM_Contents_FillAndLayOut)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(3);
BENCHMARK(BM_PaintFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePdf_1000Recipes)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WritePdfStraight_1000Recipes)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace pantrio

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    pantrio::FormattedTextReader::install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
