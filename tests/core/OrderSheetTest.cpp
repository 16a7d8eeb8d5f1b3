#include "records/OrderSheet.h"
#include "app/DataPaths.h"
#include "app/ProgramDirectory.h"
#include "app/ProgramState.h"
#include "costing/ParLevel.h"
#include "records/RecordTable.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/ScratchKitchen.h"

using namespace pantrio;

namespace {

class OrderSheetTest : public ::testing::TestWithParam<Engine>, protected ReadyKitchen {
protected:
    OrderSheetTest()
        : ReadyKitchen(GetParam()) {}

    void SetUp() override {
        db.exec("DELETE FROM Inventory");
        harbor = insertRow(db, "Purveyor", {{"Name", "Harbor Produce"}});
        dairy = insertRow(db, "Purveyor", {{"Name", "Valley Dairy"}});
        cream = item("Heavy cream", dairy, "2");
        butter = item("Butter", dairy, "0");
        onions = item("Onions", harbor, "10");
        salt = item("Salt", QVariant(), "1");
        lost = item("Lemons", 999, QVariant());
    }
    qint64 item(const QString& name, const QVariant& purveyor, const QVariant& order) {
        return insertRow(
            db, "Inventory",
            {{"Name", name}, {"Purveyor_ID", purveyor}, {"OrderAmount", order}, {"Section", "Walk-in"}});
    }
    void build(const QString& condition = {}) {
        OrderSheet::build(db, RecordTable::of(RecordKind::Inventory).baseQuery() + condition, "Name");
    }
    QVariant value(const QString& sql) {
        Statement row = db.prepare(sql);
        return row.step() ? row.value(0) : QVariant();
    }
    qint64 harbor = 0, dairy = 0, cream = 0, butter = 0, onions = 0, salt = 0, lost = 0;
};

INSTANTIATE_TEST_SUITE_P(Engines, OrderSheetTest, ::testing::Values(Engine::File, Engine::Server),
                         [](const auto& info) { return engineName(info.param); });

TEST_P(OrderSheetTest, TheSheetNamesPurveyorsAndWritesBackOnlyWhatWasTyped) {
    build();
    QList<OrderRow> rows = OrderSheet::rows(db, OrderSort::Purveyor);
    QStringList purveyors;
    for (const OrderRow& row : rows)
        purveyors << row.purveyor;
    EXPECT_EQ(purveyors, QStringList({"", "999", "Harbor Produce", "Valley Dairy", "Valley Dairy"}))
        << "none first, a purveyor since deleted by its key";

    // Counted in the Inventory window meanwhile: a save of other lines leaves it.
    db.prepare("UPDATE Inventory SET Count = 7 WHERE ID_Inventory = ?").bindAll({cream}).execute();
    OrderSheet::save(db, {{onions, "12", 3.0}});
    EXPECT_EQ(value(QString("SELECT Count FROM Inventory WHERE ID_Inventory = %1").arg(cream)), 7.0);
    EXPECT_EQ(value(QString("SELECT OrderAmount FROM Inventory WHERE ID_Inventory = %1").arg(onions)), "12");

    // A sheet of some items clears only theirs.
    build(" AND Name LIKE 'O%'");
    OrderSheet::clearOrders(db);
    EXPECT_EQ(value(QString("SELECT OrderAmount FROM Inventory WHERE ID_Inventory = %1").arg(onions)),
              QVariant());
    EXPECT_EQ(value(QString("SELECT OrderAmount FROM Inventory WHERE ID_Inventory = %1").arg(cream)), "2");
}

TEST_P(OrderSheetTest, TheNoteGroupsByPurveyorAndLeavesOutNothingOrdered) {
    build();
    // Items without a purveyor first, under an empty heading line.
    EXPECT_EQ(OrderSheet::note(db), "\n\n"
                                    "     1     Salt\n"
                                    "\nHarbor Produce\n"
                                    "     10     Onions\n"
                                    "\nValley Dairy\n"
                                    "     2     Heavy cream\n");
    db.exec("DELETE FROM InventoryOrder");
    EXPECT_EQ(OrderSheet::note(db), "") << "an empty sheet, an empty note";
}

TEST_P(OrderSheetTest, FindRaiseAndParsForTheCovers) {
    insertRow(db, "Inventory", {{"Name", "Chef's 100% Blend"}});
    build();
    const QList<OrderRow> rows = OrderSheet::rows(db, OrderSort::Name);
    const std::optional<int> blend = OrderSheet::find(rows, "'s 100%", -1);
    ASSERT_TRUE(blend);
    EXPECT_EQ(rows[*blend].name, "Chef's 100% Blend");
    EXPECT_FALSE(OrderSheet::find(rows, "'s 100%", *blend)) << "the next one after it: none";
    EXPECT_FALSE(OrderSheet::find(rows, "_", -1)) << "an underscore is a character";
    EXPECT_EQ(OrderSheet::raised(""), "1");
    EXPECT_EQ(OrderSheet::raised("2"), "3");
    EXPECT_EQ(OrderSheet::raised("1 case"), std::nullopt);
    QList<OrderRow> orders;
    for (const char* order : {"10", "1 case", "", "2"}) {
        OrderRow row;
        row.order = order;
        orders << row;
    }
    OrderSheet::sortRows(orders, OrderSort::Order);
    QStringList sorted;
    for (const OrderRow& row : orders)
        sorted << row.order;
    EXPECT_EQ(sorted, QStringList({"", "2", "10", "1 case"})) << "numbers as numbers";

    ASSERT_TRUE(ParLevel::store(db, onions, {4, 15, 50}));
    db.prepare("UPDATE InventoryOrder SET ParMultiple = '0.125' WHERE ID_Inventory = ?")
        .bindAll({salt})
        .execute();
    OrderSheet::setCovers(db, 60);
    EXPECT_DOUBLE_EQ(
        value(QString("SELECT Par FROM InventoryOrder WHERE ID_Inventory = %1").arg(onions)).toDouble(), 8)
        << "from the three numbers, not the rounded 0.133";
    OrderSheet::setCovers(db, 40);
    EXPECT_DOUBLE_EQ(
        value(QString("SELECT Par FROM InventoryOrder WHERE ID_Inventory = %1").arg(salt)).toDouble(), 5);
}

TEST(ParLevelTest, TheMultipleFromItsThreeNumbers) {
    const struct {
        ParInputs inputs;
        const char* shown; // nullptr: no multiple
    } cases[] = {
        {{4, 15, 50}, "0.133"}, {{2, 10, 100}, "0.200"}, {{2, 10, 25}, "0.050"}, {{0, 10, 25}, "0.000"},
        {{2, 10, 0}, "0.000"},  {{2, 0, 25}, nullptr},   {{2, {}, 25}, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<double> multiple = ParLevel::multipleOf(c.inputs);
        if (c.shown)
            EXPECT_EQ(multiple ? ParLevel::text(*multiple) : QString("none"), c.shown);
        else
            EXPECT_FALSE(multiple.has_value());
    }
    EXPECT_FALSE(ParLevel::problemWith({2, 10, 120}).isEmpty());
    EXPECT_TRUE(ParLevel::problemWith({2, 10, 100}).isEmpty());
}

TEST_P(OrderSheetTest, StoringParsChangesTheItemAndItsLineTogether) {
    build();
    ASSERT_TRUE(ParLevel::store(db, cream, {2, 10, 25}));
    EXPECT_EQ(value(QString("SELECT ParMultiple FROM Inventory WHERE ID_Inventory = %1").arg(cream)),
              "0.050");
    EXPECT_EQ(value(QString("SELECT ParMultiple FROM InventoryOrder WHERE ID_Inventory = %1").arg(cream)),
              "0.050");
    ASSERT_TRUE(ParLevel::store(db, cream, {2, 0, 25}));
    EXPECT_EQ(value(QString("SELECT ParMultiple FROM Inventory WHERE ID_Inventory = %1").arg(cream)), "0.050")
        << "nothing to divide by: the stored multiple stays";
    ASSERT_TRUE(ParLevel::store(db, cream, {}));
    EXPECT_EQ(value(QString("SELECT ParMultiple FROM Inventory WHERE ID_Inventory = %1").arg(cream)),
              QVariant());
    EXPECT_FALSE(ParLevel::store(db, 999999, {1, 1, 1}));
}

} // namespace
