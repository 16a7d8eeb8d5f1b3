/*
 * Creates a kitchen database for each test and checks what the schema promises by running SQL
 * against it: declared columns, key numbering, comparison without regard to case, refusal of wrong
 * values, protected deletes and work tables. Rows go in through insertRow or plain SQL and are
 * read back with statements, so the rules are tested where they are enforced, in the database. The
 * last test replaces the fixture's connection in order to reopen its file as an older kitchen.
 */
#include "store/Schema.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override { Schema::createKitchen(db); }

    // For queries that give one row with one whole number, as count(*) does even on an empty
    // table; the result of step is not looked at.
    qint64 count(const QString& sql) {
        Statement s = db.prepare(sql);
        s.step();
        return s.integer(0);
    }

    // Declared before the database so that the folder exists when the file is created and is
    // removed only after the connection is closed.
    QTemporaryDir dir;
    Database db = Database::create(dir.filePath("Pantrio.mdb"));
};

} // namespace

TEST_F(SchemaTest, EveryDeclaredTableAndFieldExists) {
    for (const Schema::Table& table : Schema::kitchenTables()) {
        QStringList columns;
        Statement info = db.prepare("SELECT name FROM pragma_table_info(?)");
        info.bindAll({table.name});
        while (info.step())
            columns << info.text(0);
        // Equal sizes together with the name checks below also rule out columns that the
        // declaration lacks.
        ASSERT_EQ(columns.size(), table.fields.size()) << table.name.toStdString();
        for (const Schema::Field& f : table.fields)
            EXPECT_TRUE(columns.contains(f.name)) << (table.name + "." + f.name).toStdString();
    }
    EXPECT_TRUE(Schema::kitchenTable("inventoryorder").hasField("Par"));
    EXPECT_TRUE(Schema::kitchenTable("RecipePrint").hasField("ID_Recipe"));
}

TEST_F(SchemaTest, AutonumberKeysAreReadBackAndNeverReused) {
    const qint64 first = insertRow(db, "Recipe", {{"Name", "Soup"}});
    const qint64 second = insertRow(db, "Recipe", {{"Name", "Stew"}});
    EXPECT_EQ(second, first + 1);
    db.exec("DELETE FROM Recipe WHERE ID_Recipe = " + QString::number(second));
    // A plain SQLite integer key takes the highest existing key plus one, so after keys 1 and 2
    // and the deletion of 2 it would hand out 2 again. Here the next must be 3, so that an old
    // reference cannot come to mean a new recipe.
    EXPECT_EQ(insertRow(db, "Recipe", {{"Name", "Salad"}}), second + 1);
}

TEST_F(SchemaTest, NamesAndUnitsCompareWithoutRegardToCase) {
    const qint64 factor = insertRow(db, "ConversionItem", {{"Name", "Weight"}});
    insertRow(db, "Conversion", {{"ConversionItem_ID", factor}, {"Unit", "Pound"}, {"Multiple", 1.0}});
    // SQLite's = and IN follow the column's collation, so they need one that ignores case, while
    // its LIKE ignores the case of ASCII letters by default.
    EXPECT_EQ(count("SELECT count(*) FROM Conversion WHERE Unit = 'POUND'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ConversionItem WHERE Name LIKE 'wei%'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM ConversionItem WHERE Name IN ('weight')"), 1);
}

TEST_F(SchemaTest, ValuesOfTheWrongKindAreRefused) {
    // The last case has the right form but names a day that does not exist, so checking the
    // pattern of a date is not enough.
    const struct {
        const char* table;
        const char* field;
        QVariant value;
    } refused[] = {
        {"Recipe", "YieldQuantity", "a dozen"},
        {"Inventory", "Price", "$12.35"},
        {"Recipe", "Rating", "ten"},
        {"Recipe", "Date", "7/4/2026"},
        {"Notes", "Date", "yesterday"},
        {"Price", "PDate", "2026-02-30"},
    };
    for (const auto& c : refused)
        EXPECT_THROW(insertRow(db, c.table, {{c.field, c.value}}), StoreError) << c.table << "." << c.field;

    // Numbers typed as text that read as numbers, and ISO dates, go in.
    EXPECT_NO_THROW(
        insertRow(db, "Recipe", {{"YieldQuantity", "12"}, {"Date", "2026-07-04"}, {"Rating", 7}}));
}

TEST_F(SchemaTest, AFactorOrUnitInUseByInventoryCannotBeDeleted) {
    const qint64 used = insertRow(db, "ConversionItem", {{"Name", "Flour"}});
    const qint64 usedUnit = insertRow(db, "Conversion", {{"ConversionItem_ID", used}, {"Unit", "cup"}});
    const qint64 spareUnit = insertRow(db, "Conversion", {{"ConversionItem_ID", used}, {"Unit", "ounce"}});
    const qint64 spare = insertRow(db, "ConversionItem", {{"Name", "Sugar"}});
    // This row puts one factor and one of its two units in use. The other unit and the other
    // factor stay free, to show that the guard looks at use and does not stop every delete.
    insertRow(db, "Inventory", {{"Name", "Flour"}, {"ConversionItem_ID", used}, {"Conversion_ID", usedUnit}});

    // The refused deletes raise nothing: the rows simply stay.
    EXPECT_NO_THROW(db.exec("DELETE FROM ConversionItem WHERE ID_ConversionItem = " + QString::number(used)));
    EXPECT_NO_THROW(db.exec("DELETE FROM Conversion WHERE ID_Conversion = " + QString::number(usedUnit)));
    db.exec("DELETE FROM Conversion WHERE ID_Conversion = " + QString::number(spareUnit));
    db.exec("DELETE FROM ConversionItem WHERE ID_ConversionItem = " + QString::number(spare));

    EXPECT_EQ(count("SELECT count(*) FROM ConversionItem"), 1);
    // Joins the remaining units into one text, so a surviving spare unit would show up beside cup
    // and fail the comparison.
    Statement units = db.prepare("SELECT group_concat(Unit) FROM Conversion");
    units.step();
    EXPECT_EQ(units.text(0), "cup");
}

TEST_F(SchemaTest, WorkTablesTakeACopyOfTheirMaster) {
    insertRow(db, "Inventory", {{"Name", "Butter"}, {"Count", 2.0}, {"Price", 3.2}, {"Purveyor_ID", 1}});
    // No columns are named, so values go in by position: a work table must have its master's
    // columns in the same order, then Total and one more. A column added to Inventory alone would
    // break both inserts. Total is 2.0 * 3.2 = 6.4.
    db.exec("INSERT INTO InventoryPrint SELECT *, ([Count]*[Price]) AS Total, NULL FROM Inventory");
    db.exec("INSERT INTO InventoryOrder SELECT *, ([Count]*[Price]) AS Total, 0 FROM Inventory");
    // The column holds a key in Inventory but must accept a purveyor's name in this work table.
    db.exec("UPDATE InventoryOrder SET Purveyor_ID = 'Valley Dairy'");
    Statement s = db.prepare("SELECT p.Total, o.Purveyor_ID FROM InventoryPrint p, InventoryOrder o");
    ASSERT_TRUE(s.step());
    EXPECT_DOUBLE_EQ(s.real(0), 6.4);
    EXPECT_EQ(s.text(1), "Valley Dairy");
}

// A kitchen made by an earlier version lacks the work tables added since: it opens, and each
// connection works in tables of its own made as this version defines them.
TEST_F(SchemaTest, AKitchenMadeBeforeAWorkTableOpensAndFillsItsOwn) {
    // The main prefix makes the drop hit the kitchen's own table; without it SQLite would pick a
    // temporary table of the same name first.
    db.exec("DROP TABLE main.PriceListApply");
    db.exec("DROP TABLE main.RecipePrint");
    // Taken now because the next line replaces the connection that knows it.
    const QString path = db.path();
    db = Database::create(dir.filePath("other.mdb")); // lets the kitchen go
    Database older = Database::open(path);
    older.exec("INSERT INTO PriceListApply (Item, Price) VALUES (1, 2.5)");
    older.exec("INSERT INTO RecipePrint (ID_Recipe, Name, CostNote) VALUES (1, 'Stock', 'Cost incomplete')");
    // The two tables are joined without a condition, so the count is the product of their row
    // counts: 1 only if each holds exactly its one new row.
    Statement rows = older.prepare("SELECT count(*) FROM PriceListApply, RecipePrint");
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.integer(0), 1);
}
