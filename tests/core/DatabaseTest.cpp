#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "support/ReadOnlyFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(DatabaseTest, OpeningNeverCreatesAFile) {
    try {
        Database::open(path("missing.mdb"));
        FAIL() << "a missing file opened";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.text().contains(path("missing.mdb")));
    }
    EXPECT_FALSE(QFile::exists(path("missing.mdb")));
}

TEST_F(DatabaseTest, AFileThatIsNotADatabaseFailsAtOpen) {
    QFile file(path("notes.mdb"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_THROW(Database::open(path("notes.mdb")), StoreError);
}

TEST_F(DatabaseTest, CreateRefusesAnExistingFile) {
    Database::create(path("a.mdb"));
    EXPECT_THROW(Database::create(path("a.mdb")), StoreError);
}

TEST_F(DatabaseTest, BoundValuesKeepTheirTypesAndQuotesAreJustCharacters) {
    Database db = Database::create(path("a.mdb"));
    db.exec("CREATE TABLE t (i INTEGER, r REAL, s TEXT, f INTEGER, n TEXT) STRICT");
    db.prepare("INSERT INTO t VALUES (?, ?, ?, ?, ?)")
        .bindAll({42, 2.5, "O'Brien's \"best\"", true, QVariant()})
        .execute();
    Statement select = db.prepare("SELECT * FROM t WHERE s = ?");
    select.bindAll({"O'Brien's \"best\""});
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.value("I").toLongLong(), 42);
    EXPECT_DOUBLE_EQ(select.value("r").toDouble(), 2.5);
    EXPECT_EQ(select.integer(3), -1) << "yes is stored as -1";
    EXPECT_TRUE(select.isNull(4));
    EXPECT_THROW(select.value("nothing"), StoreError);
    EXPECT_FALSE(select.step());
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    Database db = Database::create(path("a.mdb"));
    db.exec("CREATE TABLE t (x INTEGER)");
    {
        Transaction t(db);
        db.exec("INSERT INTO t VALUES (1)");
    }
    {
        Transaction t(db);
        db.exec("INSERT INTO t VALUES (2)");
        t.commit();
    }
    Statement count = db.prepare("SELECT group_concat(x) FROM t");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.text(0), "2");
}

TEST_F(DatabaseTest, ATransactionWithinAnotherIsPartOfIt) {
    Database db = Database::create(path("a.mdb"));
    db.exec("CREATE TABLE t (x INTEGER)");
    const auto rows = [&db] {
        Statement all = db.prepare("SELECT ifnull(group_concat(x), '') FROM t");
        all.step();
        return all.text(0);
    };
    {
        Transaction outer(db);
        {
            Transaction inner(db);
            db.exec("INSERT INTO t VALUES (1)");
            inner.commit();
        }
        EXPECT_EQ(rows(), "1");
    }
    EXPECT_EQ(rows(), "") << "the outer one rolled back what the inner one committed";
    {
        Transaction outer(db);
        db.exec("INSERT INTO t VALUES (2)");
        {
            Transaction inner(db);
            db.exec("INSERT INTO t VALUES (3)");
        }
        {
            Transaction inner(db);
            db.exec("INSERT INTO t VALUES (4)");
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(rows(), "2,4") << "an inner one left uncommitted undid only its own writes";
}

TEST_F(DatabaseTest, FirstAndDateFunctions) {
    Database db = Database::create(path("a.mdb"));
    db.exec("CREATE TABLE t (g TEXT, v TEXT, d TEXT)");
    db.exec("INSERT INTO t VALUES ('a', 'one', '2026-07-04'), ('a', 'two', NULL), ('b', NULL, '1999-12-31'), "
            "('b', 'three', 'garbage')");
    Statement select = db.prepare("SELECT g, first(v), mdy(d) FROM t GROUP BY g ORDER BY g");
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.text(1), "one");
    ASSERT_TRUE(select.step());
    EXPECT_TRUE(select.isNull(1)) << "first() takes the first row's value, Null included";

    Statement dates = db.prepare("SELECT mdy(d) FROM t ORDER BY rowid");
    QStringList shown;
    while (dates.step())
        shown << (dates.isNull(0) ? "<null>" : dates.text(0));
    EXPECT_EQ(shown, QStringList({"7/4/2026", "<null>", "12/31/1999", ""}));
}

// A kitchen that may not be written still reads; a write names the file and why, never a guess.
TEST_F(DatabaseTest, AReadOnlyFileOrFolderIsSaidToBeReadOnly) {
    QDir().mkpath(path("Data"));
    const QString kitchen = path("Data/Pantrio.mdb");
    Database::create(kitchen).exec("CREATE TABLE Recipe (Name TEXT); INSERT INTO Recipe VALUES ('Stock')");
    const struct {
        QString protect;
        QString text;
    } cases[] = {
        {kitchen, "The kitchen database " + kitchen + " is read-only."},
        {path("Data"), "The kitchen database " + kitchen + " is read-only: its folder " + path("Data") +
                           " cannot be written."},
    };
    for (const auto& c : cases) {
        const ReadOnlyFiles readOnly(dir.path(), c.protect);
        if (!readOnly.effective())
            GTEST_SKIP() << "files cannot be made read-only here";
        Database db = Database::open(kitchen);
        EXPECT_TRUE(db.isReadOnly()) << c.text.toStdString();
        Statement names = db.prepare("SELECT Name FROM Recipe");
        ASSERT_TRUE(names.step());
        EXPECT_EQ(names.text(0), "Stock");
        try {
            db.exec("UPDATE Recipe SET Name = 'Fond'");
            ADD_FAILURE() << "written: " << c.text.toStdString();
        } catch (const StoreError& error) {
            EXPECT_EQ(error.text(), c.text);
            EXPECT_EQ(error.cause(), StoreError::Cause::ReadOnly);
            EXPECT_EQ(error.reasonOr("usual"), c.text);
        }
    }
    EXPECT_FALSE(Database::open(kitchen).isReadOnly());
}

// Names compare without regard to case for every letter, in LIKE and where a query asks for FOLDED;
// the file itself keeps the engine's NOCASE, so any SQLite shell still reads it and its indexes.
TEST_F(DatabaseTest, EveryLetterComparesWithoutRegardToCase) {
    Database db = Database::create(path("k.db"));
    const auto holds = [&](const QString& sql, const QString& text, const QString& other) {
        Statement s = db.prepare("SELECT " + sql);
        s.bindAll({text, other});
        return s.step() && s.integer(0) == 1;
    };
    const struct {
        const char* sql;
        QString text;
        QString other;
        bool holds;
    } cases[] = {
        {"? LIKE ?", u"Crème Brûlée"_qs, u"%BRÛLÉE%"_qs, true},
        {"? LIKE ?", u"ΣΟΥΠΑ"_qs, u"σουπα"_qs, true},
        {"? LIKE ?", u"Crème"_qs, u"cr_me"_qs, true},
        {"? LIKE ?", u"𝒜 and more"_qs, u"_ and %"_qs, true}, // one character beyond the BMP
        {"? LIKE ?", u"Crème"_qs, u"creme"_qs, false},       // accents are letters, not decoration
        {"? LIKE ? ESCAPE '\\'", u"100% butter"_qs, u"%100\\% BUTTER"_qs, true},
        {"? LIKE ? ESCAPE '\\'", u"100 butter"_qs, u"%100\\% BUTTER"_qs, false},
        {"? LIKE ? ESCAPE '\\'", u"a_b"_qs, u"A\\_B"_qs, true},
        {"? LIKE ? ESCAPE '\\'", u"axb"_qs, u"A\\_B"_qs, false},
        {"? = ? COLLATE FOLDED", u"CUILLÈRE"_qs, u"cuillère"_qs, true},
        {"? = ? COLLATE FOLDED", u"cuillère"_qs, u"cuillere"_qs, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(holds(c.sql, c.text, c.other), c.holds)
            << c.sql << " " << c.text.toStdString() << " / " << c.other.toStdString();
    Statement nulls = db.prepare("SELECT NULL LIKE 'a'");
    ASSERT_TRUE(nulls.step());
    EXPECT_TRUE(nulls.isNull(0));
}

// A full disk is said as such. The engine's page limit stands in for the disk here: it fails the
// write with the same code.
TEST_F(DatabaseTest, AFullDiskIsSaidToBeFull) {
    const QString kitchen = path("Pantrio.mdb");
    Database db = Database::create(kitchen);
    db.exec("CREATE TABLE Note (Text TEXT)");
    Statement pages = db.prepare("PRAGMA page_count");
    ASSERT_TRUE(pages.step());
    db.exec("PRAGMA max_page_count = " + QString::number(pages.integer(0)));
    try {
        db.prepare("INSERT INTO Note VALUES (?)").bindAll({QString(100000, 'x')}).execute();
        ADD_FAILURE() << "written";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.cause(), StoreError::Cause::DiskFull);
        EXPECT_EQ(error.text(), "The disk holding the database " + kitchen + " is full.");
    }
}
