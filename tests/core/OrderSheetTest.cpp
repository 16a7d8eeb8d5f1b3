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
    QVariant stored(const QString& field, qint64 item) {
        return value(QString("SELECT %1 FROM Inventory WHERE ID_Inventory = %2").arg(field).arg(item));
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
    EXPECT_TRUE(OrderSheet::save(
                    db, {{{onions, OrderField::Order, "12"}, "10"}, {{onions, OrderField::Count, 3.0}, {}}},
                    ChangedElsewhere::Refuse)
                    .isEmpty());
    EXPECT_EQ(stored("Count", cream), 7.0);
    EXPECT_EQ(stored("OrderAmount", onions), "12");

    // A sheet of some items clears only those it shows, though its table holds more.
    build();
    OrderSheet::clearOrders(db, {onions, salt});
    EXPECT_EQ(stored("OrderAmount", onions), QVariant());
    EXPECT_EQ(stored("OrderAmount", cream), "2");
    EXPECT_EQ(value(QString("SELECT OrderAmount FROM InventoryOrder WHERE ID_Inventory = %1").arg(salt)),
              QVariant());
    EXPECT_EQ(value(QString("SELECT OrderAmount FROM InventoryOrder WHERE ID_Inventory = %1").arg(cream)),
              "2");
}

// The items are changed as the Inventory window or another terminal would, after the sheet was built.
TEST_P(OrderSheetTest, ATypedCellIsWrittenOnlyOverWhatTheSheetShowed) {
    build();
    db.prepare("UPDATE Inventory SET OrderAmount = '15' WHERE ID_Inventory = ?").bindAll({onions}).execute();
    EXPECT_TRUE(
        OrderSheet::save(db, {{{onions, OrderField::Count, 4.0}, {}}}, ChangedElsewhere::Refuse).isEmpty());
    EXPECT_EQ(stored("OrderAmount", onions), "15") << "an order not typed is not written back";
    EXPECT_EQ(stored("Count", onions), 4.0);

    // Cream's order went from the 2 shown to 3 elsewhere; 5 is typed over the 2, and butter counted.
    db.prepare("UPDATE Inventory SET OrderAmount = '3' WHERE ID_Inventory = ?").bindAll({cream}).execute();
    const QList<OrderEdit> typed{{{cream, OrderField::Order, "5"}, "2"},
                                 {{butter, OrderField::Count, 1.0}, {}}};
    const QList<OrderCell> changed = OrderSheet::save(db, typed, ChangedElsewhere::Refuse);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0].key, cream);
    EXPECT_EQ(changed[0].value, "3") << "with what the item holds now";
    EXPECT_EQ(stored("OrderAmount", cream), "3");
    EXPECT_EQ(stored("Count", butter), QVariant()) << "refused, nothing is written";

    EXPECT_EQ(OrderSheet::save(db, typed, ChangedElsewhere::TakeStored).size(), 1);
    EXPECT_EQ(stored("OrderAmount", cream), "3");
    EXPECT_EQ(value(QString("SELECT OrderAmount FROM InventoryOrder WHERE ID_Inventory = %1").arg(cream)),
              "3")
        << "the sheet takes the stored order";
    EXPECT_EQ(stored("Count", butter), 1.0) << "the rest is written";

    OrderSheet::save(db, {{{cream, OrderField::Order, "5"}, "2"}}, ChangedElsewhere::Overwrite);
    EXPECT_EQ(stored("OrderAmount", cream), "5");
    // An emptied order is stored as an empty text, and an empty text was shown as one.
    EXPECT_TRUE(
        OrderSheet::save(db, {{{cream, OrderField::Order, ""}, "5"}}, ChangedElsewhere::Refuse).isEmpty());
    EXPECT_EQ(stored("OrderAmount", cream), "");
    EXPECT_TRUE(
        OrderSheet::save(db, {{{cream, OrderField::Order, "1"}, QVariant()}}, ChangedElsewhere::Refuse)
            .isEmpty());
}

TEST_P(OrderSheetTest, TheNoteGroupsByPurveyorAndLeavesOutNothingOrdered) {
    const qint64 pound = insertRow(db, "Conversion", {{"Unit", "pound"}, {"Multiple", 1.0}});
    const qint64 quart = insertRow(db, "Conversion", {{"Unit", "quart"}, {"Multiple", 1.0}});
    db.prepare("UPDATE Inventory SET Conversion_ID = ? WHERE ID_Inventory = ?")
        .bindAll({pound, onions})
        .execute();
    db.prepare("UPDATE Inventory SET Conversion_ID = ?, OrderAmount = '2 case' WHERE ID_Inventory = ?")
        .bindAll({quart, cream})
        .execute();
    build();
    // Items without a purveyor first, under an empty heading line; a number has the item's unit, an
    // amount typed with its own unit keeps that one.
    EXPECT_EQ(OrderSheet::note(db), "\n\n"
                                    "     1     Salt\n"
                                    "\nHarbor Produce\n"
                                    "     10 pound     Onions\n"
                                    "\nValley Dairy\n"
                                    "     2 case     Heavy cream\n");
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

    ASSERT_TRUE(ParLevel::store(db, onions, {}, {4, 15, 50}, ParLevel::multipleOf({4, 15, 50})));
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
    const auto multiple = [&](const char* table) {
        return value(QString("SELECT ParMultiple FROM %1 WHERE ID_Inventory = %2").arg(table).arg(cream));
    };
    ASSERT_TRUE(ParLevel::store(db, cream, {}, {2, 10, 25}, 0.05));
    EXPECT_EQ(multiple("Inventory"), "0.050");
    EXPECT_EQ(multiple("InventoryOrder"), "0.050");
    ASSERT_TRUE(ParLevel::store(db, cream, {2, 10, 25}, {2, 0, 25}, std::nullopt));
    EXPECT_EQ(multiple("Inventory"), "0.050") << "without a multiple the stored one stays";
    EXPECT_EQ(value(QString("SELECT ParProduct FROM InventoryOrder WHERE ID_Inventory = %1").arg(cream)),
              0.0);

    // A field the user left alone keeps what was stored meanwhile; nothing changed writes nothing.
    db.prepare("UPDATE Inventory SET ParPercent = 40 WHERE ID_Inventory = ?").bindAll({cream}).execute();
    ASSERT_TRUE(ParLevel::store(db, cream, {2, 0, 25}, {3, 0, 25}, std::nullopt));
    EXPECT_EQ(value(QString("SELECT ParPercent FROM Inventory WHERE ID_Inventory = %1").arg(cream)), 40.0);
    ASSERT_TRUE(ParLevel::store(db, cream, {}, {}, 0.5));
    EXPECT_EQ(multiple("Inventory"), "0.050");
    EXPECT_FALSE(ParLevel::store(db, 999999, {}, {1, 1, 1}, 1.0));
}

} // namespace
