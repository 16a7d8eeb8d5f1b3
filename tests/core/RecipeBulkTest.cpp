/*
 * Checks the bulk operations on a recipe, scaling it by a factor and appending one recipe to
 * another, with every test run once for each storage engine. The fixture inserts recipes and their
 * numbered lines straight into the tables, the test calls RecipeBulk, and the rows are read back
 * as strings of cells joined by bars. A whole set of lines or prep tasks, order included, is thus
 * compared in one expectation.
 */
#include "costing/RecipeBulk.h"
#include "app/DataPaths.h"
#include "app/ProgramDirectory.h"
#include "app/ProgramState.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/ScratchKitchen.h"

using namespace pantrio;

namespace {

class RecipeBulkTest : public ::testing::TestWithParam<Engine>, protected ReadyKitchen {
protected:
    // GetParam() may be called this early because the parameter is set before the fixture is
    // constructed.
    RecipeBulkTest()
        : ReadyKitchen(GetParam()) {}

    void SetUp() override { item = insertRow(db, "Inventory", {{"Name", "Flour"}}); }
    // Numbers the lines from 1 in the order given. A null QVariant leaves that quantity, or the
    // yield, empty.
    qint64 recipe(const QString& name, const QVariant& yield, const QList<QVariant>& quantities) {
        const qint64 key = insertRow(db, "Recipe", {{"Name", name}, {"YieldQuantity", yield}});
        int sort = 0;
        for (const QVariant& quantity : quantities)
            insertRow(db, "FoodCost",
                      {{"Recipe_ID", key}, {"Inventory_ID", item}, {"Quantity", quantity}, {"Sort", ++sort}});
        return key;
    }
    QStringList rows(const QString& sql, qint64 key) {
        Statement query = db.prepare(sql);
        query.bind(1, key);
        QStringList found;
        while (query.step()) {
            QStringList cells;
            for (int c = 0; c < query.columnCount(); ++c)
                cells << (query.isNull(c) ? QString("-") : query.value(c).toString());
            found << cells.join("|");
        }
        return found;
    }
    QStringList lines(qint64 key) {
        return rows("SELECT Sort, Quantity FROM FoodCost WHERE Recipe_ID = ? ORDER BY Sort", key);
    }
    QStringList prep(qint64 key) {
        return rows("SELECT Sort, Prep, \"Column\" FROM Prep WHERE Recipe_ID = ? ORDER BY Sort", key);
    }
    // A column name cannot be bound, so it is spliced into the SQL and has to be a literal from
    // the test. A missing row and a NULL field both give an empty QVariant.
    QVariant field(const QString& name, qint64 key) {
        Statement row = db.prepare("SELECT " + name + " FROM Recipe WHERE ID_Recipe = ?");
        row.bind(1, key);
        return row.step() ? row.value(0) : QVariant();
    }
    qint64 item = 0;
};

INSTANTIATE_TEST_SUITE_P(Engines, RecipeBulkTest, ::testing::Values(Engine::File, Engine::Server),
                         [](const auto& info) { return engineName(info.param); });

TEST_P(RecipeBulkTest, MultiplyingScalesTheYieldAndEveryLineOnce) {
    // Times 1.5 the yield goes from 4 to 6 and the lines from 2 to 3 and 0.5 to 0.75. The line
    // without a quantity stays NULL and does not become 0.
    const qint64 bread = recipe("Bread", 4.0, {2.0, 0.5, QVariant()});
    ASSERT_TRUE(RecipeBulk::multiply(db, bread, 1.5));
    EXPECT_EQ(field("YieldQuantity", bread), 6.0);
    EXPECT_EQ(lines(bread), QStringList({"1|3", "2|0.75", "3|-"}));

    const qint64 dough = recipe("Dough", QVariant(), {2.0});
    ASSERT_TRUE(RecipeBulk::multiply(db, dough, 2));
    EXPECT_EQ(field("YieldQuantity", dough), QVariant()) << "an empty yield stays empty";
    EXPECT_EQ(lines(dough), QStringList({"1|4"}));

    const qint64 empty = recipe("Water", 1.0, {});
    EXPECT_FALSE(RecipeBulk::multiply(db, empty, 2));
    EXPECT_EQ(field("YieldQuantity", empty), 1.0) << "nothing without lines";

    // A factor has to be a number above zero.
    for (const char* refused : {"0", "-1", "two", ""})
        EXPECT_FALSE(RecipeBulk::factorFrom(refused).has_value()) << refused;
    EXPECT_EQ(RecipeBulk::factorFrom("1.5"), 1.5);
}

TEST_P(RecipeBulkTest, CombiningAppendsAfterTheCurrentRowsAndACopyTakesThemAsTheyAre) {
    const qint64 soup = recipe("Soup", 4.0, {1.0, 1.0, 1.0, 1.0});
    const qint64 stock = recipe("Stock", 8.0, {5.0, 6.0});
    db.prepare("UPDATE Recipe SET Ingredient = 'bones', Instruction = NULL WHERE ID_Recipe = ?")
        .bindAll({stock})
        .execute();
    // One task in each column shows the shift on combining: 1 becomes 2, 2 becomes 3, and 3 stays
    // 3 because there is no column beyond it.
    for (int column : {1, 2, 3})
        insertRow(db, "Prep",
                  {{"Recipe_ID", stock},
                   {"Prep", "task " + QString::number(column)},
                   {"Column", column},
                   {"Sort", column}});
    // Sort 4 on the only prep row leaves a gap. The appended heading must get 5, one past the
    // highest Sort, where counting rows would give 2.
    insertRow(db, "Prep", {{"Recipe_ID", soup}, {"Prep", "dice"}, {"Column", 1}, {"Sort", 4}});

    const RecipeBulk::Appended appended = RecipeBulk::append(db, soup, stock, RecipeBulk::Copy::Combine);
    EXPECT_TRUE(appended.ingredients && appended.prep && appended.lines);
    // The stock's Instruction is NULL, so there is nothing to append and the flag says so.
    EXPECT_FALSE(appended.instructions);
    EXPECT_EQ(field("Ingredient", soup), "\n\nStock:\nbones");
    EXPECT_EQ(lines(soup), QStringList({"1|1", "2|1", "3|1", "4|1", "5|5", "6|6"}));
    EXPECT_EQ(prep(soup), QStringList({"4|dice|1", "5|Stock|1", "6|task 1|2", "7|task 2|3", "8|task 3|3"}));

    // With itself: one copy, read before it is written.
    RecipeBulk::append(db, stock, stock, RecipeBulk::Copy::Combine);
    EXPECT_EQ(lines(stock).size(), 4);
    EXPECT_EQ(prep(stock).size(), 7) << "three items, a heading, three copies";

    // Save As New: a copy, prep as it is, no heading, no texts.
    const qint64 copy = insertRow(db, "Recipe", {{"Name", "Soup 2"}});
    // The soup has an ingredient text by now, so the false flag comes from the copy mode and not
    // from an empty source.
    const RecipeBulk::Appended copied = RecipeBulk::append(db, copy, soup, RecipeBulk::Copy::SaveAsNew);
    EXPECT_FALSE(copied.ingredients);
    EXPECT_EQ(field("Ingredient", copy), QVariant());
    // Sort is compared too: the copy's prep starts at 4 like the soup's and is not renumbered from
    // 1.
    EXPECT_EQ(prep(copy), prep(soup));
    EXPECT_EQ(lines(copy), lines(soup));
}

} // namespace
