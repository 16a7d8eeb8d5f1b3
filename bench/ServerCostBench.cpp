// The cost export of the large kitchen on a PostgreSQL server, beside the floor: the same aggregate
// that costs every recipe, with the columns the export writes, sent to the server as psql would send
// it. The benchmark starts a throwaway server of its own (as the tests do), copies the large kitchen
// into it with KitchenCopy, and stops the server when it is done.

#include "LargeKitchen.h"
#include "app/KitchenServer.h"
#include "app/ProgramDirectory.h"
#include "app/ProgramState.h"
#include "costing/CostExport.h"
#include "costing/RecipePricedItems.h"
#include "store/Database.h"
#include "store/KitchenCopy.h"
#include "store/OptionsRecord.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

namespace pantrio {
namespace {

QString kitchenOnServer;
// A program directory whose kitchen is the one on the server.
QString programOnServer;

void BM_SqlFloor_CostsOnServer(benchmark::State& state) {
    Database db = Database::connect(kitchenOnServer);
    for (auto _ : state) {
        benchmark::DoNotOptimize(everyRecipeCostAsTheExportReadsIt(db));
    }
}

void BM_CostExportOnServer(benchmark::State& state) {
    Database db = Database::connect(kitchenOnServer);
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        CostExport::write(db, out, CostExport::Format::Csv);
        benchmark::DoNotOptimize(out.size());
    }
}

// As whole processes: `pantrio-cli costs` against the same aggregate sent through psql.
void BM_SqlFloor_PsqlProcess(benchmark::State& state) {
    for (auto _ : state) {
        if (QProcess::execute("psql", {"-X", "-q", "-At", "-d", kitchenOnServer, "-c", everyRecipeCostSql(),
                                       "-o", "/dev/null"}) != 0)
            state.SkipWithError("psql failed");
    }
}

void BM_CostsCommandProcess(benchmark::State& state) {
    for (auto _ : state) {
        QProcess costs;
        costs.setStandardOutputFile(QProcess::nullDevice());
        costs.start(QStringLiteral(PANTRIO_CLI), {"costs", programOnServer});
        if (!costs.waitForFinished(-1) || costs.exitCode() != 0)
            state.SkipWithError("pantrio-cli costs failed");
    }
}

// Applying a 5,000-row price list on the server, rolled back each time, with the history its triggers
// keep (every price's old and new value, every item's). Its floor: applyPriceRowsInPlainSql with the
// server's triggers off for the transaction, so that the difference is what the history costs.
void BM_SqlFloor_ApplyPriceListOnServer(benchmark::State& state) {
    Database db = Database::connect(kitchenOnServer);
    const QList<PriceListRow> rows = fiveThousandPriceRows(db);
    state.counters["rows"] = double(rows.size());
    for (auto _ : state) {
        Transaction tryOut(db);
        db.exec("SET LOCAL session_replication_role = replica");
        applyPriceRowsInPlainSql(db, rows);
    }
}

void BM_ApplyPriceListOnServer(benchmark::State& state) {
    Database db = Database::connect(kitchenOnServer);
    const QList<PriceListRow> rows = fiveThousandPriceRows(db);
    QTemporaryDir dir;
    OptionsRecord options(defaultOptionsIn(dir.path()));
    state.counters["rows"] = double(rows.size());
    for (auto _ : state) {
        Transaction tryOut(db);
        benchmark::DoNotOptimize(PriceListImport::apply(db, options, 1, rows, true));
    }
}

BENCHMARK(BM_SqlFloor_CostsOnServer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostExportOnServer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqlFloor_PsqlProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostsCommandProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqlFloor_ApplyPriceListOnServer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyPriceListOnServer)->Unit(benchmark::kMillisecond);

bool runServerScript(const QString& action, const QString& info) {
    return QProcess::execute(QStringLiteral(PANTRIO_TEST_SERVER_SCRIPT), {action, info}) == 0;
}

} // namespace
} // namespace pantrio

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    const QString info = dir.filePath("server.conninfo");
    if (!pantrio::runServerScript("start", info)) {
        QTextStream(stderr) << "The benchmark's server could not be started.\n";
        return 1;
    }
    int status = 0;
    try {
        QFile file(info);
        file.open(QIODevice::ReadOnly);
        const QString server = QString::fromUtf8(file.readAll()).trimmed();
        pantrio::Database::connect(server).exec("CREATE DATABASE large_kitchen");
        pantrio::kitchenOnServer = server + " dbname=large_kitchen";
        pantrio::Database from = pantrio::Database::open(pantrio::sharedLargeKitchen());
        pantrio::Database to = pantrio::Database::connect(pantrio::kitchenOnServer);
        pantrio::KitchenCopy::copy(from, to);
        to.exec("ANALYZE");
        pantrio::programOnServer = dir.filePath("program");
        pantrio::createProgramDirectory(pantrio::programOnServer);
        pantrio::ProgramState state = pantrio::ProgramState::forProgramDir(pantrio::programOnServer);
        pantrio::KitchenServer::choose(state, pantrio::kitchenOnServer);
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& e) {
        QTextStream(stderr) << e.what() << "\n";
        status = 1;
    }
    pantrio::runServerScript("stop", info);
    benchmark::Shutdown();
    return status;
}
