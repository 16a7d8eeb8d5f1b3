/*
 * Works out the food cost variance of a period and compares it with figures done by hand, on two
 * database engines. Before each test the fixture fills a scratch kitchen with units, priced items,
 * a dish whose glaze is itself a recipe, sales, a delivery and two closed counts. The order of
 * that setup matters, since a closed count keeps the price of its moment while the items go on
 * changing. The tests then ask for the period between two counts, and the last one follows it
 * through the report to the printed lines.
 */
#include "costing/FoodCostVariance.h"
#include "costing/Purchases.h"
#include "costing/StockCounts.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPainter.h"
#include "reports/VarianceReport.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <gtest/gtest.h>

#include "core/ScratchKitchen.h"

using namespace pantrio;

namespace {

// Glazed carrots, 4 portions of 2 lb of peeled carrots (half of what is bought is used) and a cup of
// glaze, made of 8 oz of butter for 2 cups. A week: counted on 12/6 and 12/13, carrots delivered on
// 12/10, 12 portions sold in between. Every figure below is worked out by hand.
class FoodCostVarianceTest : public ::testing::TestWithParam<Engine>, protected ScratchKitchen {
protected:
    FoodCostVarianceTest()
        : ScratchKitchen(GetParam()) {}

    void SetUp() override {
        weight = insertRow(db, "ConversionItem", {{"Name", "Weight"}});
        pound =
            insertRow(db, "Conversion", {{"ConversionItem_ID", weight}, {"Unit", "pound"}, {"Multiple", 1}});
        // A multiple says how many of the unit make one pound: 8 ounces are 8 / 16 = 0.5 lb. Cups
        // belong to another factor, so no multiple leads from them to pounds.
        ounce =
            insertRow(db, "Conversion", {{"ConversionItem_ID", weight}, {"Unit", "ounce"}, {"Multiple", 16}});
        const qint64 volume = insertRow(db, "ConversionItem", {{"Name", "Volume"}});
        cup = insertRow(db, "Conversion", {{"ConversionItem_ID", volume}, {"Unit", "cup"}, {"Multiple", 1}});
        butter = item("Butter", 4.00, weight, pound);
        carrots = item("Carrots", 1.00, weight, pound);
        // A recipe's 2 lb are peeled weight, so at 50 % a batch uses up 2 / 0.5 = 4 lb as bought
        // and counted.
        db.prepare("UPDATE Inventory SET YieldPercent = 50 WHERE ID_Inventory = ?")
            .bindAll({carrots})
            .execute();
        const qint64 glaze = recipe("Glaze", 2);
        line(glaze, butter, 8, ounce);
        const qint64 glazeItem = item("Glaze, house", 1.00, volume, cup);
        // Ties the glaze item to the recipe that makes it, so its usage can be traced to butter: a
        // cup is half of the 2-cup batch, or 4 oz.
        db.prepare("UPDATE Inventory SET recipecost = ? WHERE ID_Inventory = ?")
            .bindAll({glaze, glazeItem})
            .execute();
        dish = recipe("Glazed Carrots", 4);
        line(dish, carrots, 2, pound);
        line(dish, glazeItem, 1, cup);

        count({{carrots, 10}, {butter, 2}});
        StockCounts::close(db, QDate(2026, 12, 6));
        Schema::addTableIfMissing(db, "Sale");
        Schema::addTableIfMissing(db, "Purchase");
        // The sales of 12/6 and 12/14 are there to be left out: the first falls on the opening
        // count's day, the second after the closing count. Either one would change both revenue
        // and theoretical usage.
        for (const auto& [day, sold, revenue] :
             {std::tuple{"2026-12-06", 5, 50}, std::tuple{"2026-12-07", 8, 80},
              std::tuple{"2026-12-09", 4, 40}, std::tuple{"2026-12-14", 3, 30}})
            insertRow(db, "Sale",
                      {{"SaleDate", day}, {"Recipe_ID", dish}, {"Quantity", sold}, {"Revenue", revenue}});
        // Delivered at $1.10 a pound, neither the old price nor the new one, so a cost taken from
        // a price instead of the delivery's value would show.
        insertRow(
            db, "Purchase",
            {{"PurchaseDate", "2026-12-10"}, {"Inventory_ID", carrots}, {"Quantity", 6}, {"Value", 6.60}});
        // Has to come between the two counts: the opening one is closed with carrots at $1.00, the
        // closing one at $1.20, and the expected costs rest on both.
        db.exec("UPDATE Inventory SET Price = 1.20 WHERE Name = 'Carrots'");
        count({{carrots, 3}, {butter, 1}});
        StockCounts::close(db, QDate(2026, 12, 13));
    }
    qint64 item(const QString& name, double price, qint64 factor, qint64 unit) {
        return insertRow(
            db, "Inventory",
            {{"Name", name}, {"Price", price}, {"ConversionItem_ID", factor}, {"Conversion_ID", unit}});
    }
    qint64 recipe(const QString& name, double yield) {
        return insertRow(db, "Recipe", {{"Name", name}, {"YieldQuantity", yield}});
    }
    void line(qint64 recipeKey, qint64 itemKey, double quantity, qint64 unit) {
        insertRow(db, "FoodCost",
                  {{"Recipe_ID", recipeKey},
                   {"Inventory_ID", itemKey},
                   {"Quantity", quantity},
                   {"Conversion_ID", unit}});
    }
    // Clears the counts of all items before setting the given ones, so an item left out is
    // uncounted rather than carried over. The quantity is in whatever unit the item has at the
    // time.
    void count(const QList<QPair<qint64, double>>& counts) {
        db.exec("UPDATE Inventory SET Count = NULL");
        for (const auto& [key, quantity] : counts)
            db.prepare("UPDATE Inventory SET Count = ? WHERE ID_Inventory = ?")
                .bindAll({quantity, key})
                .execute();
    }

    qint64 weight = 0, pound = 0, ounce = 0, cup = 0;
    qint64 butter = 0, carrots = 0, dish = 0;
};

INSTANTIATE_TEST_SUITE_P(Engines, FoodCostVarianceTest, ::testing::Values(Engine::File, Engine::Server),
                         [](const auto& info) { return engineName(info.param); });

TEST_P(FoodCostVarianceTest, APeriodBetweenTwoCountsIsWorkedOutAsByHand) {
    const FoodCostPeriod period = FoodCostVariance::of(db, QDate(2026, 12, 6), QDate(2026, 12, 13));
    // Sold after the opening count up to the closing one: 8 + 4 portions, $120.
    EXPECT_DOUBLE_EQ(period.revenue, 120);
    ASSERT_EQ(period.items.size(), 2) << "the glaze is made, not bought: its butter is counted instead";
    const ItemVariance& carrot = period.items[0];
    EXPECT_EQ(carrot.item, "Carrots") << "the larger variance first";
    EXPECT_EQ(carrot.unit, "pound");
    EXPECT_DOUBLE_EQ(carrot.opening, 10);
    EXPECT_DOUBLE_EQ(carrot.received, 6);
    EXPECT_DOUBLE_EQ(carrot.closing, 3);
    EXPECT_DOUBLE_EQ(carrot.actualUsage(), 13);
    // 3 batches of 2 lb peeled, at 50 % yield: 12 lb bought.
    EXPECT_DOUBLE_EQ(carrot.theoretical, 12);
    EXPECT_DOUBLE_EQ(carrot.variance(), 1);
    EXPECT_DOUBLE_EQ(*carrot.price, 1.20) << "the closing count's price";
    EXPECT_DOUBLE_EQ(*carrot.varianceValue(), 1.20);
    const ItemVariance& butterUsed = period.items[1];
    // 3 cups of glaze are 1.5 batches of 8 oz: 0.75 lb.
    EXPECT_DOUBLE_EQ(butterUsed.theoretical, 0.75);
    // 2 + 0 - 1 = 1 lb used against 0.75 lb in theory: the 0.25 lb between them, at $4.00, is the
    // $1.00 below.
    EXPECT_DOUBLE_EQ(butterUsed.actualUsage(), 1);
    EXPECT_DOUBLE_EQ(*butterUsed.varianceValue(), 1.00);
    // Theoretical: 12 lb x $1.20 + 0.75 lb x $4.00. Actual: $18.00 opening + $6.60 - $7.60 closing.
    EXPECT_DOUBLE_EQ(period.theoreticalCost, 17.4);
    EXPECT_DOUBLE_EQ(period.actualCost, 17.0);
    EXPECT_DOUBLE_EQ(*period.theoreticalFoodCost(), 17.4 / 120);
    EXPECT_DOUBLE_EQ(*period.actualFoodCost(), 17.0 / 120);
    EXPECT_EQ(period.linesNotCounted, 0);
    EXPECT_EQ(period.dishesWithoutYield, 0);
}

TEST_P(FoodCostVarianceTest, APeriodRunsFromOneClosedCountToALaterOne) {
    // No count was closed on 12/5, and the second call has its dates the wrong way round; both are
    // refused rather than answered with an empty period.
    EXPECT_THROW(FoodCostVariance::of(db, QDate(2026, 12, 5), QDate(2026, 12, 13)), StoreError);
    EXPECT_THROW(FoodCostVariance::of(db, QDate(2026, 12, 13), QDate(2026, 12, 6)), StoreError);
    // A dish without a yield says nothing of a portion: left out, and said.
    db.prepare("UPDATE Recipe SET YieldQuantity = NULL WHERE ID_Recipe = ?").bindAll({dish}).execute();
    // The glazed carrots are the only dish sold, so without them nothing is left to add up and the
    // theoretical cost is exactly 0.
    const FoodCostPeriod period = FoodCostVariance::of(db, QDate(2026, 12, 6), QDate(2026, 12, 13));
    EXPECT_EQ(period.dishesWithoutYield, 1);
    EXPECT_EQ(period.theoreticalCost, 0);
    EXPECT_FALSE(FoodCostPeriod{}.actualFoodCost().has_value()) << "no revenue, no food cost";
}

// Thyme by the ounce, counted and delivered in ounces, then moved to pounds by a price list: each
// quantity is read in the unit it was taken in, so the week's figures are in pounds throughout.
TEST_P(FoodCostVarianceTest, CountsAndDeliveriesAreReadInTheUnitTheyWereTakenIn) {
    const qint64 thyme = item("Thyme", 1.125, weight, ounce);
    // Naming only thyme leaves carrots and butter uncounted on both days, which is why the period
    // has a single item.
    count({{thyme, 8}});
    StockCounts::close(db, QDate(2026, 12, 20));
    PurchaseRow delivered;
    delivered.item = thyme;
    delivered.date = QDate(2026, 12, 22);
    delivered.quantity = 16;
    delivered.value = 18;
    // The row names no unit, so it has to be applied while thyme is still in ounces, before the
    // move to pounds below.
    Purchases::apply(db, {delivered});
    count({{thyme, 4}});
    StockCounts::close(db, QDate(2026, 12, 27));
    // $18 a pound is the same price as $1.125 an ounce, 16 x 1.125, so the unit changes but not
    // what the stock is worth.
    db.prepare("UPDATE Inventory SET Price = 18, Conversion_ID = ? WHERE ID_Inventory = ?")
        .bindAll({pound, thyme})
        .execute();

    FoodCostPeriod period = FoodCostVariance::of(db, QDate(2026, 12, 20), QDate(2026, 12, 27));
    ASSERT_EQ(period.items.size(), 1);
    const ItemVariance& used = period.items[0];
    EXPECT_EQ(used.unit, "pound");
    EXPECT_DOUBLE_EQ(used.opening, 0.5);
    EXPECT_DOUBLE_EQ(used.received, 1);
    EXPECT_DOUBLE_EQ(used.closing, 0.25);
    EXPECT_DOUBLE_EQ(used.actualUsage(), 1.25);
    EXPECT_DOUBLE_EQ(*used.price, 18) << "$1.125 an ounce";
    // No dish was sold in this week, so the whole usage is variance: 1.25 lb x $18.
    EXPECT_DOUBLE_EQ(*used.varianceValue(), 22.5);
    EXPECT_DOUBLE_EQ(period.actualCost, 9 + 18 - 4.5) << "each count valued as it was taken";
    EXPECT_FALSE(period.incomplete());

    // A delivery in a unit of another factor is no quantity of pounds: left out, and said.
    insertRow(
        db, "Purchase",
        {{"PurchaseDate", "2026-12-23"}, {"Inventory_ID", thyme}, {"Quantity", 2}, {"Conversion_ID", cup}});
    // Nor is a cup of butter priced by the pound.
    insertRow(db, "FoodCost",
              {{"Recipe_ID", dish}, {"Inventory_ID", butter}, {"Quantity", 1}, {"Conversion_ID", cup}});
    // Four portions are one batch of the dish, which brings the cup of butter that cannot be
    // converted into the reckoning.
    insertRow(db, "Sale", {{"SaleDate", "2026-12-24"}, {"Recipe_ID", dish}, {"Quantity", 4}});
    period = FoodCostVariance::of(db, QDate(2026, 12, 20), QDate(2026, 12, 27));
    EXPECT_DOUBLE_EQ(period.items[0].received, 1);
    EXPECT_EQ(period.quantitiesNotCounted, 1);
    EXPECT_EQ(period.linesNotCounted, 1);
    EXPECT_EQ(period.incompleteText(),
              "Incomplete: 1 recipe line without units that convert is not in the theoretical usage; 1 count "
              "or delivery in a unit that no longer converts is not in the actual usage");
}

TEST_P(FoodCostVarianceTest, ThePeriodPrintsWithItsFiguresAndItsItems) {
    const FoodCostPeriod period = FoodCostVariance::of(db, QDate(2026, 12, 6), QDate(2026, 12, 13));
    ReportDefinition report = VarianceReport::definition(period);
    report.printed = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
    const std::optional<PageModel> paper = ReportLayout::layOut(report, VarianceReport::rows(period));
    ASSERT_EQ(paper->pages.size(), 1);
    // The gap is actual less theoretical, 14.17 - 14.50 = -0.33. It is negative although more was
    // used than in theory, because the opening carrots ($1.00) and the delivered ones ($1.10) cost
    // less than the $1.20 the theory is priced at.
    EXPECT_EQ(
        paper->pages[0].lines(),
        QStringList(
            {"Food Cost Variance", "From the count of 12/6/2026 to the count of 12/13/2026",
             "Revenue $120.00; theoretical food cost 14.50% ($17.40); actual 14.17% ($17.00); gap -0.33 "
             "points",
             "Item | Unit | Opening | Received | Closing | Used | In Theory | Variance | Value",
             "Carrots | pound | 10.00 | 6.00 | 3.00 | 13.00 | 12.00 | 1.00 | $1.20",
             "Butter | pound | 2.00 | 0.00 | 1.00 | 1.00 | 0.75 | 0.25 | $1.00",
             "Printed 12/14/2026 9:30 AM | Page 1 of 1"}));
    if (const QByteArray folder = qgetenv("PANTRIO_GALLERY"); !folder.isEmpty())
        ReportPainter::writePdf(*paper, QString::fromLocal8Bit(folder) + "/variance.pdf");
}

} // namespace
