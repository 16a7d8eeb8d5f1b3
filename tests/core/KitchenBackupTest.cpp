#include "store/KitchenBackup.h"

#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/ScratchKitchen.h"

using namespace pantrio;

namespace {

qint64 scalar(Database& db, const QString& sql) {
    Statement row = db.prepare(sql);
    return row.step() ? row.integer(0) : -1;
}

QString integrityOf(const QString& path) {
    Database copy = Database::open(path);
    Statement check = copy.prepare("PRAGMA integrity_check");
    return check.step() ? check.text(0) : QString();
}

TEST(KitchenBackupTest, ACopyTakenWhileAnotherConnectionWritesHoldsAPrefixOfTheWrites) {
    ReadyKitchen kitchen;
    std::atomic<bool> writing{true};
    std::atomic<int> written{0};
    std::thread writer([&] {
        Database other = Database::open(kitchen.state.kitchenPath);
        for (int n = 1; writing; ++n) {
            insertRow(other, "Notes", {{"Note", QString("line %1").arg(n)}, {"Category", "Backup test"}});
            written = n;
        }
    });
    while (written < 20)
        std::this_thread::yield();
    QStringList backups;
    for (int i = 0; i < 5; ++i) {
        const KitchenBackup::Made made =
            KitchenBackup::ofFile(kitchen.state.kitchenPath, kitchen.state.dataPath,
                                  KitchenBackup::defaultTarget(kitchen.state.dataPath));
        backups << made.path;
    }
    writing = false;
    writer.join();
    qint64 last = 0;
    for (const QString& path : backups) {
        EXPECT_EQ(integrityOf(path), "ok");
        Database copy = Database::open(path);
        const qint64 lines = scalar(copy, "SELECT count(*) FROM Notes WHERE Category = 'Backup test'");
        EXPECT_EQ(
            scalar(copy,
                   "SELECT max(CAST(substr(Note, 6) AS INTEGER)) FROM Notes WHERE Category = 'Backup test'"),
            lines)
            << "lines 1 to n, none missing: " << path.toStdString();
        EXPECT_GE(lines, last) << "each copy at least as late as the one before";
        last = lines;
        EXPECT_FALSE(QFileInfo::exists(path + ".part"));
    }
    EXPECT_EQ(QFileInfo(backups.first()).dir().entryList({"*.mdb"}, QDir::Files).size(), 5) << "a name each";
}

TEST(KitchenBackupTest, TheDataDirectorysFilesGoBesideTheCopyAndATakenNameIsRefused) {
    ReadyKitchen kitchen;
    const QString target = kitchen.dir.filePath("elsewhere/kitchen.mdb");
    const KitchenBackup::Made made =
        KitchenBackup::ofFile(kitchen.state.kitchenPath, kitchen.state.dataPath, target);
    EXPECT_EQ(made.path, target);
    EXPECT_EQ(made.bytes, QFileInfo(target).size());
    EXPECT_EQ(made.filesFolder, kitchen.dir.filePath("elsewhere/kitchen.files"));
    const QStringList copied = QDir(made.filesFolder).entryList(QDir::Files);
    EXPECT_EQ(copied.size(), made.files);
    EXPECT_TRUE(copied.contains("men1.rtf")) << copied.join(' ').toStdString();
    EXPECT_EQ(QDir(kitchen.state.dataPath).entryList(QDir::Files).size(), copied.size() + 1)
        << "all but the kitchen";
    Database copy = Database::open(target);
    EXPECT_EQ(scalar(copy, "SELECT count(*) FROM Recipe"), scalar(kitchen.db, "SELECT count(*) FROM Recipe"));
    EXPECT_THROW(KitchenBackup::ofFile(kitchen.state.kitchenPath, kitchen.state.dataPath, target),
                 StoreError);
    EXPECT_EQ(
        KitchenBackup::defaultTarget(kitchen.state.dataPath, QDateTime(QDate(2027, 1, 4), QTime(15, 38))),
        kitchen.state.dataPath + "Backups/Pantrio-2027-01-04-1538.mdb");
}

TEST(KitchenBackupTest, ABackupStoppedAtAnyPointLeavesNoFileUnderItsName) {
    ReadyKitchen kitchen;
    {
        // Large enough that a copy takes a while to stop in the middle of.
        const QString page(8000, QChar(u'x'));
        Transaction grow(kitchen.db);
        for (int i = 0; i < 3000; ++i)
            insertRow(kitchen.db, "Notes", {{"Note", page}});
        grow.commit();
    }
    for (int delay : {0, 5, 10, 20, 40, 80}) {
        const QString target = kitchen.dir.filePath(QString("stopped/backup-%1.mdb").arg(delay));
        QProcess cli;
        cli.start(QStringLiteral(PANTRIO_CLI), {"backup", kitchen.dir.path(), "--to", target});
        ASSERT_TRUE(cli.waitForStarted());
        QThread::msleep(delay);
        cli.kill();
        cli.waitForFinished();
        if (QFileInfo::exists(target)) {
            EXPECT_EQ(integrityOf(target), "ok") << "a copy under its name is whole: " << delay;
        }
    }
}

TEST(KitchenBackupTest, AKitchenOnAServerIsDumpedWithPgDump) {
    if (QStandardPaths::findExecutable("pg_dump").isEmpty())
        GTEST_SKIP() << "pg_dump is not installed";
    ReadyKitchen kitchen(Engine::Server);
    QTemporaryDir dir;
    const KitchenBackup::Made made =
        KitchenBackup::ofServer(kitchen.server->connection(), dir.filePath("kitchen.dump"));
    EXPECT_GT(made.bytes, 0);
    QProcess list;
    list.start("pg_restore", {"--list", made.path});
    ASSERT_TRUE(list.waitForFinished());
    EXPECT_TRUE(list.readAllStandardOutput().contains("TABLE DATA public recipe"))
        << "pg_restore reads it back";
    EXPECT_THROW(KitchenBackup::ofServer(kitchen.server->connection(), made.path), StoreError);
}

} // namespace
