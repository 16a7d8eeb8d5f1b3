// Opening the Recipe and Inventory windows on the large kitchen: record set, tree, sort order list,
// pick lists and first record, beside the plain query that reads the rows the index shows (the SQL
// floor).

#include "LargeKitchen.h"
#include "app/AppContext.h"
#include "app/DataPaths.h"
#include "app/ProgramDirectory.h"
#include "app/WindowManager.h"
#include "framework/CommonDialogs.h"
#include "framework/PickRecordDialog.h"
#include "framework/ProcessLauncher.h"
#include "framework/Prompter.h"
#include "lists/RecordListWindow.h"
#include "notes/TipBook.h"
#include "records/RecordRows.h"
#include "records/RecordTable.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "windows/inventory/InventoryWindow.h"
#include "windows/inventory/PrimaryPriceDialog.h"
#include "windows/menu/MenuDetailWindow.h"
#include "windows/menu/MenuWindow.h"
#include "windows/recipe/RecipeWindow.h"
#include <QLineEdit>
#include <QTreeView>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace pantrio {
namespace {

// Nothing may stop the measurement to ask the user.
class SilentPrompter : public Prompter {
public:
    Button ask(const Message& message) override { return message.defaultButton; }
};

struct LargeProgram {
    explicit LargeProgram(int scale) {
        createProgramDirectory(dir.path());
        state = ProgramState::forProgramDir(dir.path());
        DataPaths::locate(state);
        QFile::remove(state.kitchenPath);
        Database db = Database::create(state.kitchenPath);
        Schema::createKitchen(db);
        generateLargeKitchen(db, LargeKitchenSize::times(scale));
        TipBook(state.kitchenPath).setAllHidden(true);
    }
    QTemporaryDir dir;
    ProgramState state;
};

// One program directory per scale of the large kitchen.
LargeProgram& program(int scale = 1) {
    static std::map<int, std::unique_ptr<LargeProgram>> programs;
    std::unique_ptr<LargeProgram>& shared = programs[scale];
    if (!shared)
        shared = std::make_unique<LargeProgram>(scale);
    return *shared;
}

// What a window is handed, on the large kitchen of that scale, with nothing that stops to ask.
struct LargeContext {
    explicit LargeContext(int scale = 1)
        : state(program(scale).state) {}
    SilentPrompter prompter;
    QtCommonDialogs dialogs;
    QtProcessLauncher launcher;
    WindowManager windows;
    ProgramState state;
    AppContext context{state, prompter, dialogs, launcher, windows};
};

void sqlFloor(benchmark::State& state, const QString& sql) {
    Database db = Database::open(program(int(state.range(0))).state.kitchenPath);
    for (auto _ : state) {
        Statement rows = db.prepare(sql);
        qint64 sum = 0;
        while (rows.step())
            sum += rows.integer(0) + rows.text(1).size();
        benchmark::DoNotOptimize(sum);
    }
}

void BM_SqlFloor_RecipeIndex(benchmark::State& state) {
    sqlFloor(state, "SELECT ID_Recipe, Name FROM Recipe ORDER BY Name");
}

void BM_SqlFloor_InventoryIndex(benchmark::State& state) {
    sqlFloor(state, "SELECT ID_Inventory, Name FROM Inventory ORDER BY Name");
}

template <class Window> void openWindow(benchmark::State& state) {
    LargeContext large(int(state.range(0))); // generated before the clock starts
    for (auto _ : state) {
        auto* window = new Window(large.context);
        benchmark::DoNotOptimize(window->recordCount());
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    }
}

void BM_OpenRecipeWindow(benchmark::State& state) {
    openWindow<RecipeWindow>(state);
}

void BM_OpenInventoryWindow(benchmark::State& state) {
    openWindow<InventoryWindow>(state);
}

void BM_OpenMenuWindow(benchmark::State& state) {
    openWindow<MenuWindow>(state);
}

// The menu detail of the first menu refilled, as each move of the Menu window refills it: the costing
// of every dish and the rows of the list (BM_MenuCosting is its core part, beside its SQL floor).
void BM_MenuDetailFill(benchmark::State& state) {
    LargeContext large;
    MenuWindow window(large.context);
    window.openMenuDetail();
    auto* detail = window.findChild<MenuDetailWindow*>();
    for (auto _ : state)
        detail->refreshMenuDetail();
}

// The recipe list searching every recipe whose name contains "an" and showing the rows.
void BM_RecipeListSearch(benchmark::State& state) {
    LargeContext large;
    RecipeWindow window(large.context);
    window.openList();
    auto* list = window.findChild<RecordListWindow*>();
    list->findChild<QLineEdit*>("txtFind")->setText("an");
    for (auto _ : state) {
        list->search();
        benchmark::DoNotOptimize(list->findChild<QTreeView*>()->model()->rowCount());
    }
}

// "Add Recipe" lists every recipe of the kitchen by name, searchable by any part of it.
void BM_OpenAddRecipeDialog(benchmark::State& state) {
    Database db = Database::open(program().state.kitchenPath);
    for (auto _ : state) {
        PickRecordDialog dialog(
            {"frmAddRecipe", "Add Recipe - Pantrio", "Add recipe", "Pick a recipe", "cboRecipe", {}},
            RecordRows::named(db, RecordTable::of(RecordKind::Recipe)));
        benchmark::DoNotOptimize(&dialog);
    }
}

// The primary-price dialog lists every recipe for "Use Recipe Cost" and every factor and purveyor.
void BM_OpenPrimaryPriceDialog(benchmark::State& state) {
    LargeContext large;
    Database db = Database::open(large.state.kitchenPath);
    for (auto _ : state) {
        PrimaryPriceDialog dialog(large.context, db, 1, "Item 1");
        benchmark::DoNotOptimize(&dialog);
    }
}

// The argument is the scale of the kitchen: 1, 3 and 10 times the large kitchen.
BENCHMARK(BM_SqlFloor_RecipeIndex)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(3)->Arg(10);
BENCHMARK(BM_OpenRecipeWindow)->Unit(benchmark::kMillisecond)->Iterations(10)->Arg(1)->Arg(3)->Arg(10);
BENCHMARK(BM_SqlFloor_InventoryIndex)->Unit(benchmark::kMillisecond)->Arg(1);
BENCHMARK(BM_OpenInventoryWindow)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(1);
BENCHMARK(BM_OpenMenuWindow)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(1);
BENCHMARK(BM_RecipeListSearch)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_MenuDetailFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAddRecipeDialog)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenPrimaryPriceDialog)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace pantrio

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
