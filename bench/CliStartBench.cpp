// pantrio-cli on the sample kitchen as a script runs it, a whole process from start to exit, beside
// the floor: sqlite3 running the aggregate that costs every recipe on the same file. On a kitchen this
// small the time is the start: the libraries loaded, the settings and the kitchen opened.

#include "LargeKitchen.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

namespace pantrio {
namespace {

QString programDir;

void runProcess(benchmark::State& state, const QString& program, const QStringList& arguments) {
    for (auto _ : state) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, arguments);
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            state.SkipWithError(qPrintable(program + QStringLiteral(" failed")));
            return;
        }
    }
}

void BM_SqlFloor_Sqlite3Process(benchmark::State& state) {
    runProcess(state, QStringLiteral("sqlite3"),
               {programDir + QStringLiteral("/Data/Pantrio.mdb"), everyRecipeCostSql()});
}

void BM_CostsCommandProcess(benchmark::State& state) {
    runProcess(state, QStringLiteral(PANTRIO_CLI), {QStringLiteral("costs"), programDir});
}

void BM_MenuCostCommandProcess(benchmark::State& state) {
    runProcess(state, QStringLiteral(PANTRIO_CLI), {QStringLiteral("menu-cost"), programDir});
}

// What the start alone takes: nothing opened.
void BM_VersionProcess(benchmark::State& state) {
    runProcess(state, QStringLiteral(PANTRIO_CLI), {QStringLiteral("--version")});
}

BENCHMARK(BM_SqlFloor_Sqlite3Process)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CostsCommandProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuCostCommandProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VersionProcess)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pantrio

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    pantrio::programDir = dir.filePath(QStringLiteral("program"));
    if (QProcess::execute(QStringLiteral(PANTRIO_CLI), {QStringLiteral("init"), pantrio::programDir}) != 0) {
        QTextStream(stderr) << "The sample kitchen could not be laid out.\n";
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
