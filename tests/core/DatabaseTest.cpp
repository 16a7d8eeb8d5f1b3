#include "store/Database.h"
#include "core/ScratchKitchen.h"
#include "store/RuntimeLibrary.h"
#include "store/Schema.h"
#include "store/ServerConnection.h"
#include "store/ServerSql.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "support/ReadOnlyFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>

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

namespace {

// What the program asks of its storage, on both engines: the kitchen's own tables, in a file or on
// the test server.
class StoreTest : public ::testing::TestWithParam<Engine>, protected ScratchKitchen {
protected:
    StoreTest()
        : ScratchKitchen(GetParam()) {}

    QStringList notes() {
        Statement all = db.prepare("SELECT Note FROM Notes ORDER BY Note");
        QStringList texts;
        while (all.step())
            texts << all.text(0);
        return texts;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, StoreTest, ::testing::Values(Engine::File, Engine::Server),
                         [](const auto& info) { return engineName(info.param); });

} // namespace

TEST_P(StoreTest, BoundValuesKeepTheirTypesAndQuotesAreJustCharacters) {
    db.prepare("INSERT INTO Recipe (Rating, YieldQuantity, Name, Bookmark, Note) VALUES (?, ?, ?, ?, ?)")
        .bindAll({42, 2.5, "O'Brien's \"best\" ?", true, QVariant()})
        .execute();
    const qint64 key = db.lastInsertId();
    EXPECT_GT(key, 0);
    Statement select =
        db.prepare("SELECT ID_Recipe, Rating, YieldQuantity, Bookmark, Note FROM Recipe WHERE Name = ?");
    select.bindAll({"O'Brien's \"best\" ?"});
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.integer(0), key);
    EXPECT_EQ(select.value("RATING"), QVariant(qint64(42))) << "names are matched without regard to case";
    EXPECT_EQ(select.value("yieldquantity"), QVariant(2.5));
    EXPECT_EQ(select.integer(3), -1) << "yes is stored as -1";
    EXPECT_TRUE(select.isNull(4));
    EXPECT_TRUE(select.value(4).isNull());
    EXPECT_THROW(select.value("nothing"), StoreError);
    EXPECT_FALSE(select.step());

    db.prepare("UPDATE Recipe SET Name = ?2 WHERE ID_Recipe = ?1").bindAll({key, "Fond"}).execute();
    EXPECT_EQ(db.changes(), 1) << "numbered parameters";
    EXPECT_THROW(db.exec("INSERT INTO Recipe (Name, Date) VALUES ('Bad', '2026-02-30')"), StoreError)
        << "only real dates get in";
}

TEST_P(StoreTest, TransactionRollsBackUnlessCommitted) {
    {
        Transaction t(db);
        db.exec("INSERT INTO Notes (Note) VALUES ('one')");
    }
    {
        Transaction t(db);
        db.exec("INSERT INTO Notes (Note) VALUES ('two')");
        t.commit();
    }
    EXPECT_EQ(notes(), QStringList({"two"}));
    EXPECT_FALSE(db.inTransaction());
}

TEST_P(StoreTest, ATransactionWithinAnotherIsPartOfIt) {
    const auto insert = [this](const char* note) {
        db.prepare("INSERT INTO Notes (Note) VALUES (?)").bindAll({note}).execute();
    };
    {
        Transaction outer(db);
        {
            Transaction inner(db);
            insert("1");
            inner.commit();
        }
        EXPECT_EQ(notes(), QStringList({"1"}));
    }
    EXPECT_EQ(notes(), QStringList()) << "the outer one rolled back what the inner one committed";
    {
        Transaction outer(db);
        insert("2");
        {
            Transaction inner(db);
            insert("3");
        }
        {
            Transaction inner(db);
            insert("4");
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(notes(), QStringList({"2", "4"})) << "an inner one left uncommitted undid only its own writes";
}

TEST_P(StoreTest, FirstAndDateFunctions) {
    // A work table: its dates are copies, not checked.
    db.exec("INSERT INTO RecipePrint (Chapter, Name, Date) VALUES ('a', 'one', '2026-07-04'), ('a', 'two', "
            "NULL), "
            "('b', NULL, '1999-12-31'), ('b', 'three', 'garbage')");
    Statement select = db.prepare("SELECT Chapter, first(Name) FROM RecipePrint GROUP BY Chapter "
                                  "ORDER BY Chapter");
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.text(1), "one");
    ASSERT_TRUE(select.step());
    EXPECT_TRUE(select.isNull(1)) << "first() takes the first row's value, Null included";

    Statement dates = db.prepare("SELECT mdy(Date) FROM RecipePrint ORDER BY rowid");
    QStringList shown;
    while (dates.step())
        shown << (dates.isNull(0) ? "<null>" : dates.text(0));
    EXPECT_EQ(shown, QStringList({"7/4/2026", "<null>", "12/31/1999", ""}));
}

// Names compare without regard to case for every letter, in LIKE and where a query asks for FOLDED.
// The file keeps the engine's NOCASE, so any SQLite shell still reads it and its indexes; the server
// keeps its text case-insensitive.
TEST_P(StoreTest, EveryLetterComparesWithoutRegardToCase) {
    const auto holds = [&](const QString& condition, const QString& text, const QString& other) {
        Transaction tryOut(db);
        db.prepare("INSERT INTO Recipe (Name) VALUES (?)").bindAll({text}).execute();
        Statement s = db.prepare("SELECT count(*) FROM Recipe WHERE " + condition);
        s.bindAll({other});
        return s.step() && s.integer(0) == 1;
    };
    const struct {
        const char* condition;
        QString text;
        QString other;
        bool holds;
    } cases[] = {
        {"Name LIKE ?", u"Crème Brûlée"_qs, u"%BRÛLÉE%"_qs, true},
        {"Name LIKE ?", u"ΣΟΥΠΑ"_qs, u"σουπα"_qs, true},
        {"Name LIKE ?", u"Crème"_qs, u"cr_me"_qs, true},
        {"Name LIKE ?", u"𝒜 and more"_qs, u"_ and %"_qs, true}, // one character beyond the BMP
        {"Name LIKE ?", u"Crème"_qs, u"creme"_qs, false},       // accents are letters, not decoration
        {"Name LIKE ? ESCAPE '\\'", u"100% butter"_qs, u"%100\\% BUTTER"_qs, true},
        {"Name LIKE ? ESCAPE '\\'", u"100 butter"_qs, u"%100\\% BUTTER"_qs, false},
        {"Name LIKE ? ESCAPE '\\'", u"a_b"_qs, u"A\\_B"_qs, true},
        {"Name LIKE ? ESCAPE '\\'", u"axb"_qs, u"A\\_B"_qs, false},
        {"Name = ? COLLATE FOLDED", u"CUILLÈRE"_qs, u"cuillère"_qs, true},
        {"Name = ? COLLATE FOLDED", u"cuillère"_qs, u"cuillere"_qs, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(holds(c.condition, c.text, c.other), c.holds)
            << c.condition << " " << c.text.toStdString() << " / " << c.other.toStdString();
    Statement nulls = db.prepare("SELECT NULL LIKE 'a'");
    ASSERT_TRUE(nulls.step());
    EXPECT_TRUE(nulls.isNull(0));
}

TEST(ServerSqlTest, TheProgramsSqlIsTranslatedOnlyWhereTheServerReadsItOtherwise) {
    const struct {
        const char* sql;
        const char* server;
        int parameters;
    } cases[] = {
        {"SELECT * FROM Recipe WHERE Name = ? AND Chapter LIKE ?",
         "SELECT * FROM Recipe WHERE Name = $1 AND "
         "Chapter LIKE $2",
         2},
        {"UPDATE t SET a = ?2 WHERE b = ?1", "UPDATE t SET a = $2 WHERE b = $1", 2},
        {"SELECT 'What? ''Is'' it?', \"Column\" FROM Prep", "SELECT 'What? ''Is'' it?', \"column\" FROM Prep",
         0},
        {"SELECT Unit FROM Conversion WHERE Unit = ? COLLATE FOLDED ORDER BY Name COLLATE NOCASE",
         "SELECT Unit FROM Conversion WHERE Unit = $1  ORDER BY Name NULLS FIRST ", 1},
        {"SELECT x FROM t ORDER BY PDate DESC, f(a, b), ID LIMIT 1; SELECT (SELECT y FROM u ORDER BY z) AS w",
         "SELECT x FROM t ORDER BY PDate DESC NULLS LAST, f(a, b) NULLS FIRST, ID NULLS FIRST LIMIT 1; "
         "SELECT (SELECT y FROM u ORDER BY z NULLS FIRST) AS w",
         0},
        {"SELECT sum(c ORDER BY s NULLS LAST, k) FROM t ORDER BY 'a, b'",
         "SELECT sum(c ORDER BY s NULLS LAST, k NULLS FIRST) FROM t ORDER BY 'a, b' NULLS FIRST", 0},
        {"SELECT ifnull(Type, '') || char(10), IFNULL (a, 'ifnull(') FROM Wine",
         "SELECT coalesce(Type, '') || chr(10), coalesce (a, 'ifnull(') FROM Wine", 0},
        {"SELECT ([Count]*[Price]) FROM t WHERE a IS NOT b AND c IS d AND e IS NOT NULL AND f IS NULL",
         "SELECT (\"count\"*\"price\") FROM t WHERE a IS DISTINCT FROM b AND c IS NOT DISTINCT FROM d AND e "
         "IS NOT "
         "NULL AND f IS NULL",
         0},
        {"SELECT count(*) FROM (SELECT a FROM (SELECT 1 AS a) WHERE a > 0) JOIN (SELECT 2) s ON 1 = 1",
         "SELECT count(*) FROM (SELECT a FROM (SELECT 1 AS a) AS subquery1 WHERE a > 0) AS subquery2 JOIN "
         "(SELECT 2) s ON 1 = 1",
         0},
        {"CREATE TEMP TABLE e (c REAL); SELECT CAST(x AS REAL)",
         "CREATE TEMP TABLE e (c double precision); SELECT CAST(x AS double precision)", 0},
        {"SELECT batch_cost(Inventory.ID_Inventory, FoodCost.Sort, FoodCost.ID_FoodCost, FoodCost.Quantity, "
         "Inventory.Price, f(a, b), PriceUnit.Multiple, Y) FROM t",
         "SELECT sum(line_figure(FoodCost.Quantity, Inventory.Price, f(a, b), PriceUnit.Multiple) / "
         "coalesce((CASE WHEN Y >= 1 AND Y <= 100 THEN Y END) / 100.0, 1.0) ORDER BY FoodCost.Sort NULLS "
         "FIRST, "
         "FoodCost.ID_FoodCost NULLS FIRST) FILTER (WHERE Inventory.ID_Inventory IS NOT NULL) FROM t",
         0},
        {"SELECT round(line_cost(q, p, f(a, b), mu, Y), 2) FROM t",
         "SELECT round((line_cost(q, p, f(a, b), mu) / coalesce((CASE WHEN Y >= 1 AND Y <= 100 THEN Y END) / "
         "100.0, 1.0)), 2) FROM t",
         0},
        {"SELECT ID FROM (SELECT ID, ifnull(PLU, '') || ' : (' || Name AS Shown FROM Wine) ORDER BY Shown = "
         "'a, b', ID",
         "SELECT ID FROM (SELECT ID, coalesce(PLU, '') || ' : (' || Name AS Shown FROM Wine) AS subquery1 "
         "ORDER BY "
         "Shown = 'a, b' NULLS FIRST, ID NULLS FIRST",
         0},
        {"INSERT INTO temp.OrderEdit SELECT x.char, mytemp.a FROM t x",
         "INSERT INTO pg_temp.OrderEdit SELECT x.char, mytemp.a FROM t x", 0},
    };
    for (const auto& c : cases) {
        const ServerSql::Translation t = ServerSql::translated(c.sql);
        EXPECT_EQ(t.text, c.server) << c.sql;
        EXPECT_EQ(t.parameters, c.parameters) << c.sql;
    }
}

// Two terminals or windows build their order sheets at once; the one that made the kitchen sees
// neither.
TEST_P(StoreTest, EachConnectionFillsWorkTablesOfItsOwn) {
    ScratchKitchen& kitchen = *this;
    Database office = kitchen.otherTerminal();
    Database line = kitchen.otherTerminal();
    office.exec("INSERT INTO InventoryOrder (Name) VALUES ('office')");
    line.exec("INSERT INTO InventoryOrder (Name) VALUES ('line 1'), ('line 2')");
    const auto sheet = [](Database& db) {
        QStringList names;
        Statement rows = db.prepare("SELECT Name FROM InventoryOrder ORDER BY rowid");
        while (rows.step())
            names << rows.text(0);
        return names;
    };
    EXPECT_EQ(sheet(office), QStringList({"office"}));
    EXPECT_EQ(sheet(line), QStringList({"line 1", "line 2"})) << "each numbers its own rows";
    EXPECT_EQ(sheet(kitchen.db), QStringList());
}

// A connection makes its work tables when a statement first names one. A change rolled back takes
// them with it; the next statement makes them again, and its rows never land in the shared table.
TEST_P(StoreTest, WorkTablesAreMadeWhenFirstNamedAndAgainAfterARollback) {
    ScratchKitchen& kitchen = *this;
    Database line = kitchen.otherTerminal();
    line.prepare("SELECT count(*) FROM Recipe").step();
    EXPECT_FALSE(Schema::hasWorkTables(line)) << "no statement named one";
    {
        Transaction change(line);
        line.exec("INSERT INTO InventoryOrder (Name) VALUES ('rolled back')");
        EXPECT_TRUE(Schema::hasWorkTables(line));
    }
    EXPECT_FALSE(Schema::hasWorkTables(line));
    line.exec("INSERT INTO InventoryOrder (Name) VALUES ('kept')");
    Statement own = line.prepare("SELECT Name FROM InventoryOrder");
    ASSERT_TRUE(own.step());
    EXPECT_EQ(own.text(0), "kept");
    EXPECT_FALSE(own.step());
    Statement shared = line.prepare(line.isServer() ? "SELECT count(*) FROM public.inventoryorder"
                                                    : "SELECT count(*) FROM main.InventoryOrder");
    ASSERT_TRUE(shared.step());
    EXPECT_EQ(shared.integer(0), 0);
}

TEST(ServerConnectionTest, ThePasswordOfAConnectionIsNeverShown) {
    EXPECT_EQ(
        ServerConnection::described("host=db.example port=5432 dbname=kitchen user=chef password=secret"),
        "user=chef dbname=kitchen host=db.example port=5432");
    EXPECT_EQ(ServerConnection::described("postgresql://chef:secret@db.example/kitchen"),
              "user=chef dbname=kitchen host=db.example");
    EXPECT_TRUE(ServerConnection::holdsPassword("postgresql://chef:secret@db.example/kitchen"));
    EXPECT_TRUE(ServerConnection::holdsPassword("host=db password='a b'"));
    EXPECT_FALSE(ServerConnection::holdsPassword("host=db user=chef"));
    EXPECT_EQ(ServerConnection::described("host='unclosed"), "(a connection that cannot be read)");
}

TEST(ServerConnectionTest, AKitchenLocationNamesAServerOnlyInLibpqsOwnWords) {
    const struct {
        const char* location;
        bool server;
    } cases[] = {
        {"postgresql://chef@db.example/kitchen", true},
        {"  host=office dbname=kitchen", true},
        {"host = office", true},
        {"service=kitchen", true},
        {"/home/chef/Pantrio/Data/Pantrio.mdb", false},
        {"Data/host=office.mdb", false},
        {"data/host=office", false},
        {"=office", false},
        {"nosuchkeyword=office", false},
        {"host", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServerConnection::namesServer(c.location), c.server) << c.location;
}

TEST(RuntimeLibraryTest, ALibraryOrFunctionThatIsNotThereIsNamedWithWhatItWasFor) {
    try {
        RuntimeLibrary(QStringLiteral("pantrio-none"), 3,
                       QStringLiteral("A kitchen server cannot be reached"));
        FAIL() << "loaded";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.text().startsWith("A kitchen server cannot be reached without libpantrio-none.so.3: "))
            << e.text().toStdString();
    }
    RuntimeLibrary pq(QStringLiteral("pq"), 5, QStringLiteral("A kitchen server cannot be reached"));
    void (*missing)() = nullptr;
    try {
        pq.resolve(missing, "PQnoSuchFunction");
        FAIL() << "resolved";
    } catch (const StoreError& e) {
        EXPECT_TRUE(
            e.text().contains("lacks PQnoSuchFunction: it is older than the version the program needs"))
            << e.text().toStdString();
    }
}

TEST(ServerConnectionTest, AServerThatCannotBeReachedIsNamedWithTheReason) {
    try {
        Database::connect("host=/nonexistent/socket/folder port=5 dbname=kitchen user=chef password=secret "
                          "connect_timeout=2");
        FAIL() << "connected";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.text().startsWith("The kitchen server user=chef connect_timeout=2 dbname=kitchen "
                                        "host=/nonexistent/socket/folder port=5 cannot be used: "))
            << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("No such file or directory")) << e.text().toStdString();
        EXPECT_FALSE(e.text().contains("secret"));
    }
}

// A failed statement inside a change: the file goes on with the change, the server rolls all of it
// back when asked to commit. Either way a commit that returns has saved what it holds.
TEST_P(StoreTest, ACommitThatReturnsHasSavedTheChange) {
    bool committed = false;
    {
        Transaction change(db);
        db.exec("INSERT INTO Notes (Note) VALUES ('kept')");
        EXPECT_THROW(db.exec("INSERT INTO Recipe (Name, Date) VALUES ('Bad', '2026-02-30')"), StoreError);
        try {
            change.commit();
            committed = true;
        } catch (const StoreError& error) {
            EXPECT_TRUE(error.text().startsWith("Nothing was saved")) << error.text().toStdString();
        }
    }
    EXPECT_EQ(committed, GetParam() == Engine::File);
    EXPECT_EQ(notes(), committed ? QStringList({"kept"}) : QStringList());
}

// Two terminals writing at once take turns: the second begins when the first has committed, and sees
// what it wrote, so a recalculation is always made from what the one before it left.
TEST_P(StoreTest, WritersTakeTurnsAndTheSecondSeesTheFirst) {
    Database other = otherTerminal();
    qint64 seenBySecond = -1;
    Transaction first(db);
    db.exec("INSERT INTO Notes (Note) VALUES ('first')");
    std::thread second([&] {
        Transaction turn(other);
        Statement count = other.prepare("SELECT count(*) FROM Notes WHERE Note = 'first'");
        seenBySecond = count.step() ? count.integer(0) : -1;
        other.exec("INSERT INTO Notes (Note) VALUES ('second')");
        turn.commit();
    });
    // Longer than a writer once waited before it gave up, as a long import would hold it.
    QThread::msleep(6000);
    first.commit();
    second.join();
    EXPECT_EQ(seenBySecond, 1) << "the second writer waited for the first";
    EXPECT_EQ(notes(), QStringList({"first", "second"}));
}
