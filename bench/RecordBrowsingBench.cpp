// Opening a record window's record set and building its table of contents on the large kitchen,
// each beside the plain query that reads the same rows (the SQL floor).

#include "LargeKitchen.h"
#include "records/OrderSheet.h"
#include "records/RecordSearch.h"
#include "records/TableOfContents.h"
#include "store/Database.h"
#include "store/FilterStatement.h"
#include "store/RecordSet.h"
#include "store/Statement.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace pantrio {
namespace {

// The WHERE clause is already there, so a further condition can follow with AND. Its own test
// drops only rows whose key is null.
const QString recipeBase = QStringLiteral("SELECT * FROM Recipe WHERE ID_Recipe is not null ");

// Times one read of the whole Recipe table in the given order. orderBy is joined into the SQL as
// it stands, so it must be a valid column list, such as "Chapter, Name", and never outside input.
void sqlFloor(benchmark::State& state, const char* orderBy) {
    Database db = Database::open(sharedLargeKitchen());
    for (auto _ : state) {
        // Prepared inside the loop, so each pass pays for parsing and sorting as well as for
        // stepping through the rows.
        Statement rows =
            db.prepare(QStringLiteral("SELECT ID_Recipe, Name, Chapter FROM Recipe ORDER BY ") + orderBy);
        qint64 sum = 0;
        // Adding up the key and the length of the name forces both values to be fetched for every
        // row; a bare step() would leave out that cost.
        while (rows.step())
            sum += rows.integer(0) + rows.text(1).size();
        // Without a use of the sum the compiler could drop the work that leads to it.
        benchmark::DoNotOptimize(sum);
    }
}

void BM_SqlFloor_ByName(benchmark::State& state) {
    sqlFloor(state, "Name");
}
void BM_SqlFloor_ByChapter(benchmark::State& state) {
    sqlFloor(state, "Chapter, Name");
}

void BM_RecordSet_Open(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen());
    // One set is reopened in every pass, so its construction stays outside the timing.
    RecordSet set(db, "ID_Recipe");
    for (auto _ : state) {
        set.open(recipeBase, "Name");
        benchmark::DoNotOptimize(set.count());
    }
}

void BM_RecordSet_Filtered(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen());
    RecordSet set(db, "ID_Recipe");
    // The conditions are added once, before the loop; the timing covers only text(), the opening
    // and the count.
    FilterStatement filter(recipeBase);
    filter.addContaining("Name", "Soup");
    filter.addContaining("Chapter", "s");
    for (auto _ : state) {
        set.open(filter.text(), "Name");
        benchmark::DoNotOptimize(set.count());
    }
}

// The table of contents as a window opens it: the groups counted, and the first one read.
void tableOfContents(benchmark::State& state, const TocMode& mode) {
    Database db = Database::open(sharedLargeKitchen());
    const TableOfContents toc("Recipe", "ID_Recipe");
    for (auto _ : state) {
        const QList<TocGroup> groups = toc.groups(db, recipeBase, mode);
        // first() needs a list that isn't empty, so the kitchen must yield at least one group in
        // every mode used here. The group goes back with the same base query and mode that
        // produced it.
        benchmark::DoNotOptimize(toc.records(db, recipeBase, mode, groups.first()).size());
    }
}

void BM_TableOfContents_Letters(benchmark::State& state) {
    tableOfContents(state, TocMode::letters());
}
void BM_TableOfContents_Chapter(benchmark::State& state) {
    // The order is the one BM_SqlFloor_ByChapter sorts by, which keeps the two timings comparable.
    tableOfContents(state, TocMode::byField("Chapter, Name", "Chapter", true));
}
void BM_TableOfContents_Date(benchmark::State& state) {
    tableOfContents(state, TocMode::byDate("Date, Name", "Date"));
}

// A record list's search over every recipe: the names containing "an", with the list's columns.
void BM_SqlFloor_RecipeSearch(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen());
    for (auto _ : state) {
        // The pattern starts with a wildcard, so SQLite can't seek in an index and tests every
        // name. LIKE ignores ASCII case: "Banana" and "Antipasto" both match.
        Statement rows =
            db.prepare("SELECT ID_Recipe, Name, Chapter, Date, Restaurant, Source, Rating FROM Recipe "
                       "WHERE Name LIKE '%an%' ORDER BY Name");
        qint64 sum = 0;
        while (rows.step())
            for (int c = 1; c < 7; ++c)
                sum += rows.text(c).size();
        benchmark::DoNotOptimize(sum);
    }
}

void BM_RecordSearch(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen());
    for (auto _ : state) {
        // Takes the same field and search text as the LIKE statement of BM_SqlFloor_RecipeSearch;
        // change them together or the comparison is lost.
        const SearchResult found =
            RecordSearch::search(db, RecordListKind::of(RecordKind::Recipe), recipeBase,
                                 QStringLiteral("Name"), QStringLiteral("an"));
        benchmark::DoNotOptimize(found.rows.size());
    }
}

// A connection as every window and tool opens it, with work tables of its own, beside the bare open
// of the file and the first read of its schema.
void BM_SqlFloor_OpenConnection(benchmark::State& state) {
    // SQLite expects the file name in UTF-8. The array is a named variable because constData()
    // points into it during every pass.
    const QByteArray path = sharedLargeKitchen().toUtf8();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // SQLite puts off reading the file until the first statement, so opening alone would
        // measure almost nothing; this query makes it load the schema.
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}

// The Database is a temporary that is destroyed within the pass, so its destruction is timed too,
// as sqlite3_close is in the floor.
void BM_OpenKitchen(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Database::open(sharedLargeKitchen()));
}

// The order sheet of every item of the large kitchen: built, given covers, and saved.
const QString inventoryBase =
    QStringLiteral("SELECT *, ([Count]*[Price]) as Total FROM Inventory WHERE ID_Inventory is not null ");

void BM_SqlFloor_OrderSheet(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen());
    for (auto _ : state) {
        // Empties the table first, so that rows don't pile up from pass to pass.
        db.exec("DELETE FROM InventoryOrder");
        // The base query is wrapped as a subquery, which lets the outer SELECT name the computed
        // Total like any other column.
        db.exec("INSERT INTO InventoryOrder (ID_Inventory, Name, Purveyor_ID, Conversion_ID, Total) "
                "SELECT ID_Inventory, Name, Purveyor_ID, Conversion_ID, Total FROM (" +
                inventoryBase + ") ORDER BY Name");
    }
}

void BM_OrderSheet_Build(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen());
    for (auto _ : state)
        OrderSheet::build(db, inventoryBase, QStringLiteral("Name"));
}

void BM_OrderSheet_Covers(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen());
    // Gives par values to every third item (keys 3, 6, 9 and so on). This comes before the build
    // because the sheet is built from the Inventory rows.
    db.exec(
        "UPDATE Inventory SET ParInventory = 4, ParProduct = 15, ParPercent = 50 WHERE ID_Inventory % 3 = 0");
    OrderSheet::build(db, inventoryBase, QStringLiteral("Name"));
    // Raised before each call, so the first pass sets 41, the next 42, and no pass repeats the
    // number set before it.
    double covers = 40;
    for (auto _ : state)
        OrderSheet::setCovers(db, ++covers);
}

void BM_OrderSheet_SaveEveryLine(benchmark::State& state) {
    Database db = Database::open(sharedLargeKitchen());
    OrderSheet::build(db, inventoryBase, QStringLiteral("Name"));
    // Two edits for each line of the sheet, each pairing a new value with the one the sheet
    // showed. They are built once, so the shown values stay those from before the first save.
    QList<OrderEdit> edits;
    for (const OrderRow& row : OrderSheet::rows(db, OrderSort::Purveyor)) {
        edits.append({{row.key, OrderField::Order, QStringLiteral("2")}, row.order});
        // A line without a count passes a null QVariant as its shown value, which keeps "no count"
        // distinct from a count of 0.
        edits.append({{row.key, OrderField::Count, 5.0}, row.count ? QVariant(*row.count) : QVariant()});
    }
    // Every save after the first finds the items changed since the sheet showed them, and is read
    // whole before it writes.
    for (auto _ : state)
        OrderSheet::save(db, edits, ChangedElsewhere::Overwrite);
}

// Benchmarks run in the order they are registered, with each floor ahead of what it is compared
// with. The two that open a connection report microseconds, the others milliseconds.
BENCHMARK(BM_SqlFloor_OpenConnection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenKitchen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqlFloor_OrderSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderSheet_Build)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderSheet_Covers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderSheet_SaveEveryLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqlFloor_RecipeSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqlFloor_ByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqlFloor_ByChapter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordSet_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordSet_Filtered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableOfContents_Letters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableOfContents_Chapter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableOfContents_Date)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pantrio
