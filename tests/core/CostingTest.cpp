/*
 * Checks the costing of recipe lines, of items priced from recipes and of menus, first on values
 * built in memory and then on scratch kitchens kept in a file and on a server. A fixture's SetUp
 * inserts a small kitchen whose figures can be worked by hand; each test changes rows, runs a
 * costing call and reads the result back. Lines are read from the database, summed into a batch
 * cost and divided by the yield, and a recalculation stores that unit cost as the price of the
 * item made from the recipe, which then feeds the recipes above it. Rows changed by plain SQL
 * reach those prices only after a recalculation, so the order of change, recalculation and reading
 * matters. The same figures are then expected from the tab, the exports, the printed report and
 * the menus.
 */
#include "costing/CostExport.h"
#include "costing/CostGaps.h"
#include "costing/IngredientLines.h"
#include "costing/InventoryPricing.h"
#include "costing/KitchenCheck.h"
#include "costing/LineConversion.h"
#include "costing/MenuCostExport.h"
#include "costing/MenuCosting.h"
#include "costing/MenuPortions.h"
#include "costing/PriceChangeImpact.h"
#include "costing/PrintCosts.h"
#include "costing/RecipeCosting.h"
#include "costing/RecipeLines.h"
#include "costing/RecipePricedItems.h"
#include "costing/UnitAliases.h"
#include "format/DataCell.h"
#include "format/Money.h"
#include "records/MenuLinks.h"
#include "records/MenuRecipeNames.h"
#include "records/RecordRows.h"
#include "records/RecordTable.h"
#include "reports/PriceImpactReport.h"
#include "reports/RecipeReports.h"
#include "reports/ReportLayout.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/OptionsRecord.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include "core/ScratchKitchen.h"
#include "support/ReadOnlyFiles.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>
#include <QThread>
#include <gtest/gtest.h>

#include <thread>

namespace pantrio {
namespace {

// Compares equal to an empty optional of whatever type, so an expectation can tell a figure that
// is not there from a figure of 0.
constexpr auto none = std::nullopt;

TEST(DataCell, WritesTextAndNumbersAsDataFilesReadThem) {
    // The name mixes what a JSON writer has to treat apart: quotes to escape, a letter of two
    // UTF-8 bytes, a fish that takes two UTF-16 units, a line break and a control character, which
    // JSON does not allow raw inside a string.
    const QString name = u"Sole \"Meunière\", 🐟\n\x01"_qs;
    QByteArray json = "[";
    DataCell::text(name).appendJson(json);
    json += ", ";
    DataCell::number(0.1 + 0.2).appendJson(json);
    json += ", ";
    // JSON has no word for infinity. Written bare it would make the whole text unreadable and
    // leave the parsed array empty, which the size check below would report; it has to come out as
    // null.
    DataCell::number(std::numeric_limits<double>::infinity()).appendJson(json);
    json += "]";
    const QJsonArray read = QJsonDocument::fromJson(json).array();
    ASSERT_EQ(read.size(), 3) << json.toStdString();
    EXPECT_EQ(read[0].toString(), name) << "a character beyond the BMP stays whole";
    EXPECT_EQ(read[1].toDouble(), 0.1 + 0.2) << "the shortest digits read back as the same double";
    EXPECT_TRUE(read[2].isNull());
    // A name that needs no escape, a backslash that does, the delete character, which JSON allows
    // as it is, and an empty text, which must read back as a string.
    for (const QString& plain : {u"Chicken Stock"_qs, u"C:\\stock"_qs, u"del\x7f"_qs, u""_qs}) {
        QByteArray one = "[";
        DataCell::text(plain).appendJson(one);
        EXPECT_EQ(QJsonDocument::fromJson(one + "]").array()[0].toString(), plain) << one.toStdString();
    }
    QByteArray csv;
    DataCell::text("a,b").appendCsv(csv);
    csv += ',';
    DataCell::number(std::nullopt).appendCsv(csv);
    csv += ',';
    DataCell::key(42).appendCsv(csv);
    // Quotes appear just where the comma inside the text would split the field. The absent number
    // leaves nothing between its commas, so it cannot be taken for 0.
    EXPECT_EQ(csv, "\"a,b\",,42");
}

TEST(Money, ShowsAndReadsPrices) {
    EXPECT_EQ(Money::currency(3), "$3.00");
    // The nearest double to 2.675 lies slightly below it, so rounding the binary value to two
    // decimals would give 2.67.
    EXPECT_EQ(Money::currency(2.675), "$2.68") << "kept in whole cents";
    // Half a cent rounds away from zero as the amount is written, though binary holds it a hair
    // below: the Costing tab, the printed report and the engine's round() show one figure.
    for (const auto& [amount, shown] : {std::pair{0.575, "$0.58"}, {1.005, "$1.01"}, {-0.575, "-$0.58"}}) {
        // The report's layout and Money::cents are checked on the same amounts, so that a change
        // to the rounding in one of them shows up against the other.
        EXPECT_EQ(ReportLayout::format(amount, ValueFormat::Money), shown) << amount;
        // Taking the dollar sign out of "-$0.58" leaves "-0.58". The result of cents is thus still
        // an amount in dollars, rounded to whole cents, and not a count of cents: 0.575 gives 0.58
        // and not 58.
        EXPECT_EQ(Money::cents(amount), QString(shown).remove('$').toDouble()) << amount;
    }
    EXPECT_EQ(Money::currency(0.575), "$0.58");
    // Takes a fraction and multiplies it for display. The desired food cost of a recipe is kept as
    // a percentage instead, 25 for 25%, so the two cannot be passed for one another.
    EXPECT_EQ(Money::percent(0.3), "30.00%");
    EXPECT_EQ(Money::parse("$1,234.50"), 1234.5);
    EXPECT_EQ(Money::parse(" 2.5 "), 2.5);
    // Parentheses mean a negative amount, as in bookkeeping: ($2.50) reads as -2.5.
    EXPECT_EQ(Money::parse("($2.50)"), -2.5);
    // Text that is no amount gives an empty result instead of 0, which would be taken for a real
    // price.
    EXPECT_EQ(Money::parse("two dollars"), none);
}

// A line's cost is quantity × price × the price unit's multiple ÷ the line unit's multiple. With
// the quantity and both multiples at 1 the line costs exactly what is passed in, so the tests
// below can name a batch total directly.
CostedLine pricedLine(double cost) {
    CostedLine line;
    line.quantity = 1;
    line.price = cost;
    line.lineMultiple = 1;
    line.priceMultiple = 1;
    return line;
}

TEST(RecipeCosting, SummarizesTheBatchPerYieldUnitAndAgainstThePrices) {
    using Caption = FoodCostSummary::YieldCaption;
    const struct {
        const char* what;
        // The terms are, in order, the yield, its unit, the selling price of a yield unit and the
        // desired food cost as a percentage. An empty one leaves out the figures that rest on it.
        RecipeTerms terms;
        // For the first case: 30.00 ÷ 10 quarts is 3.00 a quart, 3.00 ÷ 10.00 is a food cost of
        // 0.3, and 3.00 ÷ 0.25 is the 12.00 needed. Without a yield the batch takes the place of
        // the unit: 30.00 ÷ 10.00 is 3.0, and 30.00 ÷ 0.25 is 120.00.
        std::optional<double> perUnit, foodCost, required;
        Caption caption;
    } cases[] = {
        {"30.00 for 10 quarts sold at 10.00, 25% desired",
         {10, "quart", 10, 25},
         3.0,
         0.3,
         12.0,
         Caption::PerUnit},
        {"no yield: food cost of the batch",
         {none, "quart", 10, 25},
         none,
         3.0,
         120.0,
         Caption::YieldMissing},
        {"a yield of 0 is no yield", {0, "quart", 60, none}, none, 0.5, none, Caption::YieldMissing},
        {"a yield without unit is per serving",
         {10, QString(), none, none},
         3.0,
         none,
         none,
         Caption::PerServing},
        {"a price or desired food cost of 0 leaves its figure out",
         {10, "quart", 0, 0},
         3.0,
         none,
         none,
         Caption::PerUnit},
    };
    for (const auto& c : cases) {
        // The two lines of 20 and 10 add up to the 30.00 each case starts from, so the sum over
        // several lines is checked along with the divisions.
        const FoodCostSummary summary = RecipeCosting::summarize({pricedLine(20), pricedLine(10)}, c.terms);
        EXPECT_EQ(summary.batchTotal, 30.0) << c.what;
        EXPECT_EQ(summary.costPerYieldUnit, c.perUnit) << c.what;
        EXPECT_EQ(summary.foodCost, c.foodCost) << c.what;
        EXPECT_EQ(summary.requiredSellingPrice, c.required) << c.what;
        EXPECT_EQ(summary.caption, c.caption) << c.what;
    }
    // The caption's text carries the yield unit, so it changes with the recipe and not just with
    // the kind of caption.
    EXPECT_EQ(RecipeCosting::summarize({pricedLine(30)}, {10, "quart", none, none}).captionText(),
              "Total cost per quart:");
    EXPECT_EQ(RecipeCosting::summarize({pricedLine(30)}, {none, "quart", none, none}).captionText(),
              "A Yield must be specified in the Detail tab to complete foodcosting");
    EXPECT_EQ(RecipeCosting::summarize(QList<CostedLine>{}, {10, "quart", 10, 25}).captionText(), "")
        << "no lines, no caption";
}

TEST(RecipeCosting, ALineMissingATermShowsNoCost) {
    CostedLine line = pricedLine(4);
    line.lineKey = 7;
    line.itemKey = 3;
    line.quantity = 2;
    line.lineUnit = "cup";
    line.itemName = "Flour";
    line.priceUnit = "pound";
    // Without this multiple nothing says how many cups make a pound. The quantity and the price
    // are both there, yet they cannot be brought together into a cost.
    line.lineMultiple.reset();
    // The row keeps its fifteen cells and leaves the cost empty, so columns do not shift. The
    // first cell is the line's key, the seventh the price, the eleventh the item's key and the
    // last the yield percentage; other tests pick cells by these positions.
    EXPECT_EQ(RecipeCosting::cells(line), QStringList({"7", "2", "cup", "Flour", "", "@", "$4.00", "pound",
                                                       "", "", "3", "", "", "", ""}));
    const FoodCostSummary summary = RecipeCosting::summarize({line}, {10, "quart", 10, 25});
    // A batch whose single line has no cost has no total, and the figures derived from the total
    // are empty as well. A total of 0 would make the dish look free and give it a food cost of 0%.
    EXPECT_EQ(summary.batchTotal, none);
    EXPECT_EQ(summary.foodCost, none);
    EXPECT_EQ(summary.requiredSellingPrice, none);
}

TEST(RecipeCosting, WritesTheLinesAsIngredientText) {
    CostedLine flour;
    flour.quantity = 2;
    flour.lineUnit = "Cup";
    // At 3.5 cups to the pound, 2 cups at $0.80 a pound cost 2 × 0.80 ÷ 3.5 = 0.457, printed as
    // $0.46.
    flour.lineMultiple = 3.5;
    flour.itemName = "Flour";
    flour.modifier = "sifted";
    flour.price = 0.80;
    flour.priceUnit = "Pound";
    flour.priceMultiple = 1;
    CostedLine salt;
    // Salt has a name and nothing else: its text drops the quantity, the unit and the whole part
    // from the @ on, so no half-filled price is shown.
    salt.itemName = "Salt";
    EXPECT_EQ(RecipeCosting::ingredientText({flour, salt}, true),
              "2 Cup Flour  sifted    @ $0.80 Pound = $0.46\nSalt  \n");
    // With the flag off the price part is left out, though the line has a cost.
    EXPECT_EQ(RecipeCosting::ingredientText({flour}, false), "2 Cup Flour  sifted  \n");
    // With 80% usable, more has to be bought for the same 2 cups: 0.457 ÷ 0.8 = 0.571, printed as
    // $0.57 with the yield named beside the price.
    flour.yieldPercent = 80;
    EXPECT_EQ(RecipeCosting::ingredientText({flour}, true),
              "2 Cup Flour  sifted    @ $0.80 Pound at 80% yield = $0.57\n");
}

// A small kitchen: butter by the pound, a sauce made from it by the quart, and a plate that uses the
// sauce by the cup, each priced from its recipe.
class RecipeCostingTest : public ::testing::TestWithParam<Engine>, protected ScratchKitchen {
protected:
    // The test parameter picks the engine of the scratch kitchen, so a test written with TEST_P
    // runs once on a file and once on a server and has to hold on both.
    RecipeCostingTest()
        : ScratchKitchen(GetParam()) {}

    // Builds a chain: butter at $4.00 a pound goes into 2 quarts of sauce, the sauce's item into
    // one plate, and the plate has an item of its own. The items made from recipes start with
    // prices that do not follow from their recipes, 9.99 and 0, and keep them until a test
    // recalculates.
    void SetUp() override {
        weight = insertRow(db, "ConversionItem", {{"Name", "Butter weight"}});
        pound =
            insertRow(db, "Conversion", {{"ConversionItem_ID", weight}, {"Unit", "pound"}, {"Multiple", 1}});
        // A multiple says how many of the unit equal one of the factor's base unit: 16 ounces to 1
        // pound. Going from the price's unit to the line's unit therefore multiplies by the first
        // multiple and divides by the second: 8 × 4.00 × 1 ÷ 16 = $2.00.
        ounce =
            insertRow(db, "Conversion", {{"ConversionItem_ID", weight}, {"Unit", "ounce"}, {"Multiple", 16}});
        liquid = insertRow(db, "ConversionItem", {{"Name", "Sauce volume"}});
        quart =
            insertRow(db, "Conversion", {{"ConversionItem_ID", liquid}, {"Unit", "quart"}, {"Multiple", 1}});
        cup = insertRow(db, "Conversion", {{"ConversionItem_ID", liquid}, {"Unit", "cup"}, {"Multiple", 4}});

        butter = item("Butter", 4.00, weight, pound);
        // The yield unit is stored as typed, in capitals, while the factor's unit is "quart". The
        // recalculation has to match the two without regard to case before it can price the item
        // by the quart.
        sauce = recipe("Beurre Blanc", 2, "QUART");
        line(sauce, butter, 8, ounce); // 8 oz at $4.00 a pound: $2.00 for 2 quarts
        // One plate without a yield unit: its batch cost is the cost of a serving, and its item
        // has neither factor nor unit to convert by.
        plate = recipe("Sole Meuniere", 1, QVariant());
        // The plate's item comes before the sauce's in the table: a walk in table order would price
        // the plate from the sauce's old price.
        plateItem = item("Sole plate", 9.99, QVariant(), QVariant(), plate);
        // Priced by the cup at first. A recalculation moves it to the quart, the recipe's yield
        // unit, so both the price and the unit of this row change.
        sauceItem = item("House beurre blanc", 0, liquid, cup, sauce);
        // 2 cups are half a quart, so once the sauce costs $1.00 a quart the plate costs $0.50.
        line(plate, sauceItem, 2, cup);
    }

    // The last argument goes into recipecost, the key of the recipe the item takes its price from.
    // Left out, the field stays Null and a recalculation leaves the typed price alone. An empty
    // QVariant for another argument likewise stores Null.
    qint64 item(const QString& name, const QVariant& price, const QVariant& factor, const QVariant& unit,
                const QVariant& recipe = {}) {
        return insertRow(db, "Inventory",
                         {{"Name", name},
                          {"Price", price},
                          {"ConversionItem_ID", factor},
                          {"Conversion_ID", unit},
                          {"recipecost", recipe}});
    }
    qint64 recipe(const QString& name, const QVariant& yield, const QVariant& yieldUnit) {
        return insertRow(db, "Recipe", {{"Name", name}, {"YieldQuantity", yield}, {"YieldUnit", yieldUnit}});
    }
    // Sets no Sort, and the tests rely on such lines coming back in the order they were added: the
    // butter SetUp adds is the sauce's first line, and a line added later is its last.
    void line(qint64 recipe, qint64 item, double quantity, const QVariant& unit) {
        insertRow(
            db, "FoodCost",
            {{"Recipe_ID", recipe}, {"Inventory_ID", item}, {"Quantity", quantity}, {"Conversion_ID", unit}});
    }
    // An empty QVariant comes back both for a Null field and for an item that does not exist. The
    // field's name is joined into the SQL, since a column cannot be a bound parameter, so it has
    // to be the plain name of a column.
    QVariant stored(const QString& field, qint64 item) {
        Statement row = db.prepare("SELECT " + field + " FROM Inventory WHERE ID_Inventory = ?");
        row.bind(1, item);
        return row.step() ? row.value(0) : QVariant();
    }
    // Writes the column directly and does not mark the prices as stale. A test that has already
    // recalculated goes on with recalculateAll after it.
    void setRecipe(const QString& field, const QVariant& value, qint64 recipe) {
        db.prepare("UPDATE Recipe SET " + field + " = ? WHERE ID_Recipe = ?")
            .bindAll({value, recipe})
            .execute();
    }
    // A banquet tray of 10 plates for 4 trays, priced from its recipe: three levels of recipes above
    // the butter. The plate is counted in portions for it. Its item takes `key` when one is given.
    struct Tray {
        qint64 portions = 0, each = 0, recipe = 0, item = 0;
    };
    // Once recalculated, 10 plates at $0.50 are $5.00, and 4 trays make $1.25 a tray. The caller
    // recalculates; until then the tray's item has no price.
    Tray trayOfPlates(std::optional<qint64> key = std::nullopt) {
        Tray tray;
        tray.portions = insertRow(db, "ConversionItem", {{"Name", "Portions"}});
        // SetUp gives the plate's item no factor. A line that counts plates needs a unit of the
        // same factor as the item's price, so the item is moved to this one, where "each" has a
        // multiple of 1.
        tray.each = insertRow(db, "Conversion",
                              {{"ConversionItem_ID", tray.portions}, {"Unit", "each"}, {"Multiple", 1}});
        db.prepare("UPDATE Inventory SET ConversionItem_ID = ?, Conversion_ID = ? WHERE ID_Inventory = ?")
            .bindAll({tray.portions, tray.each, plateItem})
            .execute();
        tray.recipe = recipe("Banquet tray", 4, QVariant());
        FieldValues values{{"Name", "Tray"}, {"recipecost", tray.recipe}};
        // With no key given the database numbers the item itself, after those already there.
        if (key)
            values.append({"ID_Inventory", *key});
        tray.item = insertRow(db, "Inventory", values);
        line(tray.recipe, plateItem, 10, tray.each);
        return tray;
    }
    // Returns true when a recalculation ran and false when the stored prices were already current.
    // A kitchen fresh from SetUp counts as stale, so the first call runs.
    bool recalculate() { return RecipePricedItems::recalculate(db); }
    QString exported(CostExport::Format format) {
        QBuffer out;
        // A QBuffer has to be open before it can be written; the export is handed the device ready
        // for use.
        out.open(QIODevice::WriteOnly);
        EXPECT_TRUE(CostExport::write(db, out, format));
        return QString::fromUtf8(out.data());
    }

    qint64 weight = 0, pound = 0, ounce = 0, liquid = 0, quart = 0, cup = 0;
    qint64 butter = 0, sauce = 0, plate = 0, plateItem = 0, sauceItem = 0;
};

// Runs each TEST_P of the fixture for both engines and ends the test's name with the engine's, so
// a failure tells which of the two it came from.
INSTANTIATE_TEST_SUITE_P(Engines, RecipeCostingTest, ::testing::Values(Engine::File, Engine::Server),
                         [](const auto& info) { return engineName(info.param); });

TEST_P(RecipeCostingTest, LinesCostOnlyWithAllTheirTerms) {
    const qint64 salt = item("Salt", QVariant(), weight, pound);
    line(sauce, salt, 1, ounce);
    const qint64 gone = item("Shallot", 1.0, weight, pound);
    line(sauce, gone, 1, ounce);
    // Only the item's row goes; the recipe line that names it stays behind. Reading the lines has
    // to leave it out instead of giving a line without an item.
    db.prepare("DELETE FROM Inventory WHERE ID_Inventory = ?").bindAll({gone}).execute();

    const QList<CostedLine> lines = RecipeLines::of(db, sauce);
    ASSERT_EQ(lines.size(), 2) << "a line whose item is gone drops out";
    EXPECT_EQ(lines[0].itemName, "Butter");
    EXPECT_EQ(lines[0].lineUnit, "ounce");
    EXPECT_EQ(lines[0].priceUnit, "pound");
    EXPECT_EQ(lines[0].cost(), 2.0);
    EXPECT_EQ(lines[1].cost(), none) << "salt has no price";
    // A partial sum: the butter's $2.00 counts and the salt adds nothing. The batch has a total as
    // soon as one line has a cost, so the gaps have to be looked at beside it.
    EXPECT_EQ(RecipeLines::batchOf(lines).sum.total(), 2.0);
    EXPECT_EQ(RecipeLines::batchOf({lines[1]}).sum.total(), none) << "no cost is not a cost of 0";
}

TEST_P(RecipeCostingTest, ARecalculationCarriesATwoLevelChain) {
    ASSERT_TRUE(recalculate());
    // 8 ounces of butter cost $2.00, and the 2 quarts divide it. The stored price belongs to the
    // unit checked in the next line: 1.0 read with the old unit would be a dollar a cup, four
    // times too much.
    EXPECT_EQ(stored("Price", sauceItem), 1.0) << "$2.00 for 2 quarts";
    EXPECT_EQ(stored("Conversion_ID", sauceItem), quart) << "the yield unit, matched whatever its case";
    EXPECT_EQ(stored("Price", plateItem), 0.5) << "2 cups of sauce at $1.00 a quart";
    EXPECT_EQ(stored("Conversion_ID", plateItem), QVariant()) << "a yield without unit keeps the item's unit";
    EXPECT_FALSE(RecipePricedItems::isStale(db));
    EXPECT_FALSE(recalculate()) << "nothing runs until a price changes again";
    // A second connection to the same kitchen. That its mark is seen through db shows that
    // staleness is kept with the kitchen and not in one program's memory.
    Database other = otherTerminal();
    RecipePricedItems::markStale(other);
    EXPECT_TRUE(recalculate()) << "a change at another terminal is recalculated here";
}

// Two terminals recalculate at once, the first after a new butter price it has not committed yet. The
// second waits its turn and works from the new price: the prices are those of one after the other.
TEST_P(RecipeCostingTest, TwoRecalculationsAtOnceEndAsOneAfterTheOther) {
    // A connection of its own for the second thread, so that the two recalculations meet in the
    // database as two terminals would, and no connection is used by two threads.
    Database other = otherTerminal();
    std::thread second;
    QString secondFailed;
    {
        Transaction first(db);
        // Inside the open transaction: until the commit the other connection must neither price
        // from the $8.00 nor store prices worked out from the old $4.00 afterwards.
        updateRow(db, "Inventory", butter, {{"Price", 8.0}});
        RecipePricedItems::recalculateAll(db);
        second = std::thread([&] {
            // An exception that leaves a thread's function ends the whole program. The error is
            // caught here and carried out as text, to be compared after the join.
            try {
                RecipePricedItems::recalculateAll(other);
            } catch (const StoreError& error) {
                secondFailed = error.text();
            }
        });
        // Leaves the second thread time to start and run into the first one's open transaction.
        // Should it start later than that, it runs after the commit, and the prices expected below
        // are the same.
        QThread::msleep(300);
        first.commit();
    }
    // Joined before secondFailed is read, as the thread writes that string; without the join the
    // two would race.
    second.join();
    EXPECT_EQ(secondFailed, QString());
    // At $8.00 a pound the 8 ounces cost $4.00, so a quart is $2.00, and the plate's half quart is
    // $1.00.
    EXPECT_EQ(stored("Price", sauceItem), 2.0) << "$4.00 of butter for 2 quarts";
    EXPECT_EQ(stored("Price", plateItem), 1.0);
}

TEST_P(RecipeCostingTest, PricesReachEveryLevelAndACycleKeepsItsPrices) {
    // The tray is first in the table (key 0), where two walks in table order would still price it
    // from the plate's old price.
    const Tray tray = trayOfPlates(0);
    const qint64 portions = tray.portions, each = tray.each, trayItem = tray.item;
    // A stock and a glace made from each other, and a soup that uses the glace.
    const qint64 stock = recipe("Brown stock", 1, QVariant());
    const qint64 glace = recipe("Glace", 1, QVariant());
    const qint64 soup = recipe("Onion soup", 1, QVariant());
    const qint64 stockItem = item("Brown stock", 3.0, portions, each, stock);
    const qint64 glaceItem = item("Glace", 7.0, portions, each, glace);
    const qint64 soupItem = item("Onion soup", 0.0, portions, each, soup);
    // The stock takes one glace and a pound of butter, and the glace takes two stocks. Pricing one
    // from the other would raise both at each pass: from the kept prices the stock comes to 7.00 +
    // 4.00 = 11.00, and the glace then to 22.00.
    line(stock, glaceItem, 1, each);
    line(stock, butter, 1, pound);
    line(glace, stockItem, 2, each);
    line(soup, glaceItem, 1, each);
    line(soup, butter, 1, pound);

    const QList<RecipePricedItems::PricingCycle> cycles = RecipePricedItems::recalculateAll(db);
    // Three levels in one call: the sauce has to be priced before the plate and the plate before
    // the tray, whatever their order in the table. 10 plates at $0.50 are the $5.00.
    EXPECT_EQ(stored("Price", trayItem), 1.25) << "$5.00 of plates for 4 trays";
    ASSERT_EQ(cycles.size(), 1);
    // One entry stands for the whole circle and names its items. The soup uses the glace but
    // nothing in the circle uses the soup, so it is not listed.
    EXPECT_EQ(cycles[0].items, QStringList({"Brown stock", "Glace"}));
    EXPECT_EQ(stored("Price", stockItem), 3.0) << "a cycle keeps its prices";
    EXPECT_EQ(stored("Price", glaceItem), 7.0);
    // 7.00 for the glace and 4.00 for a pound of butter. A recipe above a cycle is still priced,
    // from the price the cycle kept.
    EXPECT_EQ(stored("Price", soupItem), 11.0) << "the soup is priced from the glace's kept price";

    // A recipe that uses its own item is a cycle of one.
    line(soup, soupItem, 1, each);
    const QList<RecipePricedItems::PricingCycle> again = RecipePricedItems::recalculateAll(db);
    // The stock and glace are still a cycle, and the soup is now reported as a second one. Its
    // lines would come to 7.00 + 4.00 + 11.00, a sum that would grow with each recalculation, so
    // the 11.00 stays.
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again[1].items, QStringList({"Onion soup"}));
    EXPECT_EQ(stored("Price", soupItem), 11.0);
}

TEST_P(RecipeCostingTest, APriceChangeIsFollowedUpAChainOntoTheMenusAndUndone) {
    trayOfPlates();
    // With a plate at $0.50 sold for $2.00 the food cost is 25%, under the 30% desired. With
    // butter at $8.00 the plate costs $1.00, which is 50%, so the change carries this dish over
    // its limit.
    setRecipe("SalesPrice", 2, plate);
    setRecipe("TargetFoodCost", 30, plate);
    const qint64 dinner = insertRow(db, "Menu", {{"Name", "Dinner"}, {"SalesPrice", 20}});
    insertRow(db, "MenuCompile", {{"Menu_ID", dinner}, {"Recipe_ID", plate}});
    // A menu without dishes, so that the result can show that a menu the change does not touch is
    // left out.
    insertRow(db, "Menu", {{"Name", "Lunch"}});
    // The comparison starts from stored prices, so these have to follow from the recipes first.
    // Otherwise the figures before the change would still be those SetUp typed in.
    ASSERT_TRUE(recalculate());

    // Asks what butter at $8.00 a pound would do to the kitchen without keeping it; the old prices
    // are read back further down. The change names the unit along with the price.
    const PriceImpact impact = PriceChangeImpact::of(db, {{butter, 8.0, pound}});
    QStringList recipes;
    for (const RecipeImpact& r : impact.recipes)
        recipes << QStringLiteral("%1 %2->%3%4")
                       .arg(r.name)
                       .arg(*r.before.batchTotal)
                       .arg(*r.after.batchTotal)
                       .arg(r.nowExceedsDesired() ? " over" : "");
    EXPECT_EQ(recipes, QStringList({"Sole Meuniere 0.5->1 over", "Banquet tray 5->10", "Beurre Blanc 2->4"}))
        << "the dish now over its desired food cost first";
    EXPECT_EQ(impact.recipes[0].after.foodCost, 0.5);
    // $1.00 a plate at 30% desired needs a price of 1.00 ÷ 0.30 = 3.33. Compared as doubles the
    // quotient is not rounded; the printed report below shows it as $3.33.
    EXPECT_EQ(impact.recipes[0].after.requiredSellingPrice, 1.0 / 0.3);
    ASSERT_EQ(impact.menus.size(), 1) << "only the menu holding a recipe that changed";
    const MenuImpact& menu = impact.menus[0];
    EXPECT_EQ(menu.name, "Dinner");
    // The à la carte figure sets the plate against its own $2.00, 0.50 ÷ 2.00. The banquet figure
    // sets the menu's cost against the menu's $20.00, 0.50 ÷ 20.00 = 0.025.
    EXPECT_EQ(menu.carteBefore, 0.25);
    EXPECT_EQ(menu.carteAfter, 0.5);
    EXPECT_EQ(menu.banquetBefore, 0.025);
    EXPECT_EQ(menu.banquetAfter, 0.05);
    EXPECT_EQ(stored("Price", butter), 4.0) << "the kitchen is left as it was";
    EXPECT_EQ(stored("Price", sauceItem), 1.0);

    ReportDefinition report = PriceImpactReport::definition(impact, "Butter at $8.00");
    // The footer prints this moment, so it is fixed here; with the time of the run the last line
    // of the page would differ each time.
    report.printed = QDateTime(QDate(2026, 12, 1), QTime(9, 30));
    const std::optional<PageModel> paper = ReportLayout::layOut(report, PriceImpactReport::rows(impact));
    ASSERT_EQ(paper->pages.size(), 1);
    // A page's line joins the texts of its cells with bars, and empty cells give nothing. The tray
    // has no selling price, so its row stops after the two unit costs, $5.00 ÷ 4 and $10.00 ÷ 4,
    // with no sign of the columns left blank.
    EXPECT_EQ(
        paper->pages[0].lines(),
        QStringList(
            {"Price Change Impact",
             "Butter at $8.00 changes the cost of 3 recipes on 1 menu, 1 now over the desired food "
             "cost (marked).",
             "Recipes whose cost changes", "Batch Cost | Cost per Unit | Food Cost | Desired | Price Needed",
             "Recipe | Was | Now | Was | Now | Was | Now | Food Cost | Now",
             "* | Sole Meuniere | $0.50 | $1.00 | $0.50 | $1.00 | 25.00% | 50.00% | 30.00% | $3.33",
             "Banquet tray | $5.00 | $10.00 | $1.25 | $2.50", "Beurre Blanc | $2.00 | $4.00 | $1.00 | $2.00",
             "Menus that hold them", "A la Carte Food Cost | Banquet Food Cost",
             "Menu | Was | Now | Was | Now", "Dinner | 25.00% | 50.00% | 2.50% | 5.00%",
             "* Now over its desired food cost.", "Printed 12/1/2026 9:30 AM | Page 1 of 1"}))
        << "each section under its own captions, the dish now over its target starred";
    EXPECT_EQ(impact.recipes[0].desiredFoodCost, 30)
        << "as the recipe keeps it and the costs export writes it";

    // A tenth of a cent more a pound moves the sauce by a twentieth of a cent: it is listed, as a
    // thousand batches move by dollars. Its item keeps its price in cents, so nothing above it moves.
    const PriceImpact slight = PriceChangeImpact::of(db, {{butter, 4.001, pound}});
    // Half a pound at $4.001 is $2.0005, or $1.00025 a quart, which is stored as $1.00. The batch
    // differs while the item's price does not, so the plate and the tray are not listed.
    ASSERT_EQ(slight.recipes.size(), 1);
    EXPECT_EQ(slight.recipes[0].name, "Beurre Blanc");
    EXPECT_TRUE(PriceChangeImpact::of(db, {{butter, 4.0, pound}}).recipes.isEmpty())
        << "the same price moves none";
}

TEST_P(RecipeCostingTest, TheKitchenCheckFindsWhatKeepsFoodCostFromBeingRight) {
    // Butter has a price without a date here, and that is no finding: the age of prices is looked
    // at further down, where a number of days is passed.
    EXPECT_EQ(KitchenCheck::run(db).size(), 0) << "the small kitchen is clean";

    const qint64 salt = item("Salt", QVariant(), weight, pound);
    line(sauce, salt, 1, ounce);
    const qint64 pepper = item("Pepper", 1.0, weight, QVariant());
    line(sauce, pepper, 1, ounce);
    // Two different faults on the same item: this line names no unit, the next one names a cup,
    // which is a unit but belongs to the sauce's factor and not to the butter's.
    line(sauce, butter, 1, QVariant());
    line(sauce, butter, 1, cup);
    insertRow(db, "Conversion", {{"ConversionItem_ID", weight}, {"Unit", "pinch"}, {"Multiple", 0}});
    // Has a line that costs $4.00 but no yield. The fault lies with the recipe and not with one of
    // its lines, so it has a finding of its own.
    const qint64 stock = recipe("Fond", QVariant(), QVariant());
    line(stock, butter, 1, pound);
    // No recipe has the key 999, so the item points at a recipe that is not there.
    item("Old stock", 2.0, QVariant(), QVariant(), 999);
    const qint64 a = recipe("A", 1, QVariant());
    const qint64 b = recipe("B", 1, QVariant());
    // A and B use each other's items, and neither the items nor the lines have a unit. Each line
    // therefore gives two findings, one for the price and one for the line, besides the finding
    // for the circle.
    const qint64 aItem = item("A item", 1.0, QVariant(), QVariant(), a);
    const qint64 bItem = item("B item", 1.0, QVariant(), QVariant(), b);
    line(a, bItem, 1, QVariant());
    line(b, aItem, 1, QVariant());
    // The butter gets an old price date and a purveyor whose key belongs to no row. The pepper's
    // alternate price below names another such purveyor, which is reported apart from the item's
    // own.
    db.prepare("UPDATE Inventory SET PriceDate = '2026-01-31', Purveyor_ID = 77 WHERE ID_Inventory = ?")
        .bindAll({butter})
        .execute();
    insertRow(db, "Price", {{"Inventory_ID", pepper}, {"Purveyor_ID", 78}, {"Price", 1.5}});
    // 0.5 looks like a share written as a fraction, but the field holds percentages from 1 to 100,
    // so it reads as half a percent. The 80 given to the salt is within the range and brings no
    // finding.
    db.prepare("UPDATE Inventory SET YieldPercent = ? WHERE ID_Inventory = ?")
        .bindAll({0.5, pepper})
        .execute();
    db.prepare("UPDATE Inventory SET YieldPercent = ? WHERE ID_Inventory = ?").bindAll({80, salt}).execute();

    QStringList texts;
    // The limit is 30 days, counted back from the date passed in. With the day given as a value
    // the result does not depend on when the test runs.
    for (const KitchenFinding& finding : KitchenCheck::run(db, {30, QDate(2026, 12, 14)}))
        texts << finding.text;
    // Findings are grouped by kind, and by recipe name within a kind. A line counts once towards
    // its recipe's incomplete cost: A's line lacks both its own unit and the price's, yet it is "1
    // line has no unit". The sauce's four bad lines split into 1 without a price, 2 without a unit
    // and 1 that cannot be converted.
    EXPECT_EQ(texts,
              QStringList({
                  "Recipe \"Beurre Blanc\", line \"Salt\": the item has no price",
                  "Recipe \"A\", line \"B item\": the item's price has no unit",
                  "Recipe \"B\", line \"A item\": the item's price has no unit",
                  "Recipe \"Beurre Blanc\", line \"Pepper\": the item's price has no unit",
                  "Recipe \"A\", line \"B item\": the line has no unit",
                  "Recipe \"B\", line \"A item\": the line has no unit",
                  "Recipe \"Beurre Blanc\", line \"Butter\": the line has no unit",
                  "Recipe \"Beurre Blanc\", line \"Butter\": \"cup\" is not a unit of the item's "
                  "factor \"Butter weight\"",
                  "Recipe \"A\" has an incomplete cost: 1 line has no unit",
                  "Recipe \"B\" has an incomplete cost: 1 line has no unit",
                  "Recipe \"Beurre Blanc\" has an incomplete cost: 1 line has no price, 2 lines have no "
                  "unit, 1 line cannot be converted",
                  "Recipe \"Sole Meuniere\" has an incomplete cost: 1 line is priced from an incomplete "
                  "recipe",
                  "Unit \"pinch\" of the factor \"Butter weight\" has a multiple of 0",
                  "Recipe \"Fond\" has costed lines but no yield to divide their cost by",
                  "Item \"Old stock\" is priced from a recipe that no longer exists",
                  "Items \"A item\", \"B item\" are priced from recipes that use each other",
                  "Item \"Butter\": its price of 1/31/2026 is older than 30 days",
                  "Item \"Pepper\": its price has no date",
                  "Item \"Butter\": its purveyor no longer exists",
                  "Item \"Pepper\": an alternate price's purveyor no longer exists",
                  "Item \"Pepper\" has a yield of 0.5%, which is no share of what is bought (1 to 100): its "
                  "lines cost it as bought",
              }));
}

TEST_P(RecipeCostingTest, TheYieldUnitMatchesWhateverTheCaseOfItsLetters) {
    // The accented letter is the point: a comparison that folds just the ASCII letters would leave
    // È and è different and miss the unit.
    const qint64 spoon = insertRow(
        db, "Conversion", {{"ConversionItem_ID", liquid}, {"Unit", u"cuillère"_qs}, {"Multiple", 64}});
    setRecipe("YieldUnit", u"CUILLÈRE"_qs, sauce);
    RecipePricedItems::recalculateAll(db);
    EXPECT_EQ(stored("Conversion_ID", sauceItem), spoon);
}

TEST_P(RecipeCostingTest, ARecipeWithoutYieldOrLinesOrRowPricesAsItShould) {
    // Each change adds to the ones before it. The item starts each case at 7.50 a cup; the recipe's
    // yield unit is the quart.
    const struct {
        const char* what;
        // Run in turn on the same kitchen, so the later cases work on a recipe that has already
        // lost its yield, then its lines, then its row.
        std::function<void()> change;
        QVariant price;
        // Which unit the item should end with. While the recipe has lines its yield unit is taken
        // over even if the price is not; without lines, or without the recipe, the cup stays.
        bool byTheQuart;
    } cases[] = {
        {"a yield of 0.0: the price stays", [&] { setRecipe("YieldQuantity", 0.0, sauce); }, 7.5, true},
        {"no yield: the price stays", [&] { setRecipe("YieldQuantity", QVariant(), sauce); }, 7.5, true},
        {"no lines: price 0, yield or not, and the unit stays",
         [&] { db.prepare("DELETE FROM FoodCost WHERE Recipe_ID = ?").bindAll({sauce}).execute(); }, 0.0,
         false},
        {"the recipe is gone: the price stays",
         [&] { db.prepare("DELETE FROM Recipe WHERE ID_Recipe = ?").bindAll({sauce}).execute(); }, 7.5,
         false},
    };
    for (const auto& c : cases) {
        // Puts back a price and a unit that the recipe would not give, so a value that was kept
        // can be told from one that was written. Without it the second case would start on the
        // quart left by the first.
        db.prepare("UPDATE Inventory SET Price = 7.5, Conversion_ID = ? WHERE ID_Inventory = ?")
            .bindAll({cup, sauceItem})
            .execute();
        c.change();
        RecipePricedItems::recalculateAll(db);
        EXPECT_EQ(stored("Price", sauceItem), c.price) << c.what;
        EXPECT_EQ(stored("Conversion_ID", sauceItem), c.byTheQuart ? quart : cup) << c.what;
    }
}

TEST_P(RecipeCostingTest, ExportsEveryRecipeWithPlainNumbers) {
    // The food cost in the export is a fraction, 1.00 ÷ 4.00 = 0.25, while the desired one is the
    // percentage as stored, 25. The price required is 1.00 ÷ 0.25 = 4.
    setRecipe("SalesPrice", 4, sauce);
    setRecipe("TargetFoodCost", 25, sauce);
    db.prepare("UPDATE Recipe SET Name = ? WHERE ID_Recipe = ?")
        .bindAll({u"Sole \"Meunière\", brown butter"_qs, plate})
        .execute();
    // The CSV ends with a line break, so splitting leaves an empty last piece; the expectations
    // take the pieces they need by position.
    const auto csv = [&] { return exported(CostExport::Format::Csv).split('\n'); };
    const QString sauceKey = QString::number(sauce);
    const QString plateKey = QString::number(plate);
    // The sauce: 8 oz of butter at $4.00 a pound is $2.00 for 2 quarts, sold at $4.00 a quart with
    // 25% desired. The plate: 2 cups of a sauce item still priced 0.
    EXPECT_EQ(
        csv().mid(0, 3),
        QStringList({"key,name,chapter,yield_quantity,yield_unit,batch_total,cost_per_yield_unit,food_cost,"
                     "selling_price,desired_food_cost,required_selling_price,incomplete_lines",
                     sauceKey + ",Beurre Blanc,,2,QUART,2,1,0.25,4,25,4,0",
                     plateKey + u",\"Sole \"\"Meunière\"\", brown butter\",,1,,0,0,,,,,0"_qs}));

    ASSERT_TRUE(recalculate());
    // The same row as above with other figures: the export reads the stored price of the sauce's
    // item, so the plate goes from 0 to 0.5 only after the recalculation.
    EXPECT_EQ(csv()[2], plateKey + u",\"Sole \"\"Meunière\"\", brown butter\",,1,,0.5,0.5,,,,,0"_qs)
        << "2 cups of sauce at $1.00 a quart";

    const QString json = exported(CostExport::Format::Json);
    const QJsonArray rows = QJsonDocument::fromJson(json.toUtf8()).array();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toObject().value("food_cost").toDouble(), 0.25);
    // What the CSV leaves empty is null in the JSON, with the key still present, so that no price
    // and a price of 0 stay apart.
    EXPECT_TRUE(rows[1].toObject().value("selling_price").isNull());
    // QJsonObject sorts its keys when it reads, so the order of the columns can be seen only in
    // the text itself.
    EXPECT_TRUE(json.indexOf("\"key\"") < json.indexOf("\"name\"")) << "the keys in column order";
}

// The export adds a recipe's lines in their own order, as the tab does, whatever order they were
// stored in: 0.1 + 0.2 + 0.3 is not 0.3 + 0.2 + 0.1 in the last bit.
TEST_P(RecipeCostingTest, TheExportAddsTheLinesInTheTabsOrder) {
    const qint64 soup = recipe("Soup", 1, QVariant());
    const qint64 stock = item("Stock", 1.0, weight, pound);
    // Inserted from the last to the first: the Sort numbers 3, 2, 1 run against the order of
    // storage, so lines added up as stored would give the other sum.
    for (const auto& [quantity, sort] : {std::pair{0.3, 3}, std::pair{0.2, 2}, std::pair{0.1, 1}})
        insertRow(db, "FoodCost",
                  {{"Recipe_ID", soup},
                   {"Inventory_ID", stock},
                   {"Quantity", quantity},
                   {"Conversion_ID", pound},
                   {"Sort", sort}});
    const std::optional<double> onTheTab = RecipeCosting::summarize(RecipeLines::of(db, soup), {}).batchTotal;
    // In doubles 0.1 + 0.2 + 0.3 gives 0.6000000000000001 and the reverse order 0.6, so an exact
    // comparison is needed to tell the two apart. It also asks of the JSON that its digits read
    // back as the same double.
    ASSERT_EQ(onTheTab, 0.1 + 0.2 + 0.3);
    const QJsonArray rows = QJsonDocument::fromJson(exported(CostExport::Format::Json).toUtf8()).array();
    bool found = false;
    for (const QJsonValue& row : rows)
        if (row.toObject().value("name").toString() == "Soup") {
            found = true;
            EXPECT_EQ(row.toObject().value("batch_total").toDouble(), *onTheTab);
        }
    // Without this, an export that left the soup out would compare nothing and pass.
    EXPECT_TRUE(found);
}

// The usable share of an item divides its lines' cost wherever they are costed: the tab, the
// recalculation of items priced from recipes, the grouped query of the export and the printed lines.
TEST_P(RecipeCostingTest, AYieldDividesTheLinesCostOnEveryPath) {
    // A plain update does not tell the kitchen that prices depend on the yield, so the helper
    // marks them stale; otherwise a recalculation after the first would have nothing to do.
    const auto setYield = [this](qint64 item, const QVariant& percent) {
        db.prepare("UPDATE Inventory SET YieldPercent = ? WHERE ID_Inventory = ?")
            .bindAll({percent, item})
            .execute();
        RecipePricedItems::markStale(db);
    };
    setYield(butter, 80);    // 8 oz at $4.00 a pound is $2.00 as bought: $2.50 for 8 oz usable
    setYield(sauceItem, 50); // half the sauce is lost in the pan
    ASSERT_TRUE(recalculate());
    // Half a pound usable at 80% takes 0.625 pounds bought: 2.00 ÷ 0.8 = 2.50. The division
    // happens when the line is costed, and the butter's own stored price stays $4.00.
    EXPECT_DOUBLE_EQ(*RecipeLines::of(db, sauce)[0].cost(), 2.50);
    EXPECT_DOUBLE_EQ(stored("Price", sauceItem).toDouble(), 1.25) << "$2.50 for 2 quarts";
    // 2 cups are half a quart: $0.625 usable, $1.25 for what must be made of it.
    EXPECT_DOUBLE_EQ(stored("Price", plateItem).toDouble(), 1.25);
    QHash<QString, double> exportedTotals;
    CostExport::forEachRecipeCost(db, [&](const CostExport::RecipeCostRow& row) {
        // A missing total goes in as -1, which no batch costs, so it fails the comparison instead
        // of passing for 0. Returning true lets the walk go on to the next recipe.
        exportedTotals.insert(row.name, row.summary.batchTotal.value_or(-1));
        return true;
    });
    EXPECT_DOUBLE_EQ(exportedTotals["Beurre Blanc"], 2.50);
    EXPECT_DOUBLE_EQ(exportedTotals["Sole Meuniere"], 1.25);

    // The print table has the recipe's columns and three more, filled with Null here. The insert
    // matches columns by position, so it depends on the two tables keeping the same order.
    db.prepare("INSERT INTO RecipePrint SELECT *, NULL, NULL, NULL FROM Recipe WHERE ID_Recipe = ?")
        .bindAll({plate})
        .execute();
    Statement printed = db.prepare(PrintCosts::linesQuery());
    ASSERT_TRUE(printed.step());
    // 2 cups at $1.25 a quart are $0.625, and at a yield of 50% they cost $1.25. The query that
    // prints the lines does this in SQL and has to agree with the figure worked out in the code.
    EXPECT_EQ(printed.value("PriceTotal").toDouble(), 1.25);
    EXPECT_EQ(printed.value("YieldPercent").toDouble(), 50.0);
    EXPECT_EQ(RecipeCosting::cells(RecipeLines::of(db, plate)[0]).last(), "50%");

    // A yield of 0 is none the kitchen can have: the butter costs as bought again.
    setYield(butter, 0);
    EXPECT_EQ(RecipeLines::of(db, sauce)[0].cost(), 2.0);
    EXPECT_EQ(RecipeCosting::cells(RecipeLines::of(db, sauce)[0]).last(), "");
}

// A cup of butter priced by the pound: the units are of two factors, so their multiples mean nothing
// beside each other and the line has no cost on any path, though multiplying them would give one.
TEST_P(RecipeCostingTest, ALineInAUnitOfAnotherFactorHasNoCostOnEveryPath) {
    line(sauce, butter, 1, cup); // 1 × $4.00 × 1 ÷ 4 would be $1.00
    RecipePricedItems::markStale(db);
    ASSERT_TRUE(recalculate());

    const QList<CostedLine> lines = RecipeLines::costed(db, sauce);
    ASSERT_EQ(lines.size(), 2);
    // The gap says why the line has no cost. The butter's first line is whole and still gives the
    // batch its $2.00, here and on each of the other paths below.
    EXPECT_EQ(lines[1].gap, CostGap::CannotConvert);
    EXPECT_EQ(lines[1].cost(), none);
    EXPECT_EQ(RecipeLines::batchOf(lines).sum.total(), 2.0);
    // Offers no other units for the line: the choices come from converting its quantity, and a cup
    // cannot be turned into pounds through the butter's factor.
    EXPECT_FALSE(LineConversion::choicesFor(db, lines[1])) << "a cup is no quantity of pounds";
    EXPECT_DOUBLE_EQ(stored("Price", sauceItem).toDouble(), 1.0) << "$2.00 for 2 quarts";

    QHash<QString, double> exportedTotals;
    CostExport::forEachRecipeCost(db, [&](const CostExport::RecipeCostRow& row) {
        exportedTotals.insert(row.name, row.summary.batchTotal.value_or(-1));
        return true;
    });
    EXPECT_DOUBLE_EQ(exportedTotals["Beurre Blanc"], 2.0);

    const qint64 menu = insertRow(db, "Menu", {{"Name", "Supper"}});
    insertRow(db, "MenuCompile", {{"Menu_ID", menu}, {"Recipe_ID", sauce}});
    const QList<MenuLine> dishes = menuLinesOf(db, menu);
    ASSERT_EQ(dishes.size(), 1);
    EXPECT_DOUBLE_EQ(dishes[0].unitCost().value_or(-1), 1.0) << "$2.00 for 2 quarts";
    // The dish still shows a unit cost, from the line that has one. The count beside it is what
    // tells the menu that the $1.00 does not cover the whole recipe.
    EXPECT_EQ(dishes[0].gaps.cannotConvert, 1);

    db.prepare("INSERT INTO RecipePrint SELECT *, NULL, NULL, NULL FROM Recipe WHERE ID_Recipe = ?")
        .bindAll({sauce})
        .execute();
    // Fills in the figures of the recipes waiting in the print table, so it has to come after the
    // insert and before they are read.
    PrintCosts::post(db);
    Statement printed = db.prepare("SELECT TotalCost FROM RecipePrint");
    ASSERT_TRUE(printed.step());
    EXPECT_DOUBLE_EQ(printed.real(0), 2.0);
}

// A kitchen made before items had yields opens with them, and costs as it did: given the columns when
// it may be written, shown them empty when it may not.
TEST_P(RecipeCostingTest, AKitchenMadeBeforeYieldsOpensAndCostsAsItDid) {
    // Made while the kitchen is whole: any connection of the owner's brings the columns back.
    const QString terminalLogin = server ? server->terminalRole() : QString();
    // Takes the columns away to get a kitchen as it was before they existed. The check after the
    // loops makes sure they are gone, since the rest would prove nothing otherwise.
    for (const char* column : {"YieldPercent", "EnergyKcal", "FatG", "SaturatesG", "CarbohydrateG", "SugarsG",
                               "ProteinG", "SaltG"})
        db.exec(QStringLiteral("ALTER TABLE Inventory DROP COLUMN ") + column);
    db.exec("ALTER TABLE Recipe DROP COLUMN PLU");
    ASSERT_FALSE(db.hasColumn("Inventory", "YieldPercent"));
    if (!server) {
        const QString path = db.path();
        // Opening another kitchen in db closes the connection to the first one, which is then
        // opened read-only through its path. From here to the end db no longer leads to the
        // kitchen under test.
        db = Database::create(dir.filePath("other.mdb")); // lets the kitchen go
        const ReadOnlyFiles readOnly(dir.path(), path);
        // Taking away the permission to write does not bind each account, root for one. Where it
        // has no effect the read-only part is skipped.
        if (readOnly.effective()) {
            Database shown = Database::open(path);
            EXPECT_FALSE(shown.hasColumn("Inventory", "YieldPercent"))
                << "a read-only kitchen stays as it is";
            const QList<CostedLine> lines = RecipeLines::of(shown, sauce);
            ASSERT_EQ(lines.size(), 1);
            EXPECT_EQ(lines[0].cost(), 2.0);
            EXPECT_EQ(lines[0].yieldPercent, none);
            // Names a column the table does not have. That the query can be prepared at all, and
            // gives Null, shows that the column is supplied for reading while hasColumn still
            // reports the table as it is.
            Statement plu = shown.prepare("SELECT PLU FROM Recipe");
            EXPECT_TRUE(plu.step() && plu.isNull(0)) << "the recipes too, with their codes empty";
            // A write fails as any write to a read-only kitchen does, saying so.
            for (const char* write : {"UPDATE Inventory SET Name = 'Beurre'", "DELETE FROM Recipe",
                                      "INSERT INTO Inventory (Name) VALUES ('Salt')"})
                try {
                    shown.exec(write);
                    // Reached only if the write went through, as a refused one has already thrown
                    // by then.
                    ADD_FAILURE() << "written: " << write;
                } catch (const StoreError& error) {
                    EXPECT_EQ(error.cause(), StoreError::Cause::ReadOnly) << error.text().toStdString();
                }
        }
    }
    if (server) {
        // A terminal that may write rows but not alter the tables is shown the columns empty, and
        // writes what the kitchen has through them.
        Database terminal = Database::connect(terminalLogin);
        EXPECT_FALSE(terminal.hasColumn("Inventory", "YieldPercent"));
        ASSERT_EQ(RecipeLines::of(terminal, sauce).size(), 1);
        EXPECT_EQ(RecipeLines::of(terminal, sauce)[0].cost(), 2.0);
        terminal.exec("UPDATE Inventory SET Name = 'Beurre' WHERE Name = 'Butter'");
        EXPECT_THROW(terminal.exec("UPDATE Inventory SET YieldPercent = 80"), StoreError)
            << "what the kitchen has no column for is refused";
    }
    // Opened by one that may alter the tables, after the read-only guard has ended with its block,
    // so this time the columns are added. It is a new connection to the scratch kitchen, which
    // matters on a file, where db now holds another one.
    Database older = otherTerminal();
    EXPECT_TRUE(older.hasColumn("Inventory", "YieldPercent"));
    EXPECT_TRUE(older.hasColumn("Inventory", "SaltG"));
    EXPECT_TRUE(older.hasColumn("Recipe", "PLU"));
    EXPECT_EQ(RecipeLines::of(older, sauce)[0].cost(), 2.0);
}

// Figures beyond a double: no figure is ever shown, stored or exported as infinite or NaN, and a
// recipe with such a line says it cannot be costed instead of leaving the line out.
TEST_P(RecipeCostingTest, FiguresBeyondCountingAreNoFigures) {
    // Uses a selling price of 10 and a desired food cost of 25 in each summary, so that a missing
    // figure comes from the cost and not from a term left out.
    const auto summary = [&](qint64 recipe) {
        const RecipeYield yield = RecipeLines::yieldOf(db, recipe);
        return RecipeCosting::summarize(RecipeLines::of(db, recipe),
                                        {yield.quantity, yield.unit, 10.0, 25.0});
    };
    // A yield so small that the cost per quart overflows.
    setRecipe("YieldQuantity", 1e-320, sauce);
    FoodCostSummary tiny = summary(sauce);
    EXPECT_EQ(tiny.batchTotal, 2.0);
    EXPECT_EQ(tiny.costPerYieldUnit, none);
    EXPECT_EQ(tiny.foodCost, none);
    EXPECT_EQ(tiny.requiredSellingPrice, none);
    db.prepare("UPDATE Inventory SET Price = 7.5 WHERE ID_Inventory = ?").bindAll({sauceItem}).execute();
    // The item keeps the 7.50 set just before. An infinite result must not be stored, and must not
    // clear the price either.
    RecipePricedItems::recalculateAll(db);
    EXPECT_EQ(stored("Price", sauceItem), 7.5) << "no infinite price is stored, and none becomes Null";

    // Two lines at the largest price: each is a figure, their sum is not.
    setRecipe("YieldQuantity", 2, sauce);
    db.prepare("UPDATE Inventory SET Price = 1e308 WHERE ID_Inventory = ?").bindAll({butter}).execute();
    // 16 ounces are one pound, so the existing line and the one added next cost 1e308 each.
    // Together they are 2e308, over the limit, while neither is so by itself.
    db.prepare("UPDATE FoodCost SET Quantity = 16 WHERE Recipe_ID = ?").bindAll({sauce}).execute();
    line(sauce, butter, 16, ounce);
    FoodCostSummary overflow = summary(sauce);
    EXPECT_EQ(overflow.batchTotal, none);
    // A caption of its own: the yield is there, so asking for one would send the cook to the wrong
    // place.
    EXPECT_EQ(overflow.caption, FoodCostSummary::YieldCaption::Uncountable);
    EXPECT_TRUE(overflow.captionText().startsWith("This recipe cannot be costed")) << overflow.captionText();
    RecipePricedItems::recalculateAll(db);
    EXPECT_EQ(stored("Price", sauceItem), 7.5);

    // A number field holding text that reads as infinity, as another program may have left it; a server
    // holds infinity as itself.
    db.prepare(QStringLiteral("UPDATE Inventory SET Price = %1 WHERE ID_Inventory = ?")
                   .arg(GetParam() == Engine::File ? "'1e999'" : "'Infinity'"))
        .bindAll({butter})
        .execute();
    const QList<CostedLine> lines = RecipeLines::of(db, sauce);
    EXPECT_EQ(lines[0].cost(), none);
    EXPECT_EQ(RecipeCosting::cells(lines[0])[6], "") << "the price is no figure either";
    // The second line names the same butter, so neither line has a cost. The recipe says it cannot
    // be costed instead of showing a batch without them.
    EXPECT_EQ(summary(sauce).caption, FoodCostSummary::YieldCaption::Uncountable);
    RecipePricedItems::recalculateAll(db);
    EXPECT_EQ(stored("Price", sauceItem), 7.5);

    db.exec("INSERT INTO RecipePrint SELECT *, NULL, NULL, NULL FROM Recipe");
    PrintCosts::post(db);
    // Wraps the query for the printed lines and counts the figures above 1e308. An infinity
    // compares greater than that bound, so none slips through.
    Statement infinite = db.prepare("SELECT count(*) FROM (" + PrintCosts::linesQuery() +
                                    ") WHERE abs(FCPrice) > 1e308 OR abs(PriceTotal) > 1e308");
    ASSERT_TRUE(infinite.step());
    EXPECT_EQ(infinite.integer(0), 0) << "nothing infinite is printed";
    Statement totals = db.prepare("SELECT count(*) FROM RecipePrint WHERE abs(TotalCost) > 1e308");
    ASSERT_TRUE(totals.step());
    EXPECT_EQ(totals.integer(0), 0);

    setRecipe("SalesPrice", 1e-320, sauce);
    setRecipe("YieldQuantity", 1e-320, plate);
    const QString csv = exported(CostExport::Format::Csv);
    // Neither the column names nor the two recipe names contain these letters, so a match could
    // only be a figure written as infinity or as not a number.
    EXPECT_FALSE(csv.contains("inf", Qt::CaseInsensitive) || csv.contains("nan", Qt::CaseInsensitive)) << csv;
    // A price beyond counting is no price: both butter lines are incomplete.
    EXPECT_TRUE(csv.contains(QString::number(sauce) + ",Beurre Blanc,,2,QUART,,,,1e-320,,,2\n")) << csv;
    const QJsonArray rows = QJsonDocument::fromJson(exported(CostExport::Format::Json).toUtf8()).array();
    // A bare infinity among the figures would make the document unreadable and the array empty, so
    // two rows show that the whole text parsed.
    ASSERT_EQ(rows.size(), 2) << "the JSON stays valid";
    EXPECT_TRUE(rows[0].toObject().value("batch_total").isNull());
    EXPECT_TRUE(rows[1].toObject().value("cost_per_yield_unit").isNull());
}

TEST_P(RecipeCostingTest, PrintedCostsAreComputedForThePrintedRecipesWhenTheyPrint) {
    setRecipe("SalesPrice", 4, sauce);
    const auto printed = [this](qint64 recipe) {
        // Empties the print table first, so the figures collected are those of one recipe. Posting
        // comes after the insert, as it works on the recipes found in that table.
        db.exec("DELETE FROM RecipePrint");
        db.prepare("INSERT INTO RecipePrint SELECT *, NULL, NULL, NULL FROM Recipe WHERE ID_Recipe = ?")
            .bindAll({recipe})
            .execute();
        PrintCosts::post(db);
        // One entry for each line in printed order, then a last one for the recipe, so a single
        // comparison covers both.
        QList<QVariantList> figures;
        Statement line = db.prepare(PrintCosts::linesQuery());
        while (line.step())
            figures.append({line.value("FCPrice"), line.value("PriceUnit"), line.value("PriceTotal"),
                            line.value("Unit")});
        Statement row = db.prepare("SELECT FoodCost, ServingCost, TotalCost FROM RecipePrint");
        if (row.step())
            figures.append({row.value(0), row.value(1), row.value(2)});
        return figures;
    };
    // The line: $4.00 a pound, 8 ounces, $2.00. The recipe: 1.00 ÷ 4.00 = 0.25 food cost, $1.00 a
    // quart and $2.00 for the batch.
    EXPECT_EQ(printed(sauce), QList<QVariantList>({QVariantList({4.0, "pound", 2.0, "ounce"}),
                                                   QVariantList({0.25, 1.0, 2.0})}));
    // The recipe table has a total column as well; the figures must land in the print table's copy
    // and leave this one empty.
    Statement stored = db.prepare("SELECT count(*) FROM Recipe WHERE TotalCost IS NOT NULL");
    ASSERT_TRUE(stored.step());
    EXPECT_EQ(stored.integer(0), 0) << "printing changes no recipe";

    // The item loses its price: the next print shows no figures, not the old ones.
    db.exec("UPDATE Inventory SET Price = NULL");
    EXPECT_EQ(printed(sauce), QList<QVariantList>({QVariantList({QVariant(), "pound", QVariant(), "ounce"}),
                                                   QVariantList({QVariant(), QVariant(), QVariant()})}));
}

// Every way a line can lack a true cost, on both engines: each line prints its mark in place of a
// cost, the recipe counts them by kind, and a menu knows the dish is incomplete.
TEST_P(RecipeCostingTest, ALineWithoutATrueCostIsMarkedAndCountedByWhatItLacks) {
    // A unit whose multiple is 0 belongs to the butter's own factor, but the cost is divided by
    // that multiple, so the line counts as one that cannot be converted.
    const qint64 brokenUnit =
        insertRow(db, "Conversion", {{"ConversionItem_ID", weight}, {"Unit", "sack"}, {"Multiple", 0}});
    const qint64 stew = recipe("Stew", 4, "portion");
    const struct {
        qint64 item;
        QVariant unit;
        // The text printed in place of a cost; an empty one stands for a line that has its cost.
        QVariant mark;
    } lines[] = {
        {butter, ounce, {}},                                             // whole: 8 oz of a $4.00 pound
        {item("Truffle", QVariant(), weight, pound), ounce, "no price"}, // never priced
        {item("Cream", 3.0, weight, QVariant()), ounce, "no unit"},      // a price of no unit
        {butter, QVariant(), "no unit"},                                 // a line of no unit
        {butter, cup, "cannot convert"},                                 // a cup of a pound
        {butter, brokenUnit, "cannot convert"},                          // a unit of multiple 0
    };
    // Added in the order of the table above, as the loop further down pairs each printed line with
    // its entry by position.
    for (const auto& l : lines)
        line(stew, l.item, 8, l.unit);

    db.exec("DELETE FROM RecipePrint");
    db.prepare("INSERT INTO RecipePrint SELECT *, NULL, NULL, NULL FROM Recipe WHERE ID_Recipe = ?")
        .bindAll({stew})
        .execute();
    PrintCosts::post(db);
    Statement lineRows = db.prepare(PrintCosts::linesQuery());
    for (const auto& l : lines) {
        ASSERT_TRUE(lineRows.step());
        EXPECT_EQ(lineRows.value("CostGap"), l.mark);
        EXPECT_EQ(lineRows.value("PriceTotal").isNull(), !l.mark.isNull()) << "a mark or a cost, never both";
    }
    Statement note = db.prepare("SELECT CostNote FROM RecipePrint");
    ASSERT_TRUE(note.step());
    // The truffle has no price; the cream's price and the third butter line have no unit; the cup
    // and the sack cannot be converted. The five fall into three kinds, and the verb follows the
    // number.
    EXPECT_EQ(note.text(0),
              "Cost incomplete: 1 line has no price, 2 lines have no unit, 2 lines cannot be converted");

    const qint64 menu = insertRow(db, "Menu", {{"Name", "Supper"}});
    for (qint64 dish : {stew, sauce})
        insertRow(db, "MenuCompile", {{"Menu_ID", menu}, {"Recipe_ID", dish}});
    QHash<QString, int> gaps;
    for (const MenuLine& dish : menuLinesOf(db, menu))
        gaps[dish.recipe] = dish.gaps.lines();
    // Five of the stew's six lines are counted. The sauce is on the menu with a count of 0, so a
    // complete dish is listed and not left out.
    EXPECT_EQ(gaps, (QHash<QString, int>{{"Stew", 5}, {"Beurre Blanc", 0}}));

    // Printed, the lines are read beside their recipe.
    RecipeReports::Selection one;
    one.recipe = stew;
    const std::optional<PageModel> paper =
        RecipeReports::fillRecipes(db, one, RecipeReports::FoodCost::WithIngredients).layOut(db);
    ASSERT_TRUE(paper);
    const QStringList printed = paper->pages.first().lines();
    EXPECT_TRUE(printed.contains("8 | ounce | Truffle | pound | no price"))
        << printed.join('\n').toStdString();
    EXPECT_TRUE(printed.contains(
        "Cost incomplete: 1 line has no price, 2 lines have no unit, 2 lines cannot be converted"));

    // The sauce's only line loses its price: the item priced from the sauce has none either, not $0.00.
    db.prepare("UPDATE Inventory SET Price = NULL WHERE ID_Inventory = ?").bindAll({butter}).execute();
    RecipePricedItems::recalculateAll(db);
    // A recipe with lines but no cost at all leaves its item without a price. That differs from a
    // recipe with no lines, which stores 0.
    EXPECT_TRUE(stored("Price", sauceItem).isNull()) << stored("Price", sauceItem).toString().toStdString();
}

// A spreadsheet shows money in the kitchen's own currency, where that currency writes its sign.
TEST(MoneyTest, SpreadsheetsShowTheKitchensCurrency) {
    // A QLocale made without arguments is the default one. The default holds for the whole
    // program, so it is kept here and put back at the end for the tests that run afterwards.
    const QLocale before;
    const struct {
        QLocale locale;
        // The quotes make the sign literal text to the spreadsheet. The comma and the point are
        // the format's own symbols and stay the same for Germany; the program that opens the sheet
        // shows them in its own way.
        const char* format;
    } currencies[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "\"$\"#,##0.00"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "\"£\"#,##0.00"},
        {QLocale(QLocale::German, QLocale::Germany), "#,##0.00 \"€\""},
    };
    for (const auto& c : currencies) {
        QLocale::setDefault(c.locale);
        EXPECT_EQ(Money::spreadsheetFormat(), QString::fromUtf8(c.format)) << c.locale.name().toStdString();
    }
    QLocale::setDefault(before);
}

// Three levels of recipes above the butter: when the butter loses its price, every recipe made from an
// item priced from one below says its cost is incomplete, however deep; so does one below a recipe
// without a yield.
TEST_P(RecipeCostingTest, ACostIsIncompleteThroughTheRecipesThatPriceItsItems) {
    const Tray tray = trayOfPlates();
    const qint64 feast = recipe("Feast", 1, QVariant());
    // The tray is used without a unit, so this line has a gap of its own as well. What is asked of
    // it below is whether the tray's item is found to rest on an incomplete recipe.
    line(feast, tray.item, 1, QVariant());
    EXPECT_TRUE(CostGaps::incompleteItems(db).isEmpty()) << "every price is whole";

    db.prepare("UPDATE Inventory SET Price = NULL WHERE ID_Inventory = ?").bindAll({butter}).execute();
    // No recalculation has run since the price was taken away: the answer comes from following the
    // recipes and not from the stored prices. The list is in the order of the items' keys.
    EXPECT_EQ(CostGaps::incompleteItems(db), (QList<qint64>{plateItem, sauceItem, tray.item}));
    const QList<CostedLine> plateLines = RecipeLines::costed(db, plate);
    ASSERT_EQ(plateLines.size(), 1);
    // costed looks down through the recipes behind the items; of, checked a few lines below, sees
    // just what the line itself lacks. The same plate line has a gap in the one and none in the
    // other.
    EXPECT_EQ(plateLines[0].gap, CostGap::FromIncompleteRecipe);
    EXPECT_EQ(RecipeCosting::gapsOf(plateLines).note(),
              "Cost incomplete: 1 line is priced from an incomplete recipe");
    EXPECT_EQ(RecipeLines::of(db, plate)[0].gap, std::nullopt) << "the line's own gaps only";
    // One recipe's lines find what the whole kitchen's list finds among them.
    const auto agreeOnEveryRecipe = [&](const char* when) {
        const QList<qint64> everywhere = CostGaps::incompleteItems(db);
        for (qint64 recipe : {sauce, plate, tray.recipe, feast}) {
            QList<qint64> expected;
            for (const CostedLine& l : RecipeLines::of(db, recipe))
                if (everywhere.contains(l.itemKey) && !expected.contains(l.itemKey))
                    expected << l.itemKey;
            // Line order can differ from key order, and the comparison depends on the order. An
            // item on two lines was taken once above for the same reason.
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(CostGaps::incompleteItemsOn(db, recipe), expected) << when << ", recipe " << recipe;
        }
    };
    agreeOnEveryRecipe("butter without a price");
    EXPECT_EQ(CostGaps::incompleteItemsOn(db, feast), QList<qint64>{tray.item}) << "three levels above";

    QHash<QString, double> incompleteLines;
    for (const QJsonValue& row : QJsonDocument::fromJson(exported(CostExport::Format::Json).toUtf8()).array())
        incompleteLines.insert(row.toObject().value("name").toString(),
                               row.toObject().value("incomplete_lines").toDouble());
    EXPECT_EQ(incompleteLines.value("Beurre Blanc"), 1);
    EXPECT_EQ(incompleteLines.value("Feast"), 1) << "three levels above the butter";
    RecipeReports::Selection printedPlate;
    printedPlate.recipe = plate;
    const std::optional<PageModel> paper =
        RecipeReports::fillRecipes(db, printedPlate, RecipeReports::FoodCost::WithIngredients).layOut(db);
    ASSERT_TRUE(paper);
    const QStringList printed = paper->pages.first().lines();
    // Looks for a row that ends with the full words, so a mark cut short by a narrow column would
    // fail.
    EXPECT_TRUE(std::any_of(printed.begin(), printed.end(),
                            [](const QString& l) { return l.endsWith("| incomplete recipe"); }))
        << "the mark printed whole: " << printed.join('\n').toStdString();

    db.prepare("UPDATE Inventory SET Price = 4 WHERE ID_Inventory = ?").bindAll({butter}).execute();
    // The butter has its price again, but the sauce has no yield to divide by. Its item therefore
    // still has no true price, and the same three items are affected.
    setRecipe("YieldQuantity", QVariant(), sauce);
    EXPECT_EQ(CostGaps::incompleteItems(db), (QList<qint64>{plateItem, sauceItem, tray.item}))
        << "a sauce without a yield prices nothing true";
    agreeOnEveryRecipe("sauce without a yield");

    // Recipes that price each other's items in a circle: the walk down ends.
    setRecipe("YieldQuantity", 2, sauce);
    agreeOnEveryRecipe("every price whole again");
    // Closes the circle: tray, plate, sauce and back to the tray. A walk that did not remember
    // where it had been would go round without end.
    line(sauce, tray.item, 1, tray.each);
    agreeOnEveryRecipe("the sauce made from the tray it is on");
}

TEST_P(RecipeCostingTest, ALineIsRewrittenInAnotherUnitAtTheSameCost) {
    const CostedLine butterLine = RecipeLines::of(db, sauce).first();
    const std::optional<LineConversion::Choices> choices = LineConversion::choicesFor(db, butterLine);
    // A line qualifies when it has a quantity and its unit converts through the item's factor.
    // Both units of that factor come back, the line's own ounce among them.
    ASSERT_TRUE(choices);
    EXPECT_EQ(choices->factor, "Butter weight");
    ASSERT_EQ(choices->quantities.size(), 2);
    EXPECT_EQ(choices->quantities[0].unit, "pound");
    EXPECT_EQ(choices->quantities[0].quantity, 0.5) << "8 ounces";
    // Writes the quantity and the unit together: 8 ounces become 0.5 pounds, and 0.5 × 4.00 is the
    // same $2.00. A change to one of them alone would change the cost.
    LineConversion::rewrite(db, butterLine.lineKey, choices->quantities[0]);
    const CostedLine rewritten = RecipeLines::of(db, sauce).first();
    EXPECT_EQ(rewritten.lineUnit, "pound");
    EXPECT_EQ(rewritten.cost(), butterLine.cost());

    CostedLine noUnit = butterLine;
    // With the multiple gone the quantity cannot be turned into another unit, so there is nothing
    // to offer.
    noUnit.lineMultiple.reset();
    EXPECT_FALSE(LineConversion::choicesFor(db, noUnit));
}

TEST_P(RecipeCostingTest, TheFinderSearchesAnyFieldForAnyText) {
    for (const char* name : {"Pork Chops", "Chopped Tomatoes", "Chef's \"best\" stock"})
        insertRow(db, "Inventory", {{"Name", name}, {"Date", "2026-11-02"}});
    const auto names = [&](const QString& field, const QString& text) {
        QStringList found;
        for (const FoundItem& item : IngredientLines::search(db, field, text))
            found << item.name;
        return found;
    };
    // Found in the middle of a word or at its start and whatever the case, and listed by name,
    // although Pork Chops was added first.
    EXPECT_EQ(names("Name", "chop"), QStringList({"Chopped Tomatoes", "Pork Chops"}));
    // Both kinds of quote in the text have to be searched for as they are, without ending a string
    // in the query.
    EXPECT_EQ(names("Name", "Chef's \"best"), QStringList{"Chef's \"best\" stock"});
    // The three items just added and the three from SetUp.
    EXPECT_EQ(names("Name", "").size(), 6) << "an empty text finds every item";
    // Stored as 2026-11-02 but matched as 11/2/2026. The items from SetUp have no date and are not
    // found.
    EXPECT_EQ(names("Date", "11/2/").size(), 3) << "dates as they are typed";
    // A field that is not a column of the table finds nothing and is not run as SQL. The next line
    // reads the butter, so the table is still there.
    EXPECT_TRUE(names("Name; DROP TABLE Inventory", "x").isEmpty());
    EXPECT_EQ(IngredientLines::item(db, butter).first().factorKey, weight);
    EXPECT_EQ(IngredientLines::proposedSort(3.7), 4.0);
    EXPECT_EQ(IngredientLines::proposedSort(none), 0.0);
}

TEST_P(RecipeCostingTest, TheFinderAddsAndChangesLines) {
    OptionsRecord options(optionsPath());
    // SetUp leaves the prices stale. Marking them current first makes the check after the save
    // show that the save itself marks them.
    RecipePricedItems::markCurrent(db);
    LineEntry entry;
    entry.recipeKey = plate;
    entry.itemKey = butter;
    entry.quantity = 3;
    // An entry without a line key adds a line and returns its key; with the key set, as further
    // down, the same call changes that line.
    const qint64 line = IngredientLines::save(db, options, entry);
    CostedLine added = RecipeLines::of(db, plate).last();
    EXPECT_EQ(added.lineKey, line);
    EXPECT_EQ(added.lineUnitKey, none) << "a quantity without unit is kept, and not costed";
    EXPECT_EQ(added.cost(), none);
    EXPECT_TRUE(RecipePricedItems::isStale(db));

    entry.lineKey = line;
    entry.quantity.reset();
    entry.unitKey = ounce;
    // A factor other than the item's own. The save writes it to the item and not to the line, so
    // it concerns each recipe that uses this butter.
    entry.factorKey = liquid;
    IngredientLines::save(db, options, entry);
    added = RecipeLines::of(db, plate).last();
    EXPECT_EQ(added.quantity, none);
    EXPECT_EQ(added.lineUnitKey, none) << "no quantity, no unit";
    EXPECT_EQ(stored("ConversionItem_ID", butter), liquid) << "the item takes the factor chosen";
    // The price unit stays the pound although it belongs to the factor the item had before.
    EXPECT_EQ(stored("Conversion_ID", butter), pound) << "but keeps its price unit";
}

TEST_P(RecipeCostingTest, AnItemWithoutFactorStillTakesItsPrice) {
    db.prepare("UPDATE Inventory SET ConversionItem_ID = NULL WHERE ID_Inventory = ?")
        .bindAll({sauceItem})
        .execute();
    RecipePricedItems::recalculateAll(db);
    EXPECT_EQ(stored("Price", sauceItem), 1.0);
    // The yield unit is looked up among the units of the item's factor. Without a factor there is
    // no match, so the unit stays while the price is still taken over.
    EXPECT_EQ(stored("Conversion_ID", sauceItem), cup) << "no factor, no unit to match";
}

// Reuses the chain of butter, sauce and plate for the price dialog's calls. Tests written for the
// base fixture are not run again here, as GoogleTest ties them to the name of their own suite;
// that is also why this one is instantiated separately.
class InventoryPricingTest : public RecipeCostingTest {
protected:
    // Opens the record anew from its path at each call. A test that writes through one record and
    // reads through another sees what reached the file and not what the first still holds in
    // memory.
    OptionsRecord options() { return OptionsRecord(optionsPath()); }
    QList<AlternatePrice> alternates() { return InventoryPricing::alternatePrices(db, butter); }
    qint64 purveyor(const QString& name) { return insertRow(db, "Purveyor", {{"Name", name}}); }
};

INSTANTIATE_TEST_SUITE_P(Engines, InventoryPricingTest, ::testing::Values(Engine::File, Engine::Server),
                         [](const auto& info) { return engineName(info.param); });

TEST_P(InventoryPricingTest, AnEmptyPriceWithSaveAlternateMovesTheOldPrice) {
    const qint64 dairy = purveyor("Valley Dairy");
    updateRow(db, "Inventory", butter, {{"Purveyor_ID", dairy}, {"PriceDate", "2026-11-02"}});
    OptionsRecord o = options();
    // Clears the mark left by SetUp, so the one found at the end comes from the change of price.
    RecipePricedItems::markCurrent(db);
    PrimaryPriceEntry entry;
    entry.unitKey = pound;
    // Asks for the old price to be kept as an alternate before the entry replaces it. The entry
    // has a unit but no amount, so the item itself ends without a price.
    entry.saveAlternate = true;
    EXPECT_EQ(InventoryPricing::setPrimaryPrice(db, o, butter, entry),
              InventoryPricing::PrimaryOutcome::Saved);

    const PrimaryPrice now = InventoryPricing::primaryPrice(db, butter);
    EXPECT_EQ(now.price, none) << "the item is left without a price";
    EXPECT_EQ(now.purveyorKey, none);
    EXPECT_EQ(now.date, QDate(2026, 11, 2)) << "an empty date keeps the old one";
    ASSERT_EQ(alternates().size(), 1);
    EXPECT_EQ(alternates()[0].price, 4.0);
    EXPECT_EQ(alternates()[0].unit, "pound");
    EXPECT_EQ(alternates()[0].purveyor, "Valley Dairy");
    EXPECT_EQ(alternates()[0].date, QDate(2026, 11, 2));
    EXPECT_TRUE(RecipePricedItems::isStale(db));
    // Read through a freshly opened record, so the mark has been written to the options file and
    // not just set on the record passed in.
    EXPECT_TRUE(options().foodCostsStale());

    // The item has no price by now, so the same call has nothing to move; an alternate without an
    // amount would be an empty row.
    InventoryPricing::setPrimaryPrice(db, o, butter, entry);
    EXPECT_EQ(alternates().size(), 1) << "a previous price without amount is not kept";
}

TEST_P(InventoryPricingTest, APriceNeedsAUnitButAPurveyorAloneIsKept) {
    OptionsRecord o = options();
    PrimaryPriceEntry entry;
    entry.price = 5.0;
    // An amount alone is refused before anything is written, since $5.00 of no unit could cost no
    // line.
    EXPECT_EQ(InventoryPricing::setPrimaryPrice(db, o, butter, entry),
              InventoryPricing::PrimaryOutcome::NeedsAmountUnit);
    EXPECT_EQ(InventoryPricing::primaryPrice(db, butter).price, 4.0) << "nothing written";

    // With the amount empty and a purveyor given, only the purveyor is written. Unlike the entry
    // with a unit in the test before, this one does not clear the price.
    entry.price.reset();
    entry.purveyorKey = purveyor("Creamery");
    EXPECT_EQ(InventoryPricing::setPrimaryPrice(db, o, butter, entry),
              InventoryPricing::PrimaryOutcome::PurveyorOnly);
    const PrimaryPrice now = InventoryPricing::primaryPrice(db, butter);
    EXPECT_EQ(now.purveyor, "Creamery");
    EXPECT_EQ(now.price, 4.0);
    EXPECT_EQ(now.unit, "pound");
}

TEST_P(InventoryPricingTest, ClearingTheRecipeStopsTheRecalculation) {
    OptionsRecord o = options();
    PrimaryPriceEntry entry;
    entry.unitKey = quart;
    entry.price = 3.25;
    // The entry names no recipe, so saving it also cuts the item's tie to the sauce recipe and
    // turns the price into a typed one.
    EXPECT_EQ(InventoryPricing::setPrimaryPrice(db, o, sauceItem, entry),
              InventoryPricing::PrimaryOutcome::Saved);
    EXPECT_EQ(stored("recipecost", sauceItem), QVariant());
    // Returns true, so a recalculation did run, and with the tie still in place it would have
    // stored 1.00 over the 3.25.
    EXPECT_TRUE(RecipePricedItems::recalculate(db));
    EXPECT_EQ(stored("Price", sauceItem), 3.25) << "the price stays as entered";
}

TEST_P(InventoryPricingTest, UseRecipeCostProposesTheCostOfAYieldUnit) {
    // Worked out from the recipe's lines at the time of the call, $2.00 ÷ 2 quarts; the 0 still
    // stored with the sauce's item plays no part.
    EXPECT_EQ(InventoryPricing::recipePrice(db, sauce).price, 1.0);
    EXPECT_EQ(InventoryPricing::recipePrice(db, sauce).yieldUnit, "QUART");
    setRecipe("YieldQuantity", QVariant(), sauce);
    const InventoryPricing::RecipePrice noYield = InventoryPricing::recipePrice(db, sauce);
    // Proposes 0 together with a flag, so the caller can tell a cost that could not be divided
    // from a recipe that costs nothing.
    EXPECT_EQ(noYield.price, 0.0);
    EXPECT_TRUE(noYield.yieldMissing);
    const qint64 empty = recipe("Empty", QVariant(), QVariant());
    EXPECT_FALSE(InventoryPricing::recipePrice(db, empty).yieldMissing) << "no lines, nothing to divide";
}

TEST_P(InventoryPricingTest, AlternatePricesAreNewestFirstAndChangesNeverClear) {
    const qint64 dairy = purveyor("Valley Dairy");
    const auto entry = [](std::optional<double> price, const QString& unit, std::optional<qint64> purveyor,
                          std::optional<QDate> date) {
        AlternatePriceEntry e;
        e.price = price;
        e.unit = unit;
        e.purveyorKey = purveyor;
        e.date = date;
        return e;
    };
    EXPECT_FALSE(InventoryPricing::addAlternatePrice(db, butter, {})) << "nothing to add";
    EXPECT_TRUE(
        InventoryPricing::addAlternatePrice(db, butter, entry(3.9, "pound", dairy, QDate(2026, 1, 5))));
    EXPECT_TRUE(InventoryPricing::addAlternatePrice(db, butter, entry(4.1, "pound", none, none)));
    EXPECT_TRUE(
        InventoryPricing::addAlternatePrice(db, butter, entry(4.4, "pound", none, QDate(2026, 6, 1))));
    QList<double> order;
    for (const AlternatePrice& p : alternates())
        order << p.price.value_or(-1);
    // June, January, and then the price without a date. It was added between the other two, so the
    // order comes from the dates, with an empty one last.
    EXPECT_EQ(order, QList<double>({4.4, 3.9, 4.1}));

    // Positions in this list can move with a change or a deletion, so the price is held on to by
    // its key.
    const qint64 january = alternates()[1].key;
    // Just the amount is given. Here an empty field means no change, unlike in the entry for the
    // item's own price, where an empty amount clears it.
    EXPECT_TRUE(InventoryPricing::changeAlternatePrice(db, january, entry(3.75, QString(), none, none)));
    EXPECT_EQ(alternates()[1].price, 3.75);
    EXPECT_EQ(alternates()[1].purveyor, "Valley Dairy") << "an emptied purveyor keeps the old one";
    EXPECT_EQ(alternates()[1].unit, "pound");

    InventoryPricing::deleteAlternatePrice(db, january);
    EXPECT_EQ(alternates().size(), 2);
}

// Units typed as purveyors and cooks write them are the item's own: an alternate price "LB" is kept
// as the pound it converts by, and a recipe yielding "QT" prices its item by the quart.
TEST_P(InventoryPricingTest, AUnitWrittenByItsAliasIsTheItemsOwnUnit) {
    AlternatePriceEntry entry;
    entry.price = 3.9;
    // Written with a plural and a dot, neither of which the factor's "pound" has. The alias is
    // resolved when the price is saved, so the row holds the unit's own name.
    entry.unit = "lbs.";
    entry.date = QDate(2026, 1, 5);
    ASSERT_TRUE(InventoryPricing::addAlternatePrice(db, butter, entry));
    entry.unit = "tub";
    ASSERT_TRUE(InventoryPricing::addAlternatePrice(db, butter, entry));
    EXPECT_EQ(alternates()[1].unit, "pound");
    // Both prices bear the same date, and the one added later comes first. A word that names no
    // unit is kept and not refused, so the price is not lost.
    EXPECT_EQ(alternates()[0].unit, "tub") << "what names no unit of the item is kept as typed";
    entry.unit = "OZ";
    ASSERT_TRUE(InventoryPricing::changeAlternatePrice(db, alternates()[0].key, entry));
    EXPECT_EQ(alternates()[0].unit, "ounce");
    EXPECT_EQ(
        InventoryPricing::priceHistory(db, InventoryPricing::primaryPrice(db, butter), alternates()).size(),
        2)
        << "both convert into the history";

    setRecipe("YieldUnit", "qt", sauce);
    // Sets the unit to the cup, so the quart found after the recalculation can only have come from
    // matching "qt".
    updateRow(db, "Inventory", sauceItem, {{"Conversion_ID", cup}});
    RecipePricedItems::recalculateAll(db);
    EXPECT_EQ(InventoryPricing::primaryPrice(db, sauceItem).unitKey, quart);
    // Blanks, capitals and the dot are passed over. The search stays within the factor given,
    // which is why the quart is not found in the next line.
    EXPECT_EQ(UnitAliases::unitOf(db, weight, " LB. ")->key, pound);
    EXPECT_EQ(UnitAliases::unitOf(db, weight, "QT"), std::nullopt) << "a quart is no unit of weight";
}

TEST_P(InventoryPricingTest, TheRecordSetCarriesTheValueOfTheStock) {
    updateRow(db, "Inventory", butter, {{"Count", 12}, {"Price", 2.5}});
    // 12 in stock at $2.50 come to 30.00, read as a value of the record beside its stored fields.
    EXPECT_EQ(RecordRows::read(db, RecordTable::of(RecordKind::Inventory), butter).value("Total"), 30.0);
}

} // namespace
} // namespace pantrio

namespace pantrio {
namespace {

// A menu of five lines: soup twice (once at a portion of 0), a tart on sort number 1, bread sold at
// a price of 0, and a salad without a yield. Butter costs $4.00 a pound, so 8 oz cost $2.00.
class MenuCostingTest : public ::testing::TestWithParam<Engine>, protected ScratchKitchen {
protected:
    MenuCostingTest()
        : ScratchKitchen(GetParam()) {}

    // Unit costs that follow: soup and tart 8 ounces for $2.00 at a yield of 1, bread 4 ounces for
    // $1.00 shared by 2 loaves, $0.50 each. The salad costs $1.00 in all but has no yield, so it
    // has no unit cost.
    void SetUp() override {
        const qint64 weight = insertRow(db, "ConversionItem", {{"Name", "Weight"}});
        const qint64 pound =
            insertRow(db, "Conversion", {{"ConversionItem_ID", weight}, {"Unit", "pound"}, {"Multiple", 1}});
        ounce =
            insertRow(db, "Conversion", {{"ConversionItem_ID", weight}, {"Unit", "ounce"}, {"Multiple", 16}});
        butter = insertRow(
            db, "Inventory",
            {{"Name", "Butter"}, {"Price", 4.0}, {"ConversionItem_ID", weight}, {"Conversion_ID", pound}});
        menu = insertRow(db, "Menu", {{"Name", "Winter"}});
        const qint64 soup = recipe("Soup", 8, 1, "bowl", 10, {});
        const qint64 tart = recipe("Tart", 8, 1, "slice", 5, 1);
        const qint64 bread = recipe("Bread", 4, 2, "loaf", 0, {});
        const qint64 salad = recipe("Salad", 4, {}, "plate", 8, {});
        onMenu(soup, {}, {});
        // A stored portion of 0 is not the same as none: this soup is costed at $0.00, while the
        // soup before it, without a portion, counts as 1.
        onMenu(soup, 0.0, {});
        onMenu(tart, {}, {});
        onMenu(bread, {}, {});
        onMenu(salad, {}, 2.0);
        insertRow(db, "MenuCompile", {{"Menu_ID", menu}, {"Wine_ID", 1}}); // a wine is not costed
    }
    // The yield, the price and the sort number may each be left empty, and each of these blanks is
    // a case of its own in the tests below.
    qint64 recipe(const QString& name, double ounces, const QVariant& yield, const QString& unit,
                  const QVariant& price, const QVariant& sort) {
        const qint64 key = insertRow(db, "Recipe",
                                     {{"Name", name},
                                      {"YieldQuantity", yield},
                                      {"YieldUnit", unit},
                                      {"SalesPrice", price},
                                      {"SortNumber", sort}});
        insertRow(
            db, "FoodCost",
            {{"Recipe_ID", key}, {"Inventory_ID", butter}, {"Quantity", ounces}, {"Conversion_ID", ounce}});
        return key;
    }
    void onMenu(qint64 recipe, const QVariant& carte, const QVariant& banquet) {
        const qint64 line = insertRow(db, "MenuCompile", {{"Menu_ID", menu}, {"Recipe_ID", recipe}});
        // Without a portion the line gets no detail row at all, and it is such lines that have to
        // show and cost a portion of 1.
        if (!carte.isNull() || !banquet.isNull())
            insertRow(db, "MenuDetail",
                      {{"MenuCompile_ID", line}, {"Carteportion", carte}, {"Banquetportion", banquet}});
    }
    // Cells 3 to 13, the part the cook sees as figures and words. The mark for an incomplete cost
    // follows in cell 14, which the tests read by itself.
    static QStringList shown(const QStringList& cells) { return cells.mid(3, 11); }

    qint64 ounce = 0, butter = 0, menu = 0;
};

INSTANTIATE_TEST_SUITE_P(Engines, MenuCostingTest, ::testing::Values(Engine::File, Engine::Server),
                         [](const auto& info) { return engineName(info.param); });

TEST_P(MenuCostingTest, ALaCarteEachDishAgainstItsOwnPrice) {
    const QList<MenuLine> lines = menuLinesOf(db, menu);
    QStringList names;
    for (const MenuLine& line : lines)
        names << line.recipe;
    // Dishes without a sort number come first, by name, and then the tart with its 1. The tests
    // below address the lines by this order, so lines[2] and lines[3] are the two soups and
    // lines[4] is the tart.
    EXPECT_EQ(names, QStringList({"Bread", "Salad", "Soup", "Soup", "Tart"})) << "no sort number first";

    const CarteCosting carte = MenuCosting::carte(lines);
    // An empty place holds a blank and not an empty string, while the last cell of a line without
    // food cost is truly empty.
    const QString _ = " ";
    const QList<QStringList> expected = {
        {_, "1", "loaf", "@", "$0.50", _, "$0.00", "selling price", _, _, ""}, // a price of 0: no food cost
        {_, "1", "plate", _, _, _, "$8.00", "selling price", _, _, ""},        // no yield: not costed
        {_, "1", "bowl", "@", "$2.00", _, "$10.00", "selling price", _, "20.00%", "food cost"},
        {_, _, _, "@", "$0.00", _, "$10.00", "selling price", _, "0.00%", "food cost"}, // a portion of 0
        {_, "1", "slice", "@", "$2.00", _, "$5.00", "selling price", _, "40.00%", "food cost"},
    };
    ASSERT_EQ(carte.lines.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(shown(MenuCosting::carteCells(carte.lines[i])), expected[i]) << i;
    // The mean of the food costs that exist: (20% + 0% + 40%) ÷ 3. The bread at a price of 0 and
    // the salad without a yield have none and are not in the count.
    EXPECT_EQ(Money::percent(*carte.averageFoodCost), "20.00%") << "the portion of 0 counts";
    // Weighs by price: 2.00 + 0.00 + 2.00 of cost over 10.00 + 10.00 + 5.00 of the same three
    // dishes.
    EXPECT_EQ(Money::percent(*carte.weightedFoodCost), "16.00%") << "$4.00 of cost for $25.00 of dishes";
}

TEST_P(MenuCostingTest, BanquetSharesTheTotalAndComparesItWithTheMenuPrice) {
    const QList<MenuLine> lines = menuLinesOf(db, menu);
    // Uses the banquet portions, so the second soup, 0 à la carte, counts as 1 here. 0.50 + 2.00 +
    // 2.00 + 2.00 is 6.50, of which the bread is 7.69% and each of the others 30.77%; against a
    // menu price of 13.00 the food cost is 0.5.
    const BanquetCosting banquet = MenuCosting::banquet(lines, 13.0);
    const QString _ = " ";
    const QList<QStringList> expected = {
        {_, "$0.50", "per", "loaf", _, "1", "loaf", "@", "$0.50", _, "7.69%"},
        {_, _, _, _, _, "2", "plate", _, _, _, _}, // no yield: not costed
        {_, "$2.00", "per", "bowl", _, "1", "bowl", "@", "$2.00", _, "30.77%"},
        {_, "$2.00", "per", "bowl", _, "1", "bowl", "@", "$2.00", _, "30.77%"},
        {_, "$2.00", "per", "slice", _, "1", "slice", "@", "$2.00", _, "30.77%"},
    };
    ASSERT_EQ(banquet.lines.size(), expected.size());
    double shares = 0;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shown(MenuCosting::banquetCells(banquet.lines[i])), expected[i]) << i;
        shares += banquet.lines[i].share.value_or(0);
    }
    EXPECT_DOUBLE_EQ(shares, 1.0);
    EXPECT_EQ(MenuCosting::banquetCells(banquet.lines[0]).value(14), "") << "a complete cost is not marked";
    EXPECT_EQ(banquet.total, 6.5);
    EXPECT_EQ(banquet.foodCost, 0.5);
    EXPECT_EQ(MenuCosting::banquet(menuLinesOf(db, menu), 0.0).foodCost, std::nullopt) << "a price of 0";

    // Butter without a price: every dish rests on it, and each says so on both tabs.
    db.exec("UPDATE Inventory SET Price = NULL");
    const QList<MenuLine> unpriced = menuLinesOf(db, menu);
    for (const MenuLineCost& cost : MenuCosting::banquet(unpriced, 13.0).lines)
        EXPECT_EQ(MenuCosting::banquetCells(cost).value(14), "incomplete") << cost.line->recipe.toStdString();
    for (const MenuLineCost& cost : MenuCosting::carte(unpriced).lines)
        EXPECT_EQ(MenuCosting::carteCells(cost).value(14), "incomplete") << cost.line->recipe.toStdString();
    EXPECT_TRUE(MenuCosting::banquet({}, 13.0).lines.isEmpty());
}

// The portion dialog's values: the dish's price is the portion's worth of the recipe's price per
// yield unit, and goes back as such only when it was changed; everything is written together or not
// at all.
TEST_P(MenuCostingTest, APortionIsReadAndStoredWithTheDishesPrice) {
    const QList<MenuLine> lines = menuLinesOf(db, menu);
    // Refers into the list, which therefore has to stay alive and unchanged to the end. lines[3]
    // is the same recipe on another menu line, at a portion of 0.
    const MenuLine& soup = lines[2];
    const auto scalar = [&](const QString& sql, qint64 key) {
        Statement row = db.prepare(sql);
        row.bind(1, key);
        return row.step() ? row.value(0) : QVariant();
    };
    const auto price = [&] {
        return scalar("SELECT SalesPrice FROM Recipe WHERE ID_Recipe = ?", soup.recipeKey);
    };
    // Gives the values the dialog would have shown for a line. Storing needs them next to the new
    // ones, to tell what was changed from what was left alone.
    const auto shownOf = [&](const MenuLine& line, bool banquet) {
        const std::optional<MenuPortionShown> shown = MenuPortions::read(db, line.lineKey, banquet);
        EXPECT_TRUE(shown);
        return shown.value_or(MenuPortionShown{}).values;
    };

    std::optional<MenuPortionShown> shown = MenuPortions::read(db, soup.lineKey, false);
    ASSERT_TRUE(shown);
    // The menu line has no detail row yet, and reading does not make one; storing does.
    EXPECT_FALSE(shown->hasPortionRow);
    EXPECT_EQ(shown->values.portion, 1.0) << "never detailed: shown as 1";
    EXPECT_EQ(shown->values.price, 10.0);
    EXPECT_EQ(shown->yieldUnit, "bowl");
    EXPECT_EQ(shownOf(lines[3], false).price, 10.0) << "at a portion of 0, the recipe's own price";

    // A portion changed with the price left as shown leaves the recipe's price on every menu.
    EXPECT_EQ(MenuPortions::store(db, shown->values, {soup.lineKey, false, 2.0, 10.0, {}}),
              MenuPortions::Outcome::Stored);
    EXPECT_EQ(price(), 10.0);
    // The portion's worth: 2 bowls at the recipe's 10.00.
    EXPECT_EQ(shownOf(soup, false).price, 20.0);

    EXPECT_EQ(MenuPortions::store(db, shownOf(soup, false), {soup.lineKey, false, 2.0, 24.0, 3.0}),
              MenuPortions::Outcome::Stored);
    EXPECT_EQ(price(), 12.0) << "$24.00 for 2 bowls is $12.00 a bowl";
    EXPECT_EQ(scalar("SELECT SortNumber FROM Recipe WHERE ID_Recipe = ?", soup.recipeKey), 3.0);
    // 8.50 ÷ 3 is 2.8333, stored as 2.83. The price of this portion then reads as 8.49 and no
    // longer as the 8.50 typed.
    EXPECT_EQ(MenuPortions::store(db, shownOf(soup, false), {soup.lineKey, false, 3.0, 8.5, 3.0}),
              MenuPortions::Outcome::Stored);
    EXPECT_EQ(price(), 2.83) << "in whole cents";
    // A portion of 0 cannot divide a price, so what is typed is taken for a yield unit as it
    // stands.
    EXPECT_EQ(MenuPortions::store(db, shownOf(lines[3], false), {lines[3].lineKey, false, 0.0, 11.0, {}}),
              MenuPortions::Outcome::Stored);
    EXPECT_EQ(price(), 11.0) << "typed at a portion of 0, the recipe's own price";

    // The price is empty here too, but for the banquet it is not looked at, so the recipe keeps
    // its 11.00. The same emptiness à la carte, a few lines below, clears it.
    EXPECT_EQ(MenuPortions::store(db, shownOf(soup, true), {soup.lineKey, true, 1.5, {}, {}}),
              MenuPortions::Outcome::Stored);
    EXPECT_EQ(scalar("SELECT Banquetportion FROM MenuDetail WHERE MenuCompile_ID = ?", soup.lineKey), 1.5);
    EXPECT_EQ(scalar("SELECT Carteportion FROM MenuDetail WHERE MenuCompile_ID = ?", soup.lineKey), 3.0)
        << "one portion row holds both";
    EXPECT_EQ(price(), 11.0) << "the banquet takes no price";

    EXPECT_EQ(MenuPortions::store(db, shownOf(soup, false), {soup.lineKey, false, 2.0, {}, {}}),
              MenuPortions::Outcome::Stored);
    EXPECT_EQ(price(), QVariant()) << "an emptied price clears the recipe's";

    // Removes the menu line while its dialog would still be open, as another terminal might. The
    // recipe itself is still there, so its price shows whether any part of the entry was written.
    db.prepare("DELETE FROM MenuCompile WHERE ID_MenuCompile = ?").bindAll({lines[4].lineKey}).execute();
    EXPECT_EQ(MenuPortions::store(db, {}, {lines[4].lineKey, false, 2.0, 9.0, {}}),
              MenuPortions::Outcome::LineGone);
    // Still 5.00. The 9.00 for a portion of 2 would have made 4.50, so the whole entry was dropped
    // and not just the portion.
    EXPECT_EQ(scalar("SELECT SalesPrice FROM Recipe WHERE ID_Recipe = ?", lines[4].recipeKey), 5.0);
    EXPECT_FALSE(MenuPortions::read(db, lines[4].lineKey, false));

    EXPECT_EQ(MenuPortions::problemWith({1, false, -1.0, {}, {}}), "The portion must not be negative");
    EXPECT_EQ(MenuPortions::problemWith({1, false, 1.0, -5.0, {}}), "The price must not be negative");
    // Zero is accepted for the portion and the price, and a sort number may be negative; an empty
    // text means there is no objection.
    EXPECT_EQ(MenuPortions::problemWith({1, false, 0.0, 0.0, -2.0}), "");
}

TEST_P(MenuCostingTest, RecipeNamesAreWrittenIntoTheBodyInTheMenusOrder) {
    // Moves the salad from the dishes without a number, which come first, to the place after the
    // tart's 1.
    db.prepare("UPDATE Recipe SET SortNumber = 2.5 WHERE Name = 'Salad'").execute();
    EXPECT_EQ(MenuRecipeNames::toWrite(db, menu, false),
              QStringList({"Bread", "Soup", "Soup", "Tart", "Salad"}));
    EXPECT_EQ(MenuRecipeNames::toWrite(db, menu, true), QStringList({"Bread", "Soup", "Soup", "Tart"}))
        << "a variation sorted at 2.5 is left out";

    QTextDocument body;
    QTextCursor cursor(&body);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText("Winter", bold);
    // With the flag off the names go in after the text already there, each followed by an empty
    // line. With it on, further down, they replace the whole body.
    MenuRecipeNames::writeInto(body, {"Bread", "Tart"}, false);
    EXPECT_EQ(body.toPlainText(), "Winter\n\nBread\n\nTart\n\n");
    // The first fragment of the first block is the title. Its weight shows that the names were
    // added to the document and the text was not rebuilt from plain characters.
    EXPECT_EQ(body.begin().begin().fragment().charFormat().fontWeight(), QFont::Bold)
        << "the title keeps its look";
    MenuRecipeNames::writeInto(body, {"Soup"}, true);
    EXPECT_EQ(body.toPlainText(), "\nSoup\n\n");
}

TEST_P(MenuCostingTest, AMenuListsItsRecipesItemsAndWines) {
    db.prepare("UPDATE Recipe SET SortNumber = 2 WHERE Name = 'Bread'").execute();
    const auto names = [](const QList<MenuLinks::MenuContent>& list) {
        QStringList found;
        for (const MenuLinks::MenuContent& content : list)
            found << content.name;
        return found;
    };
    using MenuLinks::RecipeOrder;
    EXPECT_EQ(names(MenuLinks::recipesOfMenu(db, menu, RecipeOrder::ByName)),
              QStringList({"Bread", "Salad", "Soup", "Soup", "Tart"}));
    // As served, the bread with its 2 comes after the tart with its 1; by name the number plays no
    // part. The soup stays twice, since each menu line is a serving of its own.
    EXPECT_EQ(names(MenuLinks::recipesOfMenu(db, menu, RecipeOrder::AsServed)),
              QStringList({"Salad", "Soup", "Soup", "Tart", "Bread"}));
    EXPECT_EQ(names(MenuLinks::inventoryOfMenu(db, menu)), QStringList{"Butter"}) << "once, whoever uses it";
    // The line from SetUp names wine 1, for which there is no row yet, so nothing is listed for
    // it.
    EXPECT_TRUE(MenuLinks::winesOfMenu(db, menu).isEmpty()) << "the wine of the line is gone";
    const qint64 pinot = insertRow(db, "Wine", {{"Name", "Pinot Noir"}, {"Category", "Red"}});
    const qint64 cava = insertRow(db, "Wine", {{"Name", "Cava"}, {"Category", "Sparkling"}});
    // The pinot is put on the menu twice and after the cava. Should it have been given the key 1,
    // the line from SetUp names it as well; listing each wine once gives the same result either
    // way.
    for (const qint64 wine : {cava, pinot, pinot})
        insertRow(db, "MenuCompile", {{"Menu_ID", menu}, {"Wine_ID", wine}});
    EXPECT_EQ(names(MenuLinks::winesOfMenu(db, menu)), QStringList({"Pinot Noir", "Cava"}))
        << "by category, each wine once";
}

TEST_P(MenuCostingTest, TheMenuCostExportCarriesBothTabsAsData) {
    db.prepare("UPDATE Menu SET SalesPrice = 13 WHERE ID_Menu = ?").bindAll({menu}).execute();
    insertRow(db, "Menu", {{"Name", "Empty"}});
    // A menu named before the others, holding one of their dishes: its line is its own.
    const qint64 autumn = insertRow(db, "Menu", {{"Name", "Autumn"}});
    // The lowest key is the soup's, the first recipe SetUp adds. A dish held by two menus must not
    // bring the lines of one into the other.
    Statement firstRecipe = db.prepare("SELECT min(ID_Recipe) FROM Recipe");
    ASSERT_TRUE(firstRecipe.step());
    insertRow(db, "MenuCompile", {{"Menu_ID", autumn}, {"Recipe_ID", firstRecipe.integer(0)}});
    const auto exported = [&](CostExport::Format format, std::optional<qint64> one) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        EXPECT_TRUE(MenuCostExport::write(db, out, format, one));
        return out.data();
    };
    const QJsonArray menus = QJsonDocument::fromJson(exported(CostExport::Format::Json, {})).array();
    ASSERT_EQ(menus.size(), 3) << "every menu, by name";
    EXPECT_EQ(menus[0].toObject().value("lines").toArray().size(), 1);
    EXPECT_EQ(menus[1].toObject().value("name").toString(), "Empty");
    EXPECT_TRUE(menus[1].toObject().value("lines").toArray().isEmpty());
    const QJsonObject winter = menus[2].toObject();
    // A menu's object holds one key for each menu column and one more for its array of lines.
    EXPECT_EQ(winter.keys().size(), MenuCostExport::menuColumns().size() + 1);
    EXPECT_EQ(winter.value("selling_price").toDouble(), 13);
    EXPECT_DOUBLE_EQ(winter.value("average_food_cost").toDouble(), 0.2);
    EXPECT_DOUBLE_EQ(winter.value("weighted_food_cost").toDouble(), 4.0 / 25);
    EXPECT_EQ(winter.value("banquet_total").toDouble(), 6.5);
    EXPECT_EQ(winter.value("banquet_food_cost").toDouble(), 0.5);
    // The salad lacks a yield and so a unit cost, yet its ingredient line is costed. The count is
    // of recipe lines without a cost, and here there are none.
    EXPECT_EQ(winter.value("incomplete_lines").toDouble(), 0) << "every line of every dish has its cost";
    const QJsonArray lines = winter.value("lines").toArray();
    ASSERT_EQ(lines.size(), 5);
    const QJsonObject salad = lines[1].toObject();
    EXPECT_EQ(salad.value("recipe").toString(), "Salad");
    EXPECT_TRUE(salad.value("unit_cost").isNull()) << "no yield";
    // The salad has a detail row for its banquet portion with the other portion left empty; the
    // export gives the 1 it is costed with and not the empty field.
    EXPECT_EQ(salad.value("carte_portion").toDouble(), 1) << "costed as 1 where none is stored";
    EXPECT_EQ(salad.value("banquet_portion").toDouble(), 2);
    EXPECT_EQ(salad.value("dish_price").toDouble(), 8);
    EXPECT_TRUE(salad.value("carte_food_cost").isNull());
    EXPECT_EQ(lines[4].toObject().value("carte_food_cost").toDouble(), 0.4);

    // The CSV has no nesting: each row stands for one dish and repeats the key and name of its
    // menu in front. Here a single menu is asked for by its key.
    const QList<QByteArray> csv = exported(CostExport::Format::Csv, menu).split('\n');
    EXPECT_EQ(csv[0], "key,name," + MenuCostExport::lineColumns().join(',').toUtf8());
    ASSERT_EQ(csv.size(), 7) << "the header, five lines and the last line break";
    EXPECT_TRUE(csv[5].startsWith(QByteArray::number(menu) + ",Winter,")) << csv[5].toStdString();
    // The tart's figures in order: unit cost 2, portion 1, cost 2, price 5, food cost 0.4; then
    // the banquet's portion 1, cost 2 and share 2 ÷ 6.5, written to the full digits of the double;
    // and last 0 lines without a cost.
    EXPECT_TRUE(csv[5].endsWith(",Tart,slice,2,1,2,5,0.4,1,2,0.3076923076923077,0")) << csv[5].toStdString();
}

} // namespace
} // namespace pantrio
