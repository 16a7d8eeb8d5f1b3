/*
 * Runs sales imports, and the menu classing built on them, against an empty kitchen on both
 * engines. CSV text goes through read(), which lets the header pick the columns and matches rows
 * to recipes; apply() writes the rows to the Sale table, and stored() reads that table back as
 * text. The last test carries imported sales on into MenuEngineering and lays the result out as a
 * report. SetUp fills a new kitchen for each test, so Sale holds only what that test imported.
 */
#include "costing/MenuEngineering.h"
#include "costing/SalesImport.h"
#include "format/NumberText.h"
#include "reports/MenuEngineeringReport.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPainter.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"

#include <gtest/gtest.h>

#include "core/ScratchKitchen.h"

using namespace pantrio;

namespace {

class SalesTest : public ::testing::TestWithParam<Engine>, protected ScratchKitchen {
protected:
    SalesTest()
        : ScratchKitchen(GetParam()) {}

    // The soup can be found by its PLU, the tart only by its name. Special and special differ in
    // case alone, so a lookup by name that ignores case finds two and cannot choose.
    void SetUp() override {
        soup = insertRow(db, "Recipe", {{"Name", "Onion Soup"}, {"PLU", "101"}});
        tart = insertRow(db, "Recipe", {{"Name", "Tarte Tatin"}});
        insertRow(db, "Recipe", {{"Name", "Special"}});
        insertRow(db, "Recipe", {{"Name", "special"}});
    }
    // Without an order the import tells day first from month first by the dates in the file. The
    // columns follow the header, so a test may write them in another sequence.
    QList<SaleRow> read(const QByteArray& csv, std::optional<DateOrder> order = std::nullopt) {
        const PriceListTable table = PriceListFile::read(csv);
        return SalesImport::read(db, table, SalesImport::proposed(table.header), order);
    }
    // One string a row: date, recipe key, quantity, revenue. ID_Sale settles the order of two rows
    // for one dish and day. A null revenue is written as nothing, so such a string ends in a
    // space.
    QStringList stored() {
        QStringList rows;
        Statement sales = db.prepare("SELECT SaleDate, Recipe_ID, Quantity, Revenue FROM Sale "
                                     "ORDER BY SaleDate, Recipe_ID, ID_Sale");
        while (sales.step())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(sales.text(0), QString::number(sales.integer(1)),
                             NumberText::plain(sales.real(2)),
                             sales.isNull(3) ? QString() : NumberText::plain(sales.real(3)));
        return rows;
    }

    // Set by SetUp. The soup goes in first, and the lists expected of stored() count on its key
    // being the lower one.
    qint64 soup = 0, tart = 0;
};

INSTANTIATE_TEST_SUITE_P(Engines, SalesTest, ::testing::Values(Engine::File, Engine::Server),
                         [](const auto& info) { return engineName(info.param); });

// A bad row does not stop the reading: all twelve come back in file order, each with its own
// reason in problem. An empty problem marks a usable row, here rows 0, 1 and 8.
TEST_P(SalesTest, ARowNamesItsDishByPluOrNameAndSaysWhyItCannotBeUsed) {
    const QList<SaleRow> rows = read("Revenue,Quantity,Dish,Date\n"
                                     "150,20,101,2026-12-01\n"
                                     "48.5,6,tarte tatin,12/1/2026\n"
                                     ",3,Special,12/1/2026\n"
                                     ",3,Pie,12/1/2026\n"
                                     ",3,101,Monday\n"
                                     "5,-2,101,12/1/2026\n"
                                     ",two,101,12/1/2026\n"
                                     "a lot,2,101,12/1/2026\n"
                                     "-7.5,-1,101,12/1/2026\n"
                                     ",1e308,101,12/1/2026\n"
                                     "1e308,2,101,12/1/2026\n"
                                     "-3,2,101,12/1/2026\n");
    ASSERT_EQ(rows.size(), 12);
    EXPECT_EQ(rows[0].recipe, soup) << "by its PLU";
    EXPECT_EQ(rows[0].date, QDate(2026, 12, 1));
    EXPECT_EQ(rows[0].quantity, 20);
    EXPECT_EQ(rows[0].revenue, 150);
    EXPECT_EQ(rows[1].recipe, tart) << "by its name, whatever the case";
    EXPECT_EQ(rows[1].recipeName, "Tarte Tatin");
    EXPECT_EQ(rows[1].date, QDate(2026, 12, 1)) << "month first when the dates do not say";
    QStringList problems;
    for (const SaleRow& row : rows)
        problems << row.problem;
    // The signs must agree: -2 sold for 5 and 2 sold for -3 are both refused, while -1 for -7.5 is
    // a refund and passes. 1e308 still fits a double, so it is the range that turns it away.
    EXPECT_EQ(problems,
              QStringList({"", "", "2 recipes answer to \"Special\"",
                           "no recipe is named or has the PLU \"Pie\"", "\"Monday\" is no date",
                           "a refund (a negative quantity) takes back its revenue, which is then negative",
                           "the quantity \"two\" is not a number from -1000000 to 1000000",
                           "the revenue \"a lot\" is not a number from -1000000000 to 1000000000", "",
                           "the quantity \"1e308\" is not a number from -1000000 to 1000000",
                           "the revenue \"1e308\" is not a number from -1000000000 to 1000000000",
                           "a negative revenue is a refund's, whose quantity is negative too"}));
    EXPECT_EQ(rows[8].quantity, -1) << "a refund subtracts";
    EXPECT_EQ(rows[8].revenue, -7.5);
    // 1/2/2026 alone could be 2 January or 1 February. 13/1/2026 can only be day first, and that
    // decides for the other row too.
    EXPECT_EQ(read("date,dish,quantity\n13/1/2026,101,1\n1/2/2026,101,1\n")[1].date, QDate(2026, 2, 1))
        << "a 13 in first place makes the file's dates day first";
    EXPECT_EQ(read("date,dish,quantity\n1/2/2026,101,1\n", DateOrder::DayMonth)[0].date, QDate(2026, 2, 1));
    EXPECT_THROW(read("when,dish,quantity\n1/2/2026,101,1\n"), StoreError) << "no date column";
    // A point of sale's export, without a column named for the program.
    const SalesColumns pos =
        SalesImport::proposed({"Business Date", "Menu Item", "Qty Sold", "Gross Sales", "Net Sales"});
    // Positions in the header, counted from 0. With both Gross Sales (3) and Net Sales (4)
    // present, the net column is taken as the revenue.
    EXPECT_EQ(std::tuple(pos.date, pos.dish, pos.quantity, pos.revenue), std::tuple(0, 1, 2, 4));
    const SalesColumns other = SalesImport::proposed({"Item Name", "Date", "Quantity", "Amount"});
    EXPECT_EQ(std::tuple(other.date, other.dish, other.quantity, other.revenue), std::tuple(1, 0, 2, 3));
}

// What is replaced is a pair of day and dish, not the whole day. The old rows of a pair must go
// once, before the import's own are written: cleared again for each row, the till with 4 would
// wipe out the one with 20.
TEST_P(SalesTest, ADayImportedAgainReplacesWhatWasKeptForTheDishesItNames) {
    const QByteArray monday = "date,dish,quantity,revenue\n"
                              "2026-12-07,101,20,150\n"
                              "2026-12-07,101,4,30\n" // a second till: both count
                              "2026-12-07,Tarte Tatin,6,48\n"
                              "2026-12-08,101,11,\n";
    EXPECT_EQ(SalesImport::apply(db, read(monday)), 4);
    EXPECT_EQ(SalesImport::apply(db, read(monday)), 4);
    const QString s = QString::number(soup), t = QString::number(tart);
    EXPECT_EQ(stored(), QStringList({"2026-12-07 " + s + " 20 150", "2026-12-07 " + s + " 4 30",
                                     "2026-12-07 " + t + " 6 48", "2026-12-08 " + s + " 11 "}))
        << "imported twice, counted once";
    // A corrected soup count for Monday leaves the tart's Monday and the soup's Tuesday alone.
    SalesImport::apply(db, read("date,dish,quantity\n2026-12-07,Onion Soup,25\n"));
    EXPECT_EQ(stored(), QStringList({"2026-12-07 " + s + " 25 ", "2026-12-07 " + t + " 6 48",
                                     "2026-12-08 " + s + " 11 "}));
}

// Four dishes of one yield each, their cost one line of butter at $1.00 an ounce, sold 50, 40, 5 and 5
// in the week: mix against 70 % of an even share (17.5 %), margin against the sold-weighted $10.90.
TEST_P(SalesTest, AMenusDishesAreClassedByWhatTheySellAndEarn) {
    const qint64 weight = insertRow(db, "ConversionItem", {{"Name", "Weight"}});
    const qint64 ounce =
        insertRow(db, "Conversion", {{"ConversionItem_ID", weight}, {"Unit", "ounce"}, {"Multiple", 1}});
    const qint64 butter = insertRow(
        db, "Inventory",
        {{"Name", "Butter"}, {"Price", 1.0}, {"ConversionItem_ID", weight}, {"Conversion_ID", ounce}});
    const qint64 menu = insertRow(db, "Menu", {{"Name", "Brasserie"}});
    QList<qint64> dishes;
    // The margins are 14, 7, 18 and 4 dollars. Weighted by what was sold they give (700 + 280 + 90
    // + 20) / 100 = 10.90; a plain average would be 10.75, so the two cannot be mistaken for each
    // other.
    for (const auto& [name, price, ounces, sold] :
         {std::tuple{"Steak frites", 20, 6, 50}, std::tuple{"Omelette", 12, 5, 40},
          std::tuple{"Sole", 25, 7, 5}, std::tuple{"Consomme", 10, 6, 5}}) {
        const qint64 dish =
            insertRow(db, "Recipe", {{"Name", name}, {"YieldQuantity", 1}, {"SalesPrice", price}});
        insertRow(
            db, "FoodCost",
            {{"Recipe_ID", dish}, {"Inventory_ID", butter}, {"Quantity", ounces}, {"Conversion_ID", ounce}});
        insertRow(db, "MenuCompile", {{"Menu_ID", menu}, {"Recipe_ID", dish}});
        // Each dish also sells 99 on 20 December, outside the week asked for below; counted in,
        // they would make the total 496 instead of 100. Each import names another dish, so none
        // replaces an earlier one.
        SalesImport::apply(db, read(QByteArray("date,dish,quantity\n2026-12-07,") + name + "," +
                                    QByteArray::number(sold) + "\n2026-12-20," + name + ",99\n"));
        dishes << dish;
    }
    const EngineeredMenu engineered = MenuEngineering::of(db, menu, QDate(2026, 12, 7), QDate(2026, 12, 13));
    EXPECT_EQ(engineered.sold, 100) << "the week only";
    EXPECT_DOUBLE_EQ(*engineered.popularMix, 0.175);
    EXPECT_DOUBLE_EQ(*engineered.averageMargin, 10.9);
    ASSERT_EQ(engineered.dishes.size(), 4);
    // Consomme (5 %, $4) is under both bars, Omelette (40 %, $7) passes on mix alone, Sole (5 %,
    // $18) on margin alone and Steak frites (50 %, $14) on both, so the four dishes get four
    // different classes.
    QStringList classes;
    for (const EngineeredDish& dish : engineered.dishes)
        classes << dish.recipe + " " + EngineeredDish::nameOf(*dish.dishClass);
    EXPECT_EQ(classes,
              QStringList({"Consomme dog", "Omelette plowhorse", "Sole puzzle", "Steak frites star"}))
        << "in the menu's order";
    // The steak was inserted first but is listed last, hence index 3 here and 0 in dishes.
    const EngineeredDish& steak = engineered.dishes[3];
    EXPECT_EQ(steak.recipeKey, dishes[0]);
    EXPECT_DOUBLE_EQ(*steak.mix, 0.5);
    EXPECT_DOUBLE_EQ(*steak.price, 20);
    EXPECT_DOUBLE_EQ(*steak.portionCost, 6);
    EXPECT_DOUBLE_EQ(*steak.margin, 14);
    EXPECT_FALSE(MenuEngineering::of(db, menu, QDate(2027, 1, 1), QDate(2027, 1, 7)).dishes[0].dishClass)
        << "nothing sold, nothing to class";

    ReportDefinition report =
        MenuEngineeringReport::definition("Brasserie", QDate(2026, 12, 7), QDate(2026, 12, 13), engineered);
    report.printed = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
    const std::optional<PageModel> paper =
        ReportLayout::layOut(report, MenuEngineeringReport::rows(engineered));
    ASSERT_EQ(paper->pages.size(), 1);
    EXPECT_EQ(paper->pages[0].lines().mid(0, 5),
              QStringList({"Menu Engineering", "Brasserie, sold from 12/7/2026 to 12/13/2026",
                           "100 dishes sold; popular from a 17.50% share; average margin $10.90",
                           "Dish | Sold | Mix | Price | Portion Cost | Margin | Class",
                           "Consomme | 5 | 5.00% | $10.00 | $6.00 | $4.00 | dog"}));
    // Only when PANTRIO_GALLERY names a folder is the page also written there as a PDF; nothing is
    // expected of it.
    if (const QByteArray folder = qgetenv("PANTRIO_GALLERY"); !folder.isEmpty())
        ReportPainter::writePdf(*paper, QString::fromLocal8Bit(folder) + "/menu-engineering.pdf");
}

} // namespace
