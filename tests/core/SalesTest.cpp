#include "costing/SalesImport.h"
#include "format/NumberText.h"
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

    void SetUp() override {
        soup = insertRow(db, "Recipe", {{"Name", "Onion Soup"}, {"PLU", "101"}});
        tart = insertRow(db, "Recipe", {{"Name", "Tarte Tatin"}});
        insertRow(db, "Recipe", {{"Name", "Special"}});
        insertRow(db, "Recipe", {{"Name", "special"}});
    }
    QList<SaleRow> read(const QByteArray& csv, std::optional<DateOrder> order = std::nullopt) {
        const PriceListTable table = PriceListFile::read(csv);
        return SalesImport::read(db, table, SalesImport::proposed(table.header), order);
    }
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

    qint64 soup = 0, tart = 0;
};

INSTANTIATE_TEST_SUITE_P(Engines, SalesTest, ::testing::Values(Engine::File, Engine::Server),
                         [](const auto& info) { return engineName(info.param); });

TEST_P(SalesTest, ARowNamesItsDishByPluOrNameAndSaysWhyItCannotBeUsed) {
    const QList<SaleRow> rows = read("Revenue,Quantity,Dish,Date\n"
                                     "150,20,101,2026-12-01\n"
                                     "48.5,6,tarte tatin,12/1/2026\n"
                                     ",3,Special,12/1/2026\n"
                                     ",3,Pie,12/1/2026\n"
                                     ",3,101,Monday\n"
                                     ",-2,101,12/1/2026\n"
                                     ",two,101,12/1/2026\n"
                                     "a lot,2,101,12/1/2026\n");
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows[0].recipe, soup) << "by its PLU";
    EXPECT_EQ(rows[0].date, QDate(2026, 12, 1));
    EXPECT_EQ(rows[0].quantity, 20);
    EXPECT_EQ(rows[0].revenue, 150);
    EXPECT_EQ(rows[1].recipe, tart) << "by its name, whatever the case";
    EXPECT_EQ(rows[1].recipeName, "Tarte Tatin");
    EXPECT_EQ(rows[1].date, QDate(2026, 12, 1)) << "month first when the dates do not say";
    const QStringList problems{rows[0].problem, rows[1].problem, rows[2].problem, rows[3].problem,
                               rows[4].problem, rows[5].problem, rows[6].problem, rows[7].problem};
    EXPECT_EQ(problems, QStringList({"", "", "2 recipes answer to \"Special\"",
                                     "no recipe is named or has the PLU \"Pie\"", "\"Monday\" is no date",
                                     "the quantity \"-2\" is not a number of 0 or more",
                                     "the quantity \"two\" is not a number of 0 or more",
                                     "the revenue \"a lot\" is not a number"}));
    EXPECT_EQ(read("date,dish,quantity\n13/1/2026,101,1\n1/2/2026,101,1\n")[1].date, QDate(2026, 2, 1))
        << "a 13 in first place makes the file's dates day first";
    EXPECT_EQ(read("date,dish,quantity\n1/2/2026,101,1\n", DateOrder::DayMonth)[0].date, QDate(2026, 2, 1));
    EXPECT_THROW(read("day,dish,quantity\n1/2/2026,101,1\n"), StoreError) << "no date column";
}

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

} // namespace
