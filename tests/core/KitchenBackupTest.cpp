/*
 * Backs up and restores throwaway kitchens and checks that a copy or a restore is whole or not
 * there at all. Backups are taken while another thread writes, in a process killed after various
 * delays, and from a server; restores are tried from sound, damaged and foreign files. A restore
 * needs the kitchen closed, so tests that expect one to go through first point their connection at
 * another database and let later connections go out of scope. The last test covers which automatic
 * copies are kept as days and weeks go by.
 */
#include "store/KitchenBackup.h"

#include "store/AtomicFile.h"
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

// SQLite's own check answers "ok" for a sound file. No row gives an empty text, which fails the
// comparison with "ok" as well.
QString integrityOf(const QString& path) {
    Database copy = Database::open(path);
    Statement check = copy.prepare("PRAGMA integrity_check");
    return check.step() ? check.text(0) : QString();
}

TEST(KitchenBackupTest, ACopyTakenWhileAnotherConnectionWritesHoldsAPrefixOfTheWrites) {
    ReadyKitchen kitchen;
    std::atomic<bool> writing{true};
    std::atomic<int> written{0};
    // Writes numbered notes over a connection of its own until told to stop, so the copies are
    // taken in the middle of its inserts. The number is published only after the insert has
    // returned.
    std::thread writer([&] {
        Database other = Database::open(kitchen.state.kitchenPath);
        for (int n = 1; writing; ++n) {
            insertRow(other, "Notes", {{"Note", QString("line %1").arg(n)}, {"Category", "Backup test"}});
            written = n;
        }
    });
    // Twenty rows first, so that the earliest copy has some to compare; without any, the highest
    // number would say nothing.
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
    // Default names go down to the minute, so copies made within the same minute have to be told
    // apart in some other way.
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
    // Both lists hold plain files sorted by name, so they can be compared as they are. Names
    // starting with Pantrio.mdb are taken out, as the kitchen itself goes to the target and not to
    // the files folder.
    QStringList others = QDir(kitchen.state.dataPath).entryList(QDir::Files);
    others.removeIf([](const QString& name) { return name.startsWith("Pantrio.mdb"); });
    EXPECT_EQ(others, copied) << "all but the kitchen and its mark of use";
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
        // Killing a separate process gives it no chance to clean up, as a crash would. It may have
        // finished by then, so both a missing target and a whole one are right.
        cli.kill();
        cli.waitForFinished();
        if (QFileInfo::exists(target)) {
            EXPECT_EQ(integrityOf(target), "ok") << "a copy under its name is whole: " << delay;
        }
    }
    // The next backup removes what the killed ones left, and nothing of a run still going (the
    // first process's, which never ends while the test runs).
    const QDir stopped(kitchen.dir.filePath("stopped"));
    QFile live(stopped.filePath("going.mdb.part-1"));
    ASSERT_TRUE(live.open(QIODevice::WriteOnly));
    live.close();
    KitchenBackup::ofFile(kitchen.state.kitchenPath, kitchen.state.dataPath, stopped.filePath("last.mdb"));
    // Folders are listed too, since a copy's files go into one and a half-made one could be left
    // behind. Finished backups do not matter here, only names with .part.
    QStringList left = stopped.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    left.removeIf([](const QString& name) { return !name.contains(".part"); });
    EXPECT_EQ(left, QStringList({"going.mdb.part-1"}));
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
    // Listing works only on an archive that pg_restore can read, so this checks the format of the
    // dump without loading it into a second database.
    list.start("pg_restore", {"--list", made.path});
    ASSERT_TRUE(list.waitForFinished());
    EXPECT_TRUE(list.readAllStandardOutput().contains("TABLE DATA public recipe"))
        << "pg_restore reads it back";
    EXPECT_THROW(KitchenBackup::ofServer(kitchen.server->connection(), made.path), StoreError);
}

TEST(KitchenRestoreTest, ABackupReplacesTheKitchenWhichIsKeptAndCanBeRestoredInTurn) {
    ReadyKitchen kitchen;
    const QString path = kitchen.state.kitchenPath;
    const QString data = kitchen.state.dataPath;
    const KitchenBackup::Made backup = KitchenBackup::ofFile(path, data, KitchenBackup::defaultTarget(data));
    kitchen.db.exec("UPDATE Recipe SET Name = 'Brown Stock' WHERE ID_Recipe = 1");
    writeFileAtomically(data + "men1.rtf", "{\\rtf1 changed}");
    // Assigning another database lets go of the kitchen's connection; while that is open, a
    // restore is refused.
    kitchen.db = Database::create(kitchen.dir.filePath("elsewhere.mdb")); // the kitchen closed

    const KitchenBackup::Made before = KitchenBackup::restore(path, data, backup.path);
    {
        // The block closes this connection and its statement before the second restore, which
        // needs the kitchen free again.
        Database restored = Database::open(path);
        Statement name = restored.prepare("SELECT Name FROM Recipe WHERE ID_Recipe = 1");
        ASSERT_TRUE(name.step());
        EXPECT_EQ(name.text(0), "Chicken Stock");
    }
    EXPECT_NE(readWholeFile(data + "men1.rtf"), "{\\rtf1 changed}") << "its files come back too";
    EXPECT_TRUE(QFileInfo(before.path).fileName().startsWith("Pantrio-before-restore-"));
    KitchenBackup::restore(path, data, before.path);
    Database undone = Database::open(path);
    Statement name = undone.prepare("SELECT Name FROM Recipe WHERE ID_Recipe = 1");
    ASSERT_TRUE(name.step());
    EXPECT_EQ(name.text(0), "Brown Stock") << "the restore undone";
}

// A restore is the kitchen and its files together or neither: killed at any point, the next opening
// of the kitchen finds the old ones or the backup's, never the backup's files beside the old kitchen.
TEST(KitchenRestoreTest, ARestoreStoppedAtAnyPointChangesTheKitchenAndItsFilesTogetherOrNotAtAll) {
    ReadyKitchen kitchen;
    const QString path = kitchen.state.kitchenPath;
    const QString data = kitchen.state.dataPath;
    const auto writeFiles = [&](char mark) {
        for (int i = 0; i < 12; ++i)
            writeFileAtomically(data + QString("Inf%1_notes.txt").arg(i), QByteArray(1 << 20, mark));
    };
    // Twelve files of 1 MiB give a kill the chance to fall between them. The letter tells whose
    // they are: b for the backup, c for the kitchen as it was just before a restore.
    writeFiles('b');
    const KitchenBackup::Made backup = KitchenBackup::ofFile(path, data, kitchen.dir.filePath("backup.mdb"));
    kitchen.db = Database::create(kitchen.dir.filePath("elsewhere.mdb")); // the kitchen closed
    for (int delay : {0, 20, 40, 60, 90, 120, 160, 220, 300}) {
        {
            // An earlier round may have restored the kitchen, so each round sets name and files
            // anew. The block closes the connection before the other process needs the kitchen.
            Database current = Database::open(path);
            current.exec("UPDATE Recipe SET Name = 'Brown Stock' WHERE ID_Recipe = 1");
        }
        writeFiles('c');
        QProcess cli;
        cli.start(QStringLiteral(PANTRIO_CLI), {"restore", kitchen.dir.path(), "--from", backup.path});
        ASSERT_TRUE(cli.waitForStarted());
        QThread::msleep(delay);
        cli.kill();
        cli.waitForFinished();

        Database opened = Database::open(path); // settles what the restore left
        Statement name = opened.prepare("SELECT Name FROM Recipe WHERE ID_Recipe = 1");
        ASSERT_TRUE(name.step());
        // The recipe's name tells which side the kitchen ended on, and the files have to match it.
        // Either side is right: Chicken Stock with all b, or Brown Stock with all c.
        const char expected = name.text(0) == "Chicken Stock" ? 'b' : 'c';
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(readWholeFile(data + QString("Inf%1_notes.txt").arg(i)), QByteArray(1 << 20, expected))
                << "file " << i << " after a stop at " << delay << " ms, the kitchen "
                << name.text(0).toStdString();
        EXPECT_FALSE(QFileInfo::exists(path + ".restore")) << delay;
    }
}

// A restore that cannot copy everything it needs changes nothing, and says so.
TEST(KitchenRestoreTest, ARestoreThatCannotBeMadeWholeChangesNothingAndSaysSo) {
    ReadyKitchen kitchen;
    const QString path = kitchen.state.kitchenPath;
    const QString data = kitchen.state.dataPath;
    const KitchenBackup::Made backup = KitchenBackup::ofFile(path, data, KitchenBackup::defaultTarget(data));
    kitchen.db.exec("UPDATE Recipe SET Name = 'Brown Stock' WHERE ID_Recipe = 1");
    // Closed so that the failure comes from the blocked name and not from a kitchen in use.
    kitchen.db = Database::create(kitchen.dir.filePath("elsewhere.mdb"));
    writeFileAtomically(path + ".restore", "in the way"); // where the restore copies to
    try {
        KitchenBackup::restore(path, data, backup.path);
        ADD_FAILURE() << "restored";
    } catch (const StoreError& e) {
        // The text promises both that nothing changed and that a copy was kept, so the copy of the
        // present kitchen has to be made before the step that fails.
        EXPECT_TRUE(e.text().contains("The kitchen and its files were not changed; the kitchen as it was is "
                                      "also kept as "))
            << e.text().toStdString();
    }
    Database kept = Database::open(path);
    Statement name = kept.prepare("SELECT Name FROM Recipe WHERE ID_Recipe = 1");
    ASSERT_TRUE(name.step());
    EXPECT_EQ(name.text(0), "Brown Stock");
}

TEST(KitchenRestoreTest, ACorruptForeignOrMissingFileOrAKitchenInUseIsRefusedAndNothingChanges) {
    ReadyKitchen kitchen;
    const QString path = kitchen.state.kitchenPath;
    const QString data = kitchen.state.dataPath;
    const KitchenBackup::Made backup = KitchenBackup::ofFile(path, data, KitchenBackup::defaultTarget(data));
    const QString garbage = kitchen.dir.filePath("garbage.mdb");
    writeFileAtomically(garbage, QByteArray(4096, 'x'));
    const QString foreign = kitchen.dir.filePath("foreign.mdb");
    Database::create(foreign).exec("CREATE TABLE Song (Name TEXT)");
    // Zeroes 4096 bytes in the middle and leaves length and header as they were, so the file still
    // passes for a database and only the integrity check finds the damage.
    QByteArray torn = readWholeFile(backup.path);
    torn.replace(torn.size() / 2, 4096, QByteArray(4096, '\0'));
    const QString broken = kitchen.dir.filePath("torn.mdb");
    writeFileAtomically(broken, torn);

    const QByteArray kitchenBefore = readWholeFile(path);
    // The kitchen stays open through all the cases. The first four still fail with a message about
    // their file, so the file is checked before the use of the kitchen; the sound backup gets as
    // far as that last refusal.
    const struct {
        QString file;
        const char* said;
    } refused[] = {{garbage, "is not a database"},
                   {foreign, "no kitchen"},
                   {broken, "integrity check"},
                   {kitchen.dir.filePath("missing.mdb"), "is no file"},
                   {backup.path, "has the kitchen"}};
    for (const auto& r : refused) {
        try {
            KitchenBackup::restore(path, data, r.file);
            ADD_FAILURE() << "restored " << r.file.toStdString();
        } catch (const StoreError& e) {
            EXPECT_TRUE(e.text().contains(r.said)) << e.text().toStdString();
        }
    }
    EXPECT_EQ(QDir(data + "Backups").entryList({"Pantrio-before-restore-*"}).size(), 0)
        << "nothing was kept, nothing changed";
    kitchen.db = Database::create(kitchen.dir.filePath("elsewhere.mdb"));
    EXPECT_EQ(readWholeFile(path), kitchenBefore);
}

TEST(KitchenBackupTest, TheProgramsOwnCopiesKeepTheNewestOfEachOfTheLastDaysAndWeeks) {
    // Neither of these is an automatic copy, so they stay although they are the oldest of the
    // list.
    QStringList names{"Pantrio-2026-11-01-0900.mdb", "Pantrio-before-restore-2026-11-02-0900.mdb"};
    for (QDate day(2026, 12, 1); day <= QDate(2027, 1, 4); day = day.addDays(1))
        names << "Pantrio-auto-" + day.toString("yyyy-MM-dd") + "-0800.mdb";
    names << "Pantrio-auto-2027-01-04-1700-before-compacting.mdb";
    // Keeps 7 days and 4 weeks. Weeks end on Sunday, which gives 12/6, 12/13, 12/20 and 12/27.
    // Monday 12/28 goes although it is just outside the seven days: its week runs to 1/3 and has
    // newer copies kept already. Of 36 automatic names 12 stay and 24 are beyond keeping.
    const QStringList beyond = KitchenBackup::beyondKeeping(names, {7, 4});
    QStringList kept = names;
    kept.removeIf([&](const QString& name) { return beyond.contains(name); });
    EXPECT_EQ(kept, (QStringList{"Pantrio-2026-11-01-0900.mdb", "Pantrio-before-restore-2026-11-02-0900.mdb",
                                 // the newest of each of the four weeks before the last seven days
                                 "Pantrio-auto-2026-12-06-0800.mdb", "Pantrio-auto-2026-12-13-0800.mdb",
                                 "Pantrio-auto-2026-12-20-0800.mdb", "Pantrio-auto-2026-12-27-0800.mdb",
                                 // the last seven days, the newest of each
                                 "Pantrio-auto-2026-12-29-0800.mdb", "Pantrio-auto-2026-12-30-0800.mdb",
                                 "Pantrio-auto-2026-12-31-0800.mdb", "Pantrio-auto-2027-01-01-0800.mdb",
                                 "Pantrio-auto-2027-01-02-0800.mdb", "Pantrio-auto-2027-01-03-0800.mdb",
                                 "Pantrio-auto-2027-01-04-0800.mdb",
                                 "Pantrio-auto-2027-01-04-1700-before-compacting.mdb"}))
        << kept.join('\n').toStdString();

    // A day of several changes: the first start's copy, then one before each of two price lists.
    // Each keeps the state before its change until the next day's first start.
    const QStringList day{"Pantrio-auto-2027-01-05-0700.mdb",
                          "Pantrio-auto-2027-01-05-1000-before-price-list.mdb",
                          "Pantrio-auto-2027-01-05-1100-before-price-list.mdb"};
    EXPECT_EQ(KitchenBackup::beyondKeeping(day, {7, 4}), QStringList());
    // The next day's first start makes 1/5 a past day, which keeps one copy. That is the 07:00 one
    // and not the latest, so the two taken before price lists go.
    EXPECT_EQ(KitchenBackup::beyondKeeping(day + QStringList{"Pantrio-auto-2027-01-06-0700.mdb"}, {7, 4}),
              day.mid(1));

    ReadyKitchen kitchen;
    // Each call makes a copy and removes what is beyond 2 days and 1 week. After the last, 1/5 and
    // 1/6 are left for the days and Sunday 1/3 for the week; 1/4 shares its week with the two days
    // and goes.
    for (int day = 1; day <= 6; ++day)
        KitchenBackup::automatic(kitchen.state.kitchenPath, kitchen.state.dataPath, {}, {2, 1},
                                 QDateTime(QDate(2027, 1, day), QTime(8, 0)));
    const QDir backups(kitchen.state.dataPath + "Backups");
    EXPECT_EQ(backups.entryList({"*.mdb"}, QDir::Files),
              (QStringList{"Pantrio-auto-2027-01-03-0800.mdb", "Pantrio-auto-2027-01-05-0800.mdb",
                           "Pantrio-auto-2027-01-06-0800.mdb"}));
    EXPECT_EQ(backups.entryList({"*.files"}, QDir::Dirs).size(), 3) << "a copy's files go with it";
    EXPECT_TRUE(KitchenBackup::hasAutomaticOn(kitchen.state.dataPath, QDate(2027, 1, 6)));
    // A copy was made on 1/4 but has been removed since, and the answer follows the copies still
    // there.
    EXPECT_FALSE(KitchenBackup::hasAutomaticOn(kitchen.state.dataPath, QDate(2027, 1, 4)));
    KitchenBackup::automatic(kitchen.state.kitchenPath, kitchen.state.dataPath, "before-price-list", {2, 1},
                             QDateTime(QDate(2027, 1, 7), QTime(6, 0)));
    EXPECT_FALSE(KitchenBackup::hasAutomaticOn(kitchen.state.dataPath, QDate(2027, 1, 7)))
        << "a copy before a change is no day's first-start copy";
    const QList<KitchenBackup::Listed> listed = KitchenBackup::listed(kitchen.state.dataPath);
    // The copy before the price list pushed out none of the three others, so it did not count as
    // one of the two days.
    ASSERT_EQ(listed.size(), 4);
    EXPECT_EQ(listed.first().made, QDateTime(QDate(2027, 1, 7), QTime(6, 0)));
    EXPECT_TRUE(listed.first().automatic);
}

} // namespace
