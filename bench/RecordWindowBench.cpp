// Opening the Recipe and Inventory windows on the large kitchen: record set, tree, sort order list,
// pick lists and first record, beside the plain query that reads the rows the index shows (the SQL
// floor). Then the other windows and dialogs that list the whole kitchen, the data view and its
// deletes, and moving through recipes that carry large photos.

#include "LargeKitchen.h"
#include "app/AppContext.h"
#include "app/DataPaths.h"
#include "app/ProgramDirectory.h"
#include "app/Prompter.h"
#include "app/WindowManager.h"
#include "format/FormattedText.h"
#include "framework/CommonDialogs.h"
#include "framework/PickRecordDialog.h"
#include "framework/ProcessLauncher.h"
#include "lists/RecordListWindow.h"
#include "notes/TipBook.h"
#include "records/DataView.h"
#include "records/RecordRows.h"
#include "records/RecordTable.h"
#include "rtf/FormattedTextReader.h"
#include "shell/DataViewWindow.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "windows/inventory/InventoryWindow.h"
#include "windows/inventory/PrimaryPriceDialog.h"
#include "windows/menu/MenuDetailWindow.h"
#include "windows/menu/MenuWindow.h"
#include "windows/recipe/RecipeWindow.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QTreeView>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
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

// The data view opening on its first tab: all 20,000 recipes in five columns.
void BM_SqlFloor_DataViewRecipes(benchmark::State& state) {
    Database db = Database::open(program().state.kitchenPath);
    for (auto _ : state) {
        Statement rows = db.prepare("SELECT ID_Recipe, Name, Date, Source, Chapter, Ingredient FROM Recipe");
        QList<QStringList> cells;
        while (rows.step())
            cells << QStringList{rows.text(1), rows.text(2), rows.text(3), rows.text(4),
                                 FormattedText::words(rows.text(5))};
        benchmark::DoNotOptimize(cells.size());
    }
}

void BM_OpenDataView(benchmark::State& state) {
    LargeContext large;
    for (auto _ : state) {
        DataViewWindow window(large.context);
        benchmark::DoNotOptimize(&window);
    }
}

// Deleting 1,000 recipes picked in the data view, in one transaction, on a fresh copy of the kitchen
// each time; beside the same deletes as one plain statement.
template <class Delete> void deleteThousandRecipes(benchmark::State& state, Delete remove) {
    QTemporaryDir dir;
    const QString copy = dir.filePath("Pantrio.mdb");
    QList<qint64> keys;
    for (qint64 key = 1; key <= 1000; ++key)
        keys << key * 20;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(copy);
        QFile::copy(program().state.kitchenPath, copy);
        Database db = Database::open(copy);
        state.ResumeTiming();
        remove(db, keys);
    }
}

void BM_SqlFloor_DeleteThousandRecipes(benchmark::State& state) {
    deleteThousandRecipes(state, [](Database& db, const QList<qint64>&) {
        db.exec("DELETE FROM Recipe WHERE ID_Recipe % 20 = 0 AND ID_Recipe <= 20000");
    });
}

void BM_DataViewDeleteThousandRecipes(benchmark::State& state) {
    deleteThousandRecipes(state, [](Database& db, const QList<qint64>& keys) {
        DataView::deleteRows(db, RecordKind::Recipe, keys, QString());
    });
}

// Moving through 20 recipes that each carry a 12-megapixel photo, thumbnails shown. Argument 1: every
// photo is new to the window (its file was just written), so each move decodes one at the
// thumbnail's size; 0: the photos were seen before.
void BM_MoveThroughRecipesWithPhotos(benchmark::State& state) {
    LargeContext large;
    QImage photo(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x)
            line[x] = qRgb(x % 256, y % 256, (x * y) % 256);
    }
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "JPEG", 90);
    }
    const auto placePhotos = [&] {
        for (qint64 key = 1; key <= 20; ++key) {
            QFile file(large.state.dataPath + QStringLiteral("Rec%1_photo.jpg").arg(key));
            file.open(QIODevice::WriteOnly);
            file.write(jpeg);
        }
    };
    placePhotos();
    {
        Database db = Database::open(large.state.kitchenPath);
        db.exec("UPDATE Recipe SET Picture = 'Rec' || ID_Recipe || '_photo.jpg' WHERE ID_Recipe <= 20");
    }
    RecipeWindow window(large.context);
    window.findChild<QCheckBox*>("chkShowThumb")->setChecked(true);
    const bool fresh = state.range(0) == 1;
    for (qint64 key = 1; key <= 20; ++key)
        window.findRecord(key);
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            QThread::msleep(5); // a new modification time for every file
            placePhotos();
            state.ResumeTiming();
        }
        for (qint64 key = 1; key <= 20; ++key)
            window.findRecord(key);
    }
    state.counters["per move"] = benchmark::Counter(
        20 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Database db = Database::open(large.state.kitchenPath);
    db.exec("UPDATE Recipe SET Picture = NULL WHERE ID_Recipe <= 20");
}

// What each move would cost if the whole photo were decoded.
void BM_DecodeWholePhoto(benchmark::State& state) {
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    QTemporaryDir dir;
    const QString path = dir.filePath("photo.jpg");
    photo.save(path, "JPEG", 90);
    for (auto _ : state)
        benchmark::DoNotOptimize(QImage(path).width());
}

// The argument is the scale of the kitchen: 1, 3 and 10 times the large kitchen.
BENCHMARK(BM_SqlFloor_RecipeIndex)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(3)->Arg(10);
BENCHMARK(BM_OpenRecipeWindow)->Unit(benchmark::kMillisecond)->Iterations(10)->Arg(1)->Arg(3)->Arg(10);
BENCHMARK(BM_SqlFloor_InventoryIndex)->Unit(benchmark::kMillisecond)->Arg(1);
BENCHMARK(BM_OpenInventoryWindow)->Unit(benchmark::kMillisecond)->Iterations(10)->Arg(1)->Arg(3)->Arg(10);
BENCHMARK(BM_OpenMenuWindow)->Unit(benchmark::kMillisecond)->Iterations(10)->Arg(1)->Arg(3)->Arg(10);
BENCHMARK(BM_RecipeListSearch)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_MenuDetailFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAddRecipeDialog)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenPrimaryPriceDialog)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SqlFloor_DataViewRecipes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDataView)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SqlFloor_DeleteThousandRecipes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DataViewDeleteThousandRecipes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MoveThroughRecipesWithPhotos)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(1)->Arg(0);
BENCHMARK(BM_DecodeWholePhoto)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace pantrio

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pantrio::FormattedTextReader::install();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
