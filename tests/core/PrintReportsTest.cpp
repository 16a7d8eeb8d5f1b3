// Each printed report on a small kitchen whose figures are worked out by hand: what the work tables
// hold and what the pages show.

#include "app/DataPaths.h"
#include "app/ProgramDirectory.h"
#include "app/ProgramState.h"
#include "records/Allergens.h"
#include "records/RecordTable.h"
#include "reports/AllergenReports.h"
#include "reports/InventoryReports.h"
#include "reports/MenuReports.h"
#include "reports/RecipeReports.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"
#include "support/ReadOnlyFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// Builds a new program directory for each test and empties its kitchen, so that the figures
// expected below follow only from the rows that a test adds. The helpers write those rows, and
// pages() turns a report into lines of text.
class PrintReportsTest : public ::testing::Test {
protected:
    // The directory has to exist before its state is read, and locate() has to run before the path
    // of the kitchen is used to open it.
    void SetUp() override {
        createProgramDirectory(dir.path());
        ProgramState state = ProgramState::forProgramDir(dir.path());
        DataPaths::locate(state);
        db.emplace(Database::open(state.kitchenPath));
        // Clears what a new kitchen may bring along, so that no stray row gets into a report. The
        // units in Conversion stay, because the pound is looked up there next.
        for (const char* table : {"FoodCost", "Inventory", "Purveyor", "Recipe", "Prep", "MenuCompile",
                                  "MenuDetail", "Menu", "Wine"})
            db->exec(QStringLiteral("DELETE FROM %1").arg(table));
        harbor = insertRow(*db, "Purveyor", {{"Name", "Harbor Produce"}});
        pound = unitKey("pound");
    }
    // Units come with the kitchen and are not inserted here, so the key has to be looked up by
    // name.
    qint64 unitKey(const QString& unit) {
        Statement row = db->prepare("SELECT ID_Conversion FROM Conversion WHERE Unit = ?");
        row.bind(1, unit);
        EXPECT_TRUE(row.step()) << unit.toStdString();
        return row.integer(0);
    }
    // An item without a price gets no unit either, so its line in a report has gaps in both
    // places.
    qint64 item(const QString& name, const QVariant& count, const QVariant& price, const QVariant& purveyor,
                const QString& section = "Produce") {
        return insertRow(*db, "Inventory",
                         {{"Name", name},
                          {"Count", count},
                          {"Price", price},
                          {"Conversion_ID", price.isNull() ? QVariant() : QVariant(pound)},
                          {"Purveyor_ID", purveyor},
                          {"Section", section}});
    }
    // Printed at a fixed moment, so that the footers read the same on every run.
    static PrintJob pinned(PrintJob job) {
        job.report.printed = QDateTime(QDate(2026, 12, 1), QTime(9, 30));
        return job;
    }
    // Flattens a report into one list: each entry is a printed line with its pieces joined by " |
    // ", and "--" closes each page. An expected list therefore checks the page breaks too.
    QStringList pages(const PrintJob& job) {
        const std::optional<PageModel> model = pinned(job).layOut(*db);
        EXPECT_TRUE(model);
        QStringList lines;
        for (const ReportPage& page : model->pages)
            lines << page.lines() << "--";
        return lines;
    }
    // Each of these recipes yields 4 portions, so the cost of a serving is a quarter of the total.
    // The ingredient text is a marker that shows whether a report prints it.
    qint64 recipe(const QString& name, const QString& chapter, const QVariant& salesPrice = {}) {
        return insertRow(*db, "Recipe",
                         {{"Name", name},
                          {"Chapter", chapter},
                          {"Ingredient", "As the lines say"},
                          {"YieldQuantity", 4},
                          {"YieldUnit", "portion"},
                          {"SalesPrice", salesPrice}});
    }
    // Quantities are in pounds, the unit of the prices that item() writes, so the cost of a line
    // is simply quantity times price.
    void line(qint64 recipe, qint64 item, double quantity, double sort) {
        insertRow(*db, "FoodCost",
                  {{"Recipe_ID", recipe},
                   {"Inventory_ID", item},
                   {"Quantity", quantity},
                   {"Conversion_ID", pound},
                   {"Sort", sort}});
    }
    // The column says when the task is done: 1 prints under Same Day, 2 under Day Before and 3
    // under Two Days Out.
    void prep(qint64 recipe, const QString& task, int column, double sort) {
        insertRow(*db, "Prep",
                  {{"Recipe_ID", recipe},
                   {"Prep", task},
                   {"Column", column},
                   {"Sort", sort},
                   {"Category", "Cold"}});
    }
    // A dish on a menu takes two rows: one ties the recipe to the menu, the other hangs on it and
    // holds the portions for the two ways of serving.
    qint64 menuLine(qint64 menu, qint64 recipe, const QVariant& carte, const QVariant& banquet) {
        const qint64 line = insertRow(*db, "MenuCompile", {{"Menu_ID", menu}, {"Recipe_ID", recipe}});
        insertRow(*db, "MenuDetail",
                  {{"MenuCompile_ID", line}, {"Carteportion", carte}, {"Banquetportion", banquet}});
        return line;
    }
    // A condition is glued to the end of the base query, so it has to begin with a blank and AND.
    // Without a condition the filter takes all recipes.
    QString recipeFilter(const QString& condition = {}) {
        return RecordTable::of(RecordKind::Recipe).baseQuery() + condition;
    }
    QString inventoryFilter(const QString& condition = {}) {
        return RecordTable::of(RecordKind::Inventory).baseQuery() + condition;
    }

    // Declared before the database so that it is destroyed after it: the connection is closed by
    // the time the directory is removed.
    QTemporaryDir dir;
    // Optional because it can be opened only after SetUp has made the directory, and because a
    // test may close it and open it again.
    std::optional<Database> db;
    qint64 harbor = 0;
    qint64 pound = 0;
};

TEST_F(PrintReportsTest, TheInventoryListValuesEachItemAndSumsThoseWithAPrice) {
    // The three items are entered out of order, and the report has to sort them by name. The
    // purveyor keys 0 and 999 belong to no purveyor, which must not keep their items off the list.
    item("Onions", 10, 0.55, harbor);
    item("Butter", 2.5, 3.2, 0, "Dairy");
    item("Saffron", 1, QVariant(), 999, "Spices");
    const QStringList printed = pages(InventoryReports::fill(
        *db, inventoryFilter(), InventoryReports::Kind::InventoryList, InventoryReports::Order::Name));
    // 10 x 0.55 = 5.50 and 2.5 x 3.20 = 8.00; the item without a price adds nothing.
    EXPECT_EQ(printed, QStringList({"Inventory List", "Count | Name | Price | Total | Section",
                                    "2.5 | pound | Butter | @ | $3.20 | pound | $8.00 | Dairy",
                                    "10 | pound | Onions | @ | $0.55 | pound | $5.50 | Produce",
                                    "1 | Saffron | @ | Spices", "Inventory Sum Total: | $13.50",
                                    "Printed 12/1/2026 9:30 AM | 1 | of | 1", "--"}));
}

// The rows a report prints from are its connection's own: a kitchen that may not be written prints,
// and nothing printed stays in the file.
TEST_F(PrintReportsTest, AReadOnlyKitchenPrintsAndNothingPrintedStaysInTheFile) {
    // The figures expected below come from these rows: half a pound at 4.00 costs the sauce 2.00,
    // and one pound in stock is worth 4.00.
    const qint64 butter = item("Butter", 1, 4.0, harbor, "Dairy");
    const qint64 sauce = recipe("Beurre Blanc", "Sauces", 8);
    line(sauce, butter, 0.5, 1);
    // The path is copied first, since it can no longer be asked for once the connection is gone.
    const QString kitchen = db->path();
    // Closed before the files are made read-only, so that the kitchen is opened anew under that
    // condition and not through a connection that could still write.
    db.reset();
    {
        const ReadOnlyFiles readOnly(dir.path(), kitchen);
        // Some accounts may write to a file whatever its permissions say. The test would prove
        // nothing there, so it is skipped rather than failed.
        if (!readOnly.effective())
            GTEST_SKIP() << "files cannot be made read-only here";
        db.emplace(Database::open(kitchen));
        // Without this the reports could print from a writable kitchen and the test would pass for
        // the wrong reason.
        ASSERT_TRUE(db->isReadOnly());
        RecipeReports::Selection one;
        one.recipe = sauce;
        EXPECT_TRUE(pages(RecipeReports::fillRecipes(*db, one, RecipeReports::FoodCost::WithIngredients))
                        .contains("TotalCost: | $2.00"));
        EXPECT_TRUE(
            pages(InventoryReports::fill(*db, inventoryFilter(), InventoryReports::Kind::InventoryList,
                                         InventoryReports::Order::Name))
                .contains("Inventory Sum Total: | $4.00"));
        // The connection ends before readOnly does, so the files are not changed back under an
        // open database.
        db.reset();
    }
    Database other = Database::open(kitchen);
    for (const char* table : {"RecipePrint", "InventoryPrint"}) {
        // The prefix "main." names the table in the database file. Without it a temporary table of
        // the same name would be found first, and the count would not speak for the file.
        Statement rows = other.prepare(QStringLiteral("SELECT count(*) FROM main.%1").arg(table));
        ASSERT_TRUE(rows.step());
        EXPECT_EQ(rows.integer(0), 0) << table;
    }
}

TEST_F(PrintReportsTest, PurchaseListsFollowTheFilterAndTheOrderAndNameOnlyRealPurveyors) {
    // Inserted after Harbor Produce, so its key is higher. That is why Cream comes after the
    // produce in the order by purveyor, although its section, Dairy, comes before Produce.
    const qint64 dairy = insertRow(*db, "Purveyor", {{"Name", "Valley Dairy"}});
    item("Onions", 10, 0.55, harbor);
    item("Cream", 1, 2.0, dairy, "Dairy");
    item("Butter", 2, 3.2, 0, "Dairy");
    item("Leeks", 3, 1.1, harbor);
    item("Saffron", 1, QVariant(), 999, "Spices");
    const QStringList byPurveyor = pages(InventoryReports::fill(
        *db, inventoryFilter(), InventoryReports::Kind::PurchaseList, InventoryReports::Order::Purveyor));
    // Skips the title and the column heads and takes the five items. Leeks come before Onions
    // because their purveyor and section are the same and the name decides.
    EXPECT_EQ(byPurveyor.mid(2, 5),
              QStringList({"Butter | @ | $3.20 | pound | Dairy",
                           "Leeks | @ | $1.10 | pound | Produce | Harbor Produce",
                           "Onions | @ | $0.55 | pound | Produce | Harbor Produce",
                           "Cream | @ | $2.00 | pound | Dairy | Valley Dairy", "Saffron | @ | Spices"}))
        << "purveyor key 0 first, then by key, section and name; a lost purveyor prints none";

    // The first report has already put five items into the work table, so the two expected here
    // show that a fill clears out the rows of the one before.
    const QStringList filtered =
        pages(InventoryReports::fill(*db, inventoryFilter(" AND Section LIKE 'Dairy'"),
                                     InventoryReports::Kind::PurchaseByDay, InventoryReports::Order::Name));
    EXPECT_EQ(filtered, QStringList({"Purchase List",
                                     "Name | Section | Purveyor | Sun | Mon | Tue | Wed | Thu | Fri | Sat",
                                     "Butter | Dairy", "Cream | Dairy | Valley Dairy",
                                     "Printed 12/1/2026 9:30 AM | 1 | of | 1", "--"}))
        << "the work table holds only this print's rows";
    // Read through the connection that printed, whose own rows these are.
    Statement boxes = db->prepare("SELECT count(*) FROM InventoryPrint");
    ASSERT_TRUE(boxes.step());
    EXPECT_EQ(boxes.integer(0), 2);
}

TEST_F(PrintReportsTest, ARecipeWithFoodCostPrintsItsLinesAndFiguresAsTheyAreNow) {
    const qint64 butter = item("Butter", 1, 4.0, harbor, "Dairy");
    const qint64 cream = item("Cream", 1, 3.0, harbor, "Dairy");
    const qint64 sauce = recipe("Beurre Blanc", "Sauces", 8);
    line(sauce, butter, 0.5, 1);
    line(sauce, cream, 2, 2);
    // Figures stored by an earlier print, since gone stale.
    db->prepare("UPDATE Recipe SET TotalCost = 99, ServingCost = 99, FoodCost = 0.99, "
                "Note = '{\\rtf1\\ansi Serve \\b warm\\b0\\par}' WHERE ID_Recipe = ?")
        .bindAll({sauce})
        .execute();
    RecipeReports::Selection one;
    one.recipe = sauce;
    // This form leaves out the free ingredient text, so "As the lines say" must be missing from
    // the page. WithIngredients, used further down, prints both.
    const QStringList printed =
        pages(RecipeReports::fillRecipes(*db, one, RecipeReports::FoodCost::InPlaceOfIngredients));
    // 0.5 x 4.00 + 2 x 3.00 = 8.00 for 4 portions: 2.00 each, 25% of 8.00.
    EXPECT_EQ(printed,
              QStringList({"Sauces", "Beurre Blanc", "Description:", "Instruction:", "Savory: | Source:",
                           "Yield: | 4 | portion | Restaurant:", "Rating: | Sales Price: | $8.00",
                           "Note: | Serve warm", "Allergens: | None declared by its items",
                           "Itemized Ingredients:", "0.5 | pound | Butter | $4.00 | pound | $2.00",
                           "2 | pound | Cream | $3.00 | pound | $6.00", "TotalCost: | $8.00",
                           "ServingCost: | $2.00", "FoodCost: | 25.00%", "Printed 12/1/2026 9:30 AM", "--"}))
        << "one page: the moment of printing, no page numbers";

    // Without lines the section is empty and there are no figures, not the old ones.
    db->exec("DELETE FROM FoodCost");
    // Filled again because the earlier job was made before the lines were deleted. The captions of
    // the three figures remain, but nothing follows them.
    const QStringList bare =
        pages(RecipeReports::fillRecipes(*db, one, RecipeReports::FoodCost::WithIngredients));
    EXPECT_TRUE(bare.contains("Ingredient: | As the lines say")) << bare.join('\n').toStdString();
    // Takes all from the caption to the end, so an unexpected line in the empty section would be
    // noticed as well.
    EXPECT_EQ(bare.mid(bare.indexOf("Itemized Ingredients:")),
              QStringList({"Itemized Ingredients:", "TotalCost:", "ServingCost:", "FoodCost:",
                           "Printed 12/1/2026 9:30 AM", "--"}));
}

TEST_F(PrintReportsTest, ARecipeOfSeveralPagesNumbersThemAndHeadsEachWithItsName) {
    const qint64 stock = recipe("Fond Brun", "Stocks");
    // Sixty short lines are more than one page holds, while each is a line of its own at which the
    // text can break.
    QStringList steps;
    for (int step = 1; step <= 60; ++step)
        steps << QString("Step %1: skim the stock.").arg(step);
    updateRow(*db, "Recipe", stock, {{"Instruction", steps.join('\n')}});
    RecipeReports::Selection one;
    one.recipe = stock;
    const std::optional<PageModel> model =
        pinned(RecipeReports::fillRecipes(*db, one, RecipeReports::FoodCost::None)).layOut(*db);
    ASSERT_TRUE(model);
    // An assertion with the exact number, because the lines after it index both pages.
    ASSERT_EQ(model->pages.size(), 2);
    // The total has to be known while the first page is printed. A recipe that fits on one page
    // has no numbers at all, as the test before shows.
    EXPECT_EQ(model->pages[0].lines().last(), "Printed 12/1/2026 9:30 AM | Page 1 of 2");
    EXPECT_EQ(model->pages[1].lines().last(), "Printed 12/1/2026 9:30 AM | Page 2 of 2");
    EXPECT_EQ(model->pages[0].lines().mid(0, 2), QStringList({"Stocks", "Fond Brun"}));
    EXPECT_EQ(model->pages[1].lines().mid(0, 2), QStringList({"Stocks", "Fond Brun (continued)"}));
    // After the repeated heading the text goes straight on with the next step; the caption of the
    // instruction is not printed again.
    EXPECT_TRUE(model->pages[1].lines().value(2).startsWith("Step "))
        << model->pages[1].lines().value(2).toStdString();
}

// A prep list of sixty tasks runs over pages: each says whose columns it holds.
TEST_F(PrintReportsTest, APrepListOverSeveralPagesRepeatsItsRecipeAndColumns) {
    const qint64 soup = recipe("Leek Soup", "Soups");
    // The remainder spreads the tasks over the three days: task 1 goes to column 2, task 2 to
    // column 3, task 3 to column 1. The number of the task is also its place in the order.
    for (int task = 1; task <= 60; ++task)
        prep(soup, QString("Task %1").arg(task), 1 + task % 3, task);
    RecipeReports::Selection one;
    one.recipe = soup;
    const std::optional<PageModel> model = pinned(RecipeReports::fillPrep(*db, one)).layOut(*db);
    ASSERT_TRUE(model);
    // Guards the loop below, which would check nothing if the list fitted on one page.
    ASSERT_GT(model->pages.size(), 1);
    // Starts with the second page, as the first carries the plain name without "(continued)". The
    // first line of each page is passed over in the comparison.
    for (qsizetype page = 1; page < model->pages.size(); ++page)
        EXPECT_EQ(model->pages[page].lines().mid(1, 2),
                  QStringList({"Leek Soup (continued)", "Category | Same Day | Day Before | Two Days Out"}))
            << "page " << page + 1;
}

// "Itemized Ingredients:" goes to the next page with the first line it heads, never alone at a foot.
TEST_F(PrintReportsTest, ACaptionIsNeverLeftAloneAtTheFootOfAPage) {
    const qint64 butter = item("Butter", 1, 4.0, harbor, "Dairy");
    // Each dish has one more line of instruction than the one before, which moves the caption down
    // the page a line at a time. Testing one length would hit the foot only by luck.
    for (int lines = 20; lines <= 60; ++lines) {
        const qint64 dish = recipe(QString("Dish %1").arg(lines), "Tests");
        QStringList steps;
        for (int step = 1; step <= lines; ++step)
            steps << QString("Step %1.").arg(step);
        updateRow(*db, "Recipe", dish, {{"Instruction", steps.join('\n')}});
        // A single line under the caption is the tightest case: if it does not fit, the caption
        // has to go along with it.
        line(dish, butter, 1, 1);
    }
    RecipeReports::Selection tests;
    tests.filterStatement = recipeFilter(" AND Chapter = 'Tests'");
    const std::optional<PageModel> model =
        pinned(RecipeReports::fillRecipes(*db, tests, RecipeReports::FoodCost::WithIngredients)).layOut(*db);
    ASSERT_TRUE(model);
    for (const ReportPage& page : model->pages) {
        const QStringList lines = page.lines();
        // The last line of a page is the footer, so the one before it is the last of the text. On
        // a page with fewer lines value() gives an empty string.
        EXPECT_NE(lines.value(lines.size() - 2), "Itemized Ingredients:") << lines.join('\n').toStdString();
    }
}

TEST_F(PrintReportsTest, SeveralRecipesPrintOnePerPageInTheChosenOrderWithinTheFilter) {
    recipe("Tart", "Sweets");
    recipe("Leek Soup", "Soups");
    recipe("Broth", "Soups");
    // The chapter also begins with S but does not end in "ups", so Aioli must be missing from both
    // reports.
    recipe("Aioli", "Sauces");
    RecipeReports::Selection several;
    several.filterStatement = recipeFilter(" AND Chapter LIKE 'S%ups' OR Chapter = 'Sweets'");
    // Within a chapter the name decides, which puts Broth before Leek Soup although it was entered
    // later.
    several.order = RecipeReports::Order::Chapter;
    const PrintJob job = pinned(RecipeReports::fillRecipes(*db, several, RecipeReports::FoodCost::None));
    const std::optional<PageModel> model = job.layOut(*db);
    ASSERT_TRUE(model);
    QStringList firstLines;
    // One entry per page, made of the chapter, the name and the footer. Three entries prove that
    // each recipe begins a page of its own, and that the page numbers run through the whole print.
    for (const ReportPage& page : model->pages)
        firstLines << page.lines().mid(0, 2).join(" / ") + " / " + page.lines().last();
    EXPECT_EQ(firstLines, QStringList({"Soups / Broth / Printed 12/1/2026 9:30 AM | Page 1 of 3",
                                       "Soups / Leek Soup / Printed 12/1/2026 9:30 AM | Page 2 of 3",
                                       "Sweets / Tart / Printed 12/1/2026 9:30 AM | Page 3 of 3"}));

    // The same selection is used again, so the contents must list the same recipes in the order in
    // which they were printed.
    const QStringList contents = pages(RecipeReports::fillContents(*db, several));
    EXPECT_EQ(contents,
              QStringList({"Table of Contents", "Recipe Name | Chapter", "Broth | Soups", "Leek Soup | Soups",
                           "Tart | Sweets", "Printed 12/1/2026 9:30 AM | Page 1 of 1", "--"}));
}

TEST_F(PrintReportsTest, PrepTasksPrintUnderTheirDayForTheFilteredRecipes) {
    const qint64 soup = recipe("Leek Soup", "Soups");
    const qint64 tart = recipe("Tart", "Sweets");
    const qint64 broth = recipe("Broth", "Soups");
    // The tasks are given out of order: for the soup the sort numbers put the stock first, then
    // the leeks, then the onions, whatever day each belongs to.
    prep(soup, "Wash leeks", 1, 2);
    prep(soup, "Make stock", 3, 1);
    prep(soup, "Dice onions", 2, 3);
    prep(tart, "Blind bake", 2, 1);
    prep(broth, "Roast bones", 3, 1);
    RecipeReports::Selection soups;
    soups.filterStatement = recipeFilter(" AND Chapter = 'Soups'");
    const PrintJob job = RecipeReports::fillPrep(*db, soups);
    const QStringList printed = pages(job);
    // The printed lines do not tell in which column a task stands, because empty cells leave no
    // trace in them. The left edges do: a task has to start where the head of its column starts.
    QMap<QString, double> lefts;
    const std::optional<PageModel> model = job.layOut(*db);
    for (const PlacedText& text : model->pages[0].texts)
        lefts.insert(text.text, text.rect.left());
    EXPECT_EQ(lefts.value("Make stock"), lefts.value("Two Days Out"));
    EXPECT_EQ(lefts.value("Dice onions"), lefts.value("Day Before"));
    EXPECT_EQ(lefts.value("Wash leeks"), lefts.value("Same Day"));
    EXPECT_EQ(printed, QStringList({"Prep List by Recipe", "Broth",
                                    "Category | Same Day | Day Before | Two Days Out", "Cold | Roast bones",
                                    "Leek Soup", "Category | Same Day | Day Before | Two Days Out",
                                    "Cold | Make stock", "Cold | Wash leeks", "Cold | Dice onions",
                                    "Printed 12/1/2026 9:30 AM | 1 | of | 1", "--"}));
    // The work table has one row for each task, with the text in the cell of its day and the other
    // two empty.
    Statement columns =
        db->prepare("SELECT Prep, PrepII, PrepIII FROM PrepPrint WHERE Recipe_ID = ? ORDER BY Sort");
    columns.bind(1, soup);
    QStringList cells;
    while (columns.step())
        cells << columns.text(0) + "/" + columns.text(1) + "/" + columns.text(2);
    // The first two literals stand side by side and are joined into "//Make stock": two empty
    // cells, then the task in the third.
    EXPECT_EQ(cells, QStringList({"/"
                                  "/Make stock",
                                  "Wash leeks//", "/Dice onions/"}));
}

TEST_F(PrintReportsTest, TheCostedMenuPrintsBothWaysWithItsAverageAndTotals) {
    // Soup: 1 lb at 4.00 for 4 portions sold at 5.00 (20%); tart: 2 lb at 3.00 for 4 sold at 3.75 (40%).
    const qint64 soup = recipe("Leek Soup", "Soups", 5);
    // Two pounds at 3.00 make 6.00 for 4 portions, so a serving costs 1.50, which is 40% of 3.75.
    const qint64 tart = recipe("Tart", "Sweets", 3.75);
    // The sort numbers fix the order of the dishes, on which the running averages checked below
    // depend.
    db->exec("UPDATE Recipe SET SortNumber = 1 WHERE Name = 'Leek Soup'");
    db->exec("UPDATE Recipe SET SortNumber = 2 WHERE Name = 'Tart'");
    line(soup, item("Butter", 1, 4.0, harbor), 1, 1);
    line(tart, item("Cream", 1, 3.0, harbor), 2, 1);
    const qint64 menu = insertRow(*db, "Menu", {{"Name", "Winter Supper"}});
    // Two portions à la carte double both the cost and the price of the soup, to 2.00 and 10.00,
    // while its food cost stays at 20%.
    menuLine(menu, soup, 2, 1);
    menuLine(menu, tart, QVariant(), QVariant());

    // The average is that of the two percentages, (20 + 40) / 2 = 30%. The two portions of soup do
    // not give it more weight: 3.50 of cost over 13.75 of sales would be about 25%.
    const QStringList carte = pages(MenuReports::fillMenuDetail(*db, menu, false));
    EXPECT_EQ(carte,
              QStringList({"Menu Detail - A La Carte | Winter Supper",
                           "Recipe Name | Quantiy and Recipe Cost | SellingPrice | Food Cost",
                           "Leek Soup | 2 | portion   @  | $2.00 | $10.00 | 20.00%",
                           "Tart | 1 | portion   @  | $1.50 | $3.75 | 40.00%", "Average food cost: | 30.00%",
                           "Printed 12/1/2026 9:30 AM | 1 | of | 1", "--"}))
        << "a Null portion prints 1";
    // Each row holds the average up to and including its own dish, so the last one is the figure
    // that the report prints.
    Statement running = db->prepare("SELECT foodcostcartetotal FROM MenuDetailPrint ORDER BY rowid");
    QVariantList averages;
    while (running.step())
        averages << running.value(0);
    ASSERT_EQ(averages.size(), 2);
    EXPECT_DOUBLE_EQ(averages[0].toDouble(), 0.2);
    EXPECT_DOUBLE_EQ(averages[1].toDouble(), 0.3);

    // No selling price: the shares and the production cost of 1.00 + 1.50, but no price or food cost.
    const QStringList banquet = pages(MenuReports::fillMenuDetail(*db, menu, true));
    EXPECT_EQ(banquet.first(), "Menu Detail - Banquet / Prix Fixe | Winter Supper") << "it names its menu";
    // On a banquet a dish is set against the production cost of the menu and not against a price
    // of its own: 1.00 of 2.50 is 40%, and 1.50 is 60%.
    EXPECT_EQ(banquet.mid(2), QStringList({"Leek Soup | 1 | portion | $1.00 per portion | $1.00 | 40.00%",
                                           "Tart | 1 | portion | $1.50 per portion | $1.50 | 60.00%",
                                           "Selling price: | Total Production cost: | $2.50 | Food cost:",
                                           "Printed 12/1/2026 9:30 AM | 1 | of | 1", "--"}));
    // With one price for the whole menu there is a food cost: 2.50 / 10.00 = 25%.
    db->exec("UPDATE Menu SET SalesPrice = 10");
    // Title, column heads and two dishes come first, so entry 4 is the line of totals.
    EXPECT_EQ(
        pages(MenuReports::fillMenuDetail(*db, menu, true)).mid(4, 1),
        QStringList({"Selling price: | $10.00 | Total Production cost: | $2.50 | Food cost: | 25.00%"}));
    // A price of zero differs from none: it is printed as $0.00, but it cannot serve as a divisor.
    db->exec("UPDATE Menu SET SalesPrice = 0");
    EXPECT_EQ(pages(MenuReports::fillMenuDetail(*db, menu, true)).mid(4, 1),
              QStringList({"Selling price: | $0.00 | Total Production cost: | $2.50 | Food cost:"}))
        << "a price of 0 gives no food cost";

    // Without dishes there is nothing to average, so the caption stands alone. The title also
    // lacks the name of the menu, which the filled menu above did print.
    const qint64 empty = insertRow(*db, "Menu", {{"Name", "Empty"}});
    EXPECT_EQ(pages(MenuReports::fillMenuDetail(*db, empty, false)),
              QStringList({"Menu Detail - A La Carte",
                           "Recipe Name | Quantiy and Recipe Cost | SellingPrice | Food Cost",
                           "Average food cost:", "Printed 12/1/2026 9:30 AM | 1 | of | 1", "--"}));
}

// A truffle dish whose truffle was never priced: its low food cost must not pass for a real one.
TEST_F(PrintReportsTest, ACostWithAGapSaysSoOnTheRecipeAndOnTheMenu) {
    const qint64 risotto = recipe("Truffle Risotto", "Mains", 40);
    line(risotto, item("Butter", 1, 4.0, harbor), 1, 1);
    // Null leaves the truffle without a price. Its line is printed but adds nothing, so the total
    // is that of the butter alone: 4.00, or 1.00 a serving, which is 2.5% of 40.
    line(risotto, item("Truffle", 1, QVariant(), harbor), 0.1, 2);
    RecipeReports::Selection one;
    one.recipe = risotto;
    const QStringList printed =
        pages(RecipeReports::fillRecipes(*db, one, RecipeReports::FoodCost::WithIngredients));
    const qsizetype lines = printed.indexOf("Itemized Ingredients:");
    // If the caption were missing the index would be -1, and the slice below would compare lines
    // from the top of the page.
    ASSERT_GE(lines, 0) << printed.join('\n').toStdString();
    EXPECT_EQ(printed.mid(lines + 1, 6),
              QStringList({"1 | pound | Butter | $4.00 | pound | $4.00", "0.1 | pound | Truffle | no price",
                           "TotalCost: | $4.00", "ServingCost: | $1.00", "FoodCost: | 2.50%",
                           "Cost incomplete: 1 line has no price"}));

    const qint64 menu = insertRow(*db, "Menu", {{"Name", "Tasting"}});
    menuLine(menu, risotto, 1, 1);
    // This dish has no ingredient lines at all, which is not the same as a line without a price.
    // It shows its selling price but no cost, and it is not marked as incomplete.
    menuLine(menu, recipe("Leek Soup", "Soups", 5), 1, 1);
    const QStringList carte = pages(MenuReports::fillMenuDetail(*db, menu, false));
    // The dish without a cost is left out of the average. Counted as zero it would halve the
    // result to 1.25%.
    EXPECT_EQ(carte.mid(2, 4),
              QStringList({"Leek Soup | 1 | portion   @  | $5.00",
                           "Truffle Risotto | 1 | portion   @  | $1.00 | $40.00 | 2.50% | incomplete",
                           "Average food cost: | 2.50%",
                           "Cost incomplete: 1 dish has lines without a price, a unit or a conversion"}));
}

TEST_F(PrintReportsTest, TheWineListFollowsTheFilterAndNamesOnlyPurveyorsThatExist) {
    // Cost and unit are the same for all the wines, so only the filter, the order and the purveyor
    // can tell the lines apart.
    const auto wine = [this](const QString& name, const QString& category, const QVariant& purveyor) {
        insertRow(*db, "Wine",
                  {{"Name", name},
                   {"Category", category},
                   {"Purveyor", purveyor},
                   {"Cost", 12.5},
                   {"Unit", "btl"}});
    };
    // Harbor Produce was entered in SetUp and has the lower key, so in the order by purveyor its
    // Chablis comes before the Rioja.
    const qint64 cellar = insertRow(*db, "Purveyor", {{"Name", "Cellar Imports"}});
    wine("Rioja", "Red", cellar);
    wine("Chablis", "White", harbor);
    wine("Barolo", "Red", 999);
    wine("Sancerre", "White", QVariant());
    // The condition on the category goes after the base query in the same way as in the fixture's
    // filters.
    const QString reds = RecordTable::of(RecordKind::Wine).baseQuery() + " AND Category = 'Red'";
    EXPECT_EQ(pages(MenuReports::fillWines(*db, reds, MenuReports::WineOrder::Name)).mid(2),
              QStringList({"Barolo | Red | $12.50 | btl", "Rioja | Red | $12.50 | btl | Cellar Imports",
                           "Printed 12/1/2026 9:30 AM | 1 | of | 1", "--"}));
    const QString all = RecordTable::of(RecordKind::Wine).baseQuery();
    // A missing purveyor sorts first and the unknown key 999 last. Both wines are printed, but
    // without a name in the last column.
    EXPECT_EQ(
        pages(MenuReports::fillWines(*db, all, MenuReports::WineOrder::PurveyorCategory)).mid(2, 4),
        QStringList({"Sancerre | White | $12.50 | btl", "Chablis | White | $12.50 | btl | Harbor Produce",
                     "Rioja | Red | $12.50 | btl | Cellar Imports", "Barolo | Red | $12.50 | btl"}))
        << "by purveyor key, then category and name";
}

TEST_F(PrintReportsTest, AllergensByDishMarkWhatEachDishContainsUnderItsAllergen) {
    // Finds the key by name, so the test does not depend on how the allergens are numbered. A name
    // that is not in the list gives 0.
    const auto allergen = [this](const QString& name) {
        for (const Allergen& a : Allergens::list(*db))
            if (a.name == name)
                return a.key;
        return qint64(0);
    };
    const qint64 flour = item("Flour", QVariant(), 0.4, harbor);
    const qint64 cream = item("Cream", QVariant(), 4.1, harbor);
    // The allergens are set on the items, not on the dishes. A dish gets its marks only through
    // the ingredient lines added below.
    Allergens::setForItem(*db, flour, {allergen("Cereals containing gluten")});
    Allergens::setForItem(*db, cream, {allergen("Milk"), allergen("Eggs")});
    const qint64 roux = recipe("Roux", "Sauces");
    line(roux, flour, 1, 1);
    const qint64 custard = recipe("Custard", "Desserts");
    line(custard, cream, 1, 1);
    // Has no lines and is on no menu, so it must appear only in the report made without a menu.
    recipe("Water", "Drinks");
    const qint64 menu = insertRow(*db, "Menu", {{"Name", "Lunch"}});
    menuLine(menu, custard, 1, 1);
    menuLine(menu, roux, 1, 1);

    // The captions stack a word a line; each dish has its marks in its allergens' columns.
    const QStringList lines = pages(AllergenReports::fillByDish(*db, menu));
    // An assertion, since the entries after it are read by index.
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], "Allergens by Dish");
    EXPECT_EQ(lines[1], "Lunch");
    EXPECT_TRUE(lines[2].startsWith("Dish | Cereals | Crustaceans | Eggs")) << lines[2].toStdString();
    // The index is -1 if the row is missing, so the comparison below checks both that Custard is
    // there and that it stands under the column heads.
    const int rows = int(lines.indexOf("Custard | X | X"));
    EXPECT_GT(rows, 2) << lines.join("\n").toStdString();
    EXPECT_EQ(lines.value(rows + 1), "Roux | X") << "in the menu's order";
    // The whole print is searched, so Water may not turn up in any column or footer either.
    EXPECT_FALSE(lines.join("\n").contains("Water")) << "only the menu's dishes";
    EXPECT_TRUE(pages(AllergenReports::fillByDish(*db, std::nullopt)).contains("Water"))
        << "without a menu, every recipe: one that contains nothing has a row all the same";

    // The recipe report says it too, of one recipe or of several.
    RecipeReports::Selection one;
    one.recipe = custard;
    // Cream was given Milk first and Eggs second, but they print the other way round: the order in
    // which they were set does not carry over.
    EXPECT_TRUE(pages(RecipeReports::fillRecipes(*db, one, RecipeReports::FoodCost::None))
                    .contains("Allergens: | Eggs, Milk"));
    // Selecting by filter instead of by key covers the report of many recipes, in which each has
    // to find its own allergens.
    RecipeReports::Selection all;
    all.filterStatement = recipeFilter();
    EXPECT_TRUE(pages(RecipeReports::fillRecipes(*db, all, RecipeReports::FoodCost::None))
                    .contains("Allergens: | Cereals containing gluten"));
}

// A report written straight to its file is read and laid out twice, a row and a page at a time: its
// pages are the preview's, numbers, continued headers, lines and totals alike.
TEST_F(PrintReportsTest, AReportLaidOutPageByPageIsThePreviewsReport) {
    const qint64 butter = item("Butter", 1, 4.0, harbor, "Dairy");
    const qint64 truffle = item("Truffle", 1, QVariant(), harbor);
    // The dishes have 25, 50 and 75 lines, so the pages break at different places. Every seventh
    // line is the truffle without a price, which puts gaps into the totals: 3, 7 and 10 of them.
    for (int dish = 1; dish <= 3; ++dish) {
        const qint64 recipeKey = recipe(QString("Dish %1").arg(dish), "Tests", 12);
        for (int l = 1; l <= 25 * dish; ++l)
            line(recipeKey, l % 7 ? butter : truffle, l, l);
        for (int task = 1; task <= 30; ++task)
            prep(recipeKey, QString("Task %1").arg(task), 1 + task % 3, task);
    }
    RecipeReports::Selection all;
    all.filterStatement = recipeFilter();
    // Stored as functions so that each report is filled only when its turn comes, by which time
    // the one before has been compared.
    const std::function<PrintJob()> fills[] = {
        [&] { return RecipeReports::fillRecipes(*db, all, RecipeReports::FoodCost::WithIngredients); },
        [&] { return RecipeReports::fillPrep(*db, all); },
        [&] {
            return InventoryReports::fill(*db, inventoryFilter(), InventoryReports::Kind::InventoryList,
                                          InventoryReports::Order::Name);
        },
    };
    for (const auto& fill : fills) {
        // The one job is used for both ways of printing, so its fixed time and its source of rows
        // are the same and a difference can come only from the layout.
        const PrintJob job = pinned(fill());
        const std::optional<PageModel> model = job.layOut(*db);
        ASSERT_TRUE(model);
        QStringList previewed;
        for (const ReportPage& page : model->pages)
            previewed << page.lines() << "--";
        // The first pass only counts pages, since "Page 1 of N" needs the total before the first
        // page goes out.
        ReportRows::Reader counting(*db, job.source);
        const std::optional<qsizetype> pages = ReportLayout::countPages(job.report, counting);
        ASSERT_TRUE(pages);
        QStringList streamed;
        // The counting pass has read its reader to the end, so the second pass takes a new one
        // from the same source.
        ReportRows::Reader rows(*db, job.source);
        // Pages are handed over one at a time and none is kept. The lines are copied here just for
        // the comparison.
        ASSERT_TRUE(ReportLayout::layOutPages(
            job.report, rows, *pages, [&](const ReportPage& page) { streamed << page.lines() << "--"; }));
        EXPECT_EQ(streamed, previewed) << job.report.caption.toStdString();
        // One "--" was added per page, so this also ties the counted total to the number of pages
        // in the preview.
        EXPECT_EQ(previewed.count("--"), *pages);
    }
}

// The widest values the fields hold, in every report: no figure is cut, no two pieces of a line
// print over each other.
TEST_F(PrintReportsTest, TheRichestValuesPrintWholeAndApart) {
    // Long enough to need several lines or to be cut in a narrow column. The blank at the end is
    // trimmed, because the name is compared below with its wrapped lines joined together.
    const QString longName =
        QString("Heirloom tomato, San Marzano, hand-picked at dawn ").repeated(3).trimmed();
    // The value of this item, 123.456 x 12345.67, is more than 1.5 million, which tests the width
    // of the total column as well as that of the price.
    const qint64 costly = item(longName, 123.456, 12345.67, harbor, "Produce");
    // A third has no end in decimals, so the count must be rounded for printing rather than run
    // into the next column.
    const qint64 saffron = item("Saffron", 1.0 / 3, 10999.99, harbor, "Spices");
    // Inserted directly because recipe() fixes the yield at 4, while a yield with decimals is
    // wanted here.
    const qint64 dish = insertRow(*db, "Recipe",
                                  {{"Name", longName},
                                   {"Chapter", "Sauces"},
                                   {"YieldQuantity", 12.75},
                                   {"YieldUnit", "portion"},
                                   {"SalesPrice", 98765.43}});
    insertRow(*db, "FoodCost",
              {{"Recipe_ID", dish},
               {"Inventory_ID", costly},
               {"Quantity", 1.0 / 3},
               {"Conversion_ID", pound},
               {"Sort", 12345.5}});
    // 1234.567 x 10999.99 is about 13.6 million, the largest figure on a line in this test. The
    // low sort number puts it ahead of the other ingredient.
    insertRow(*db, "FoodCost",
              {{"Recipe_ID", dish},
               {"Inventory_ID", saffron},
               {"Quantity", 1234.567},
               {"Conversion_ID", pound},
               {"Sort", 2}});
    prep(dish, longName, 2, 1);
    const qint64 menu = insertRow(*db, "Menu", {{"Name", longName}, {"SalesPrice", 99999.99}});
    menuLine(menu, dish, 12.75, 0.333);
    insertRow(*db, "Wine",
              {{"Name", longName},
               {"Category", "Red"},
               {"Cost", 1234.5},
               {"Unit", "btl"},
               {"PLU", "12345678"},
               {"Vintage", "1999"},
               {"Purveyor", harbor}});

    RecipeReports::Selection one;
    one.recipe = dish;
    RecipeReports::Selection all;
    all.filterStatement = recipeFilter();
    // Each filled just before it is laid out: the reports of a kind share their print table.
    const struct {
        const char* report;
        // A function rather than a finished job: filling all the reports first would let those
        // that share a table overwrite each other's rows.
        std::function<PrintJob()> fill;
    } reports[] = {
        {"inventory list",
         [&] {
             return InventoryReports::fill(*db, inventoryFilter(), InventoryReports::Kind::InventoryList,
                                           InventoryReports::Order::Name);
         }},
        {"purchase list",
         [&] {
             return InventoryReports::fill(*db, inventoryFilter(), InventoryReports::Kind::PurchaseList,
                                           InventoryReports::Order::Name);
         }},
        {"purchase by day",
         [&] {
             return InventoryReports::fill(*db, inventoryFilter(), InventoryReports::Kind::PurchaseByDay,
                                           InventoryReports::Order::Name);
         }},
        {"recipe, costs in place",
         [&] { return RecipeReports::fillRecipes(*db, one, RecipeReports::FoodCost::InPlaceOfIngredients); }},
        {"recipe, costs with ingredients",
         [&] { return RecipeReports::fillRecipes(*db, one, RecipeReports::FoodCost::WithIngredients); }},
        {"contents", [&] { return RecipeReports::fillContents(*db, all); }},
        {"prep", [&] { return RecipeReports::fillPrep(*db, all); }},
        {"carte", [&] { return MenuReports::fillMenuDetail(*db, menu, false); }},
        {"banquet", [&] { return MenuReports::fillMenuDetail(*db, menu, true); }},
        {"wines",
         [&] {
             return MenuReports::fillWines(*db, RecordTable::of(RecordKind::Wine).baseQuery(),
                                           MenuReports::WineOrder::Name);
         }},
    };
    for (const auto& r : reports) {
        // The time of printing is not pinned here, because no line is compared with a fixed text
        // that contains it.
        const std::optional<PageModel> model = r.fill().layOut(*db);
        ASSERT_TRUE(model) << r.report;
        if (QString(r.report).startsWith("recipe,")) {
            const QStringList lines = model->pages[0].lines();
            const qsizetype description = lines.indexOf("Description:");
            EXPECT_EQ(lines.mid(1, description - 1).join(' '), longName) << "the title wraps, whole";
        }
        for (const ReportPage& page : model->pages)
            for (qsizetype a = 0; a < page.texts.size(); ++a) {
                const PlacedText& one = page.texts[a];
                // Matches a figure that ends in an ellipsis, such as "$1,234…". Names may be
                // shortened in a column, but a shortened figure would read as another amount.
                const bool cutNumber =
                    QRegularExpression(u"^[-$]*[0-9][0-9,.]*…$"_qs).match(one.text).hasMatch();
                EXPECT_FALSE(cutNumber) << r.report << ": " << one.text.toStdString();
                // Starts after a, so each pair of texts on the page is compared once and no text
                // with itself.
                for (qsizetype b = a + 1; b < page.texts.size(); ++b) {
                    const PlacedText& other = page.texts[b];
                    // Two texts share a line when they overlap in height by more than one unit.
                    // Lines that merely touch, as neighbours above and below do, are not counted.
                    const bool sameLine =
                        one.rect.top() < other.rect.bottom() - 1 && other.rect.top() < one.rect.bottom() - 1;
                    // Compares the width the letters take up and not the box around them, so boxes
                    // may overlap as long as the text in them does not.
                    const auto [left, right] = one.inked();
                    const auto [otherLeft, otherRight] = other.inked();
                    // One unit of overlap is allowed here too: texts from 10 to 50 and from 49 to
                    // 90 pass, but if the second began at 48 the check would fail. Empty texts
                    // print nothing and cannot collide.
                    EXPECT_FALSE(sameLine && left < otherRight - 1 && otherLeft < right - 1 &&
                                 !one.text.isEmpty() && !other.text.isEmpty())
                        << r.report << ": \"" << one.text.toStdString() << "\" over \""
                        << other.text.toStdString() << "\"";
                }
            }
    }
}

} // namespace
