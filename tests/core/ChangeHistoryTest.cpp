/*
 * Makes changes over a second connection and checks what the history, read over the first, says
 * about them, on each engine. The tests write no history themselves: plain SQL statements on the
 * kitchen's tables have to leave it behind. ChangeHistory::changes() reads it back, narrowed by
 * table, key and starting date, and described() turns the result into short lines that can be
 * compared in order. Since entries come newest first, the expected lists run backwards through the
 * statements.
 */
#include "store/ChangeHistory.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "core/ScratchKitchen.h"

using namespace pantrio;

namespace {

// The tests rely on rows that ReadyKitchen provides, among them recipe 1, named Chicken Stock with
// a yield of 4, recipe 2, and the first inventory item, purveyor and menu.
class ChangeHistoryTest : public ::testing::TestWithParam<Engine>, protected ReadyKitchen {
protected:
    ChangeHistoryTest()
        : ReadyKitchen(GetParam()) {}

    // "Table key field: before -> after", newest first.
    static QStringList described(const QList<ChangeHistory::Change>& changes) {
        // An absent value prints as "-": before for an inserted row, after for a deleted one. The
        // last three texts go into one arg() call, so a value that happens to contain something
        // like %4 is not taken for a place marker.
        QStringList lines;
        for (const ChangeHistory::Change& c : changes)
            lines << QString("%1 %2 %3: %4 -> %5")
                         .arg(c.table)
                         .arg(c.key)
                         .arg(c.field, c.before.value_or("-"), c.after.value_or("-"));
        return lines;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, ChangeHistoryTest, ::testing::Values(Engine::File, Engine::Server),
                         [](const auto& info) { return engineName(info.param); });

TEST_P(ChangeHistoryTest, ARecordsChangesAndItsLinesAreKeptFieldByFieldNewestFirst) {
    // Changes on another terminal, as the history is the kitchen's, not a connection's.
    Database terminal = otherTerminal();
    // Three fields are set but two entries follow, because Note keeps its value.
    terminal.exec(
        "UPDATE Recipe SET Name = 'Brown Stock', YieldQuantity = 6, Note = Note WHERE ID_Recipe = 1");
    // An insert leaves one entry for each of the three fields filled in, and the delete below
    // leaves three more.
    const qint64 line =
        insertRow(terminal, "FoodCost", {{"Recipe_ID", 1}, {"Quantity", 2}, {"ItemModifier", "diced"}});
    terminal.exec(QString("DELETE FROM FoodCost WHERE ID_FoodCost = %1").arg(line));
    terminal.exec("UPDATE Recipe SET Name = 'Brown stock' WHERE ID_Recipe = 1");
    {
        // Leaving the block without a commit rolls the update back, so the braces have to close
        // before the next statement.
        Transaction undone(terminal);
        terminal.exec("UPDATE Recipe SET Name = 'Never saved' WHERE ID_Recipe = 1");
    }
    terminal.exec("UPDATE Recipe SET Name = 'Other' WHERE ID_Recipe = 2");

    const QString l = QString::number(line);
    // Asking for recipe 1 also brings its FoodCost lines, even one that is already deleted. The
    // nine entries are one for the last rename, three for the delete, three for the insert and two
    // for the first update; recipe 2 stays out.
    EXPECT_EQ(
        described(ChangeHistory::changes(db, {"Recipe", 1, {}})),
        (QStringList{"Recipe 1 Name: Brown Stock -> Brown stock", // a change of case is a change
                     "FoodCost " + l + " ItemModifier: diced -> -", "FoodCost " + l + " Quantity: 2 -> -",
                     "FoodCost " + l + " Recipe_ID: 1 -> -", "FoodCost " + l + " ItemModifier: - -> diced",
                     "FoodCost " + l + " Quantity: - -> 2", "FoodCost " + l + " Recipe_ID: - -> 1",
                     "Recipe 1 YieldQuantity: 4 -> 6", "Recipe 1 Name: Chicken Stock -> Brown Stock"}))
        << "a field set to what it held is no change; a change rolled back left nothing";

    const QList<ChangeHistory::Change> all = ChangeHistory::changes(db, {});
    // The old name of recipe 2 is not spelled out in this test, so the text after the first ": "
    // is taken from a query for that recipe alone.
    EXPECT_EQ(described(all).first(),
              "Recipe 2 Name: " +
                  described(ChangeHistory::changes(db, {"Recipe", 2, {}})).first().section(": ", 1));
    EXPECT_FALSE(all.first().who.isEmpty());
    EXPECT_TRUE(QDateTime::fromString(all.first().at, Qt::ISODate).isValid()) << all.first().at.toStdString();
    // The third filter is a starting date that counts itself: from tomorrow there is nothing, from
    // today there is everything.
    EXPECT_TRUE(ChangeHistory::changes(db, {"", {}, QDate::currentDate().addDays(1)}).isEmpty());
    EXPECT_EQ(ChangeHistory::changes(db, {"", {}, QDate::currentDate()}).size(), all.size());

    const QJsonArray json = QJsonDocument::fromJson(ChangeHistory::json(all)).array();
    ASSERT_EQ(json.size(), all.size());
    const QJsonObject newest = json.first().toObject();
    // QJsonObject returns its keys sorted, so this checks which fields exist, not the order they
    // were written in.
    EXPECT_EQ(newest.keys(), (QStringList{"after", "at", "before", "field", "key", "table", "who"}));
    // toInteger() gives 0 for a string, so the key has to be written as a JSON number.
    EXPECT_EQ(newest["key"].toInteger(), 2);
    EXPECT_EQ(newest["after"].toString(), "Other");
}

TEST_P(ChangeHistoryTest, PricesMenusItemsAndPurveyorsAreKeptAndTheHistoryIsOnlyAddedTo) {
    Database terminal = otherTerminal();
    terminal.exec("UPDATE Inventory SET Price = 0.5 WHERE ID_Inventory = 1");
    const qint64 price = insertRow(terminal, "Price", {{"Inventory_ID", 1}, {"Price", 0.5}});
    terminal.exec("UPDATE Purveyor SET Contact = 'Sam' WHERE ID_Purveyor = 1");
    terminal.exec("UPDATE Menu SET Name = 'Lunch' WHERE ID_Menu = 1");
    QStringList tables;
    // Keeps the first sight of each table. The edits ran Inventory, Price, Purveyor, Menu, so
    // newest first gives the reverse.
    for (const ChangeHistory::Change& c : ChangeHistory::changes(db, {}))
        if (!tables.contains(c.table))
            tables << c.table;
    EXPECT_EQ(tables, (QStringList{"Menu", "Purveyor", "Price", "Inventory"}));
    // As a recipe brings its lines, an inventory item brings its Price rows, listed under the
    // row's own key.
    const QStringList item = described(ChangeHistory::changes(db, {"Inventory", 1, {}}));
    EXPECT_TRUE(item.contains(QString("Price %1 Price: - -> 0.5").arg(price)))
        << item.join('\n').toStdString();

    const qsizetype kept = ChangeHistory::changes(db, {}).size();
    db.compact();
    EXPECT_EQ(ChangeHistory::changes(db, {}).size(), kept) << "compacting keeps the history";

    // The program never takes a row out of the file's history. A server's owner, as the test's
    // connection is, may; the roles' test holds every other login to it.
    if (GetParam() == Engine::File) {
        EXPECT_THROW(terminal.exec("DELETE FROM ChangeHistory"), StoreError);
        EXPECT_THROW(terminal.exec("UPDATE ChangeHistory SET ChangedBy = 'nobody'"), StoreError);
    }
}

} // namespace
