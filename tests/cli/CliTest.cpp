// pantrio-cli run as a script would run it: its exit status, standard output and standard error.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CliRun {
    int status = -1;
    QString out;
    QString err;
};

// Runs the command without a runtime folder in the environment, as under cron or in a container.
CliRun cli(const QStringList& args, const QString& outputFile = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("XDG_RUNTIME_DIR");
    process.setProcessEnvironment(env);
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(PANTRIO_CLI, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        const CliRun init = cli({"init", root()});
        ASSERT_EQ(init.status, 0) << init.err.toStdString();
        ASSERT_EQ(init.err, "") << "a command that succeeds is silent on standard error";
    }
    QString root() const { return dir.filePath("kitchen"); }

    QTemporaryDir dir;
};

TEST_F(CliTest, PrintsCostsAndKeepsStandardErrorForFailures) {
    for (const QStringList& args :
         {QStringList{"costs", root()}, QStringList{"costs", root(), "--format", "json"},
          QStringList{"costs", root(), "--recalc"}}) {
        const CliRun run = cli(args);
        EXPECT_EQ(run.status, 0) << args.join(' ').toStdString();
        EXPECT_EQ(run.err, "") << args.join(' ').toStdString();
        EXPECT_GT(run.out.count('\n'), 2) << args.join(' ').toStdString();
    }
    const CliRun menus = cli({"menu-cost", root(), "--format", "json"});
    EXPECT_EQ(menus.status, 0);
    EXPECT_EQ(menus.err, "");
    EXPECT_TRUE(menus.out.contains("\"banquet_share\"")) << menus.out.toStdString();
    const CliRun noMenu = cli({"menu-cost", root(), "--menu", "Summer Grill"});
    EXPECT_EQ(noMenu.status, 1);
    EXPECT_EQ(noMenu.err, "pantrio-cli: there is no menu named \"Summer Grill\"\n");
    EXPECT_EQ(cli({"costs", root(), "--menu", "Autumn"}).status, 2) << "costs takes no menu";

    const CliRun missing = cli({"costs", dir.filePath("nowhere")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.startsWith("pantrio-cli: ")) << missing.err.toStdString();
}

TEST_F(CliTest, AnOutputThatCannotBeWrittenIsAFailure) {
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    const CliRun plain = cli({"costs", root()}, "/dev/full");
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(plain.err, "pantrio-cli: the costs could not be written: No space left on device\n");

    const CliRun recalculated = cli({"costs", root(), "--format", "json", "--recalc"}, "/dev/full");
    EXPECT_EQ(recalculated.status, 1);
    EXPECT_EQ(recalculated.err, "pantrio-cli: the kitchen was recalculated, but the costs could not be "
                                "written: No space left on device\n");

    QTemporaryDir other;
    const CliRun init = cli({"init", other.filePath("k")}, "/dev/full");
    EXPECT_EQ(init.status, 1) << "the report of success did not reach anyone";
    EXPECT_TRUE(QFile::exists(other.filePath("k/Data/Pantrio.mdb")));
}

TEST_F(CliTest, InitRemovesTheScratchOfARunThatWasKilled) {
    QTemporaryDir other;
    const QString target = other.filePath("k");
    // Left by a run whose process is gone (no process has so large a number), and by one at work.
    const QString abandoned = target + "/.pantrio-init-999999999-a1b2c3";
    const QString busy =
        target + "/.pantrio-init-" + QString::number(QCoreApplication::applicationPid()) + "-d4e5f6";
    for (const QString& scratch : {abandoned, busy}) {
        ASSERT_TRUE(QDir().mkpath(scratch + "/Data"));
        QFile half(scratch + "/Data/Pantrio.mdb");
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
    }
    const CliRun init = cli({"init", target});
    ASSERT_EQ(init.status, 0) << init.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(abandoned));
    EXPECT_TRUE(QFileInfo::exists(busy)) << "a run still at work keeps its scratch";
    EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QFileInfo(busy).fileName(), "Data", "Options.mdb"}));
}

} // namespace
