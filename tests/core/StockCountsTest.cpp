/*
 * Checks on both engines that stock counts and deliveries are kept in each item's price unit. A
 * count comes either from the Count column of Inventory through close(), or from a sheet through
 * read() and then apply(); invoices take the same two steps through Purchases. Reading gives a bad
 * row its problem, and applying passes over such rows. kept() reads one day's count lines back as
 * text.
 */
#include "costing/StockCounts.h"
#include "costing/Purchases.h"
#include "format/NumberText.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"

#include <gtest/gtest.h>

#include "core/ScratchKitchen.h"

using namespace pantrio;

namespace {

// Butter priced by the pound (16 ounces to it), cream by the quart, and salt never counted.
class StockCountsTest : public ::testing::TestWithParam<Engine>, protected ScratchKitchen {
protected:
    StockCountsTest()
        : ScratchKitchen(GetParam()) {}

    void SetUp() override {
        // Multiple says how many of a unit equal one another across the factor: 1 pound is 16
        // ounces. A quantity is converted by that ratio, so 24 ounces are 24 × 1 / 16 = 1.5
        // pounds.
        const qint64 weight = insertRow(db, "ConversionItem", {{"Name", "Weight"}});
        const qint64 pound =
            insertRow(db, "Conversion", {{"ConversionItem_ID", weight}, {"Unit", "pound"}, {"Multiple", 1}});
        insertRow(db, "Conversion", {{"ConversionItem_ID", weight}, {"Unit", "ounce"}, {"Multiple", 16}});
        butter = insertRow(db, "Inventory",
                           {{"Name", "Butter"},
                            {"StockNo", "B-1"},
                            {"Count", 3},
                            {"Price", 4.0},
                            {"ConversionItem_ID", weight},
                            {"Conversion_ID", pound}});
        // Salt has a price and a unit but no count; saffron, below, has a count but neither price
        // nor unit.
        insertRow(
            db, "Inventory",
            {{"Name", "Salt"}, {"Price", 1.0}, {"ConversionItem_ID", weight}, {"Conversion_ID", pound}});
        insertRow(db, "Inventory", {{"Name", "Saffron"}, {"Count", 2}});
    }
    // Takes the day as ISO text. ID_CountLine settles the order of two lines for one item, and a
    // null price is written as none.
    QStringList kept(const QString& day) {
        QStringList rows;
        Statement lines =
            db.prepare("SELECT Inventory.Name, CountLine.Quantity, CountLine.Price FROM CountLine "
                       "JOIN Inventory ON Inventory.ID_Inventory = CountLine.Inventory_ID "
                       "WHERE CountDate = ? ORDER BY Inventory.Name, CountLine.ID_CountLine");
        lines.bind(1, day);
        while (lines.step())
            rows << lines.text(0) + " " + NumberText::plain(lines.real(1)) + " @ " +
                        (lines.isNull(2) ? QString("none") : NumberText::plain(lines.real(2)));
        return rows;
    }

    qint64 butter = 0;
};

INSTANTIATE_TEST_SUITE_P(Engines, StockCountsTest, ::testing::Values(Engine::File, Engine::Server),
                         [](const auto& info) { return engineName(info.param); });

// close() copies count and price into lines of their own, so a later change to Inventory reaches a
// closed day only when that day is closed again.
TEST_P(StockCountsTest, TheCountColumnIsClosedAsTheCountOfADayAtTheDaysPrices) {
    EXPECT_TRUE(StockCounts::closed(db).isEmpty());
    // Butter and saffron are the two; the salt's count is null and gets no line. The saffron gets
    // one although it has no price.
    EXPECT_EQ(StockCounts::close(db, QDate(2026, 12, 6)), 2) << "every item with a count";
    EXPECT_EQ(kept("2026-12-06"), QStringList({"Butter 3 @ 4", "Saffron 2 @ none"}));
    db.exec("UPDATE Inventory SET Count = 1, Price = 5 WHERE Name = 'Butter'");
    EXPECT_EQ(StockCounts::close(db, QDate(2026, 12, 6)), 2);
    EXPECT_EQ(kept("2026-12-06"), QStringList({"Butter 1 @ 5", "Saffron 2 @ none"}))
        << "closed again, replaced";
    StockCounts::close(db, QDate(2026, 12, 13));
    // One of the two days was closed twice, yet each is listed once.
    const QList<ClosedCount> closed = StockCounts::closed(db);
    ASSERT_EQ(closed.size(), 2);
    EXPECT_EQ(closed[0].date, QDate(2026, 12, 13)) << "newest first";
    EXPECT_EQ(closed[1].items, 2);
}

TEST_P(StockCountsTest, ASheetIsCountedInEachItemsPriceUnit) {
    const PriceListTable sheet = PriceListFile::read("name,stock,count,unit\n"
                                                     ",B-1,2,\n"
                                                     "Butter,,24,OUNCE\n"
                                                     "Salt,,1,cup\n"
                                                     "Saffron,,1,\n"
                                                     "Pepper,,1,\n"
                                                     "Butter,,lots,\n");
    // Rows 0 and 1 are good, and rows 2 to 5 each fail for another reason. A blank unit stands for
    // the price unit, and OUNCE finds ounce whatever the case.
    const QList<CountRow> rows = StockCounts::read(db, sheet);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0].item, butter) << "by its stock number";
    EXPECT_EQ(rows[0].count, 2);
    EXPECT_EQ(rows[0].unit, "pound");
    EXPECT_EQ(rows[1].count, 1.5) << "24 ounces are a pound and a half";
    QStringList problems;
    for (const CountRow& row : rows.mid(2))
        problems << row.problem;
    EXPECT_EQ(problems, QStringList({"\"cup\" is not a unit of the item's factor",
                                     "the item has no unit it is priced in, which its quantities are kept in",
                                     "no one item has the name \"Pepper\"",
                                     "the count \"lots\" is not a number of 0 or more"}));
    // Counted in two places, the butter is both; a second import of the day replaces them.
    EXPECT_EQ(StockCounts::apply(db, QDate(2026, 12, 6), rows), 2);
    // The ounces were turned into pounds, so both lines can carry the price of a pound, 4. The
    // four rows with a problem left no line.
    EXPECT_EQ(kept("2026-12-06"), QStringList({"Butter 2 @ 4", "Butter 1.5 @ 4"}));
    StockCounts::apply(db, QDate(2026, 12, 6), rows.mid(0, 1));
    EXPECT_EQ(kept("2026-12-06"), QStringList({"Butter 2 @ 4"}));
    // A header with quantity but no count refuses the sheet as a whole, by an exception instead of
    // a problem in each row.
    EXPECT_THROW(StockCounts::read(db, PriceListFile::read("name,quantity\nButter,2\n")), StoreError);
}

// A delivery is kept in the item's price unit at what it cost: the invoice's price of the unit it is
// written in, or the item's own when the invoice gives none.
TEST_P(StockCountsTest, AnInvoiceListIsKeptAsWhatWasReceived) {
    const QByteArray invoice = "date,name,stock,quantity,unit,price\n"
                               "2026-12-07,,B-1,32,ounce,0.30\n"
                               "2026-12-07,Butter,,2,,\n"
                               "12/8/2026,Salt,,1,,\n"
                               "2026-12-08,Saffron,,1,,\n"
                               "2026-12-08,Butter,,1,cup,\n"
                               "2026-12-08,Butter,,1,,free\n"
                               "someday,Butter,,1,,\n";
    // 32 ounces at 0.30 are worth 9.60. The 2 pounds of butter without a price take the item's
    // 4.00 and are worth 8, and the pound of salt is worth its own 1.00.
    const QList<PurchaseRow> rows = Purchases::read(db, PriceListFile::read(invoice));
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0].quantity, 2) << "32 ounces are 2 pounds";
    EXPECT_DOUBLE_EQ(rows[0].value, 9.6) << "at 30 cents an ounce";
    EXPECT_EQ(rows[1].value, 8) << "at the item's own $4.00 a pound";
    EXPECT_EQ(rows[2].date, QDate(2026, 12, 8));
    EXPECT_EQ(rows[2].value, 1);
    QStringList problems;
    for (const PurchaseRow& row : rows.mid(3))
        problems << row.problem;
    EXPECT_EQ(problems,
              QStringList({"the item has no unit it is priced in, which its quantities are kept in",
                           "\"cup\" is not a unit of the item's factor",
                           "the price \"free\" is not a number of 0 or more", "\"someday\" is no date"}));
    // A purchase row brings its own date, so apply() takes no day as the one for counts does. Of
    // the seven rows, the four with a problem are not written.
    EXPECT_EQ(Purchases::apply(db, rows), 3);
    EXPECT_EQ(Purchases::apply(db, rows), 3) << "imported twice";
    Statement kept = db.prepare("SELECT count(*), sum(Value) FROM Purchase");
    ASSERT_TRUE(kept.step());
    EXPECT_EQ(kept.integer(0), 3) << "counts once";
    // 9.6 + 8 + 1. After the second import a sum of 37.2 would mean that the first had not been
    // replaced.
    EXPECT_DOUBLE_EQ(kept.real(1), 18.6);
    EXPECT_THROW(Purchases::read(db, PriceListFile::read("date,name\n2026-12-07,Butter\n")), StoreError);
}

} // namespace
