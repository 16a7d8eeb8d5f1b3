#include "records/StationLists.h"
#include "store/ChangeHistory.h"
#include "store/Database.h"
#include "store/ServerRoles.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "tablet/TabletPages.h"

#include <gtest/gtest.h>

#include "core/ScratchKitchen.h"

using namespace pantrio;

namespace {

// The sample kitchen on the test server with its roles set up by the owner, and a login in each.
class KitchenRolesTest : public ::testing::Test, protected ReadyKitchen {
protected:
    KitchenRolesTest()
        : ReadyKitchen(Engine::Server) {}

    void SetUp() override {
        ServerRoles::setUp(db);
        for (KitchenRole role : {KitchenRole::Manager, KitchenRole::Chef, KitchenRole::Cook})
            ServerRoles::grant(db, login(role), role);
    }
    QString login(KitchenRole role) const { return server->loginNamed(KitchenRoles::name(role)); }
    Database as(KitchenRole role) const { return Database::connect(server->connectionAs(login(role))); }

    // What the server said to the statement: "" when it took it.
    static QString refusalOf(Database& db, const QString& sql) {
        try {
            Statement statement = db.prepare(sql);
            while (statement.step()) {
            }
            return {};
        } catch (const StoreError& e) {
            return e.text();
        }
    }
};

TEST_F(KitchenRolesTest, TheServerRefusesEachRoleWhatItMayNotDoWhateverTheClient) {
    struct Case {
        KitchenRole role;
        const char* sql;
        const char* refusal; // "" where the role may
    };
    const Case cases[] = {
        // A cook reads recipes and items without their money, writes notes and counts, and no more.
        {KitchenRole::Cook, "SELECT Name, Ingredient, YieldQuantity FROM Recipe", ""},
        {KitchenRole::Cook, "SELECT Price FROM public.Inventory",
         "Your role (cook) may not see prices or costs"},
        {KitchenRole::Cook, "SELECT FCPrice FROM public.FoodCost",
         "Your role (cook) may not see prices or costs"},
        {KitchenRole::Cook, "SELECT count(*) FROM Price", "Your role (cook) may not see prices"},
        {KitchenRole::Cook, "SELECT count(*) FROM ChangeHistory",
         "Your role (cook) may not see the history of changes"},
        {KitchenRole::Cook, "SELECT line_cost(1, 2, 1, 1)", "Your role (cook) may not see prices or costs"},
        {KitchenRole::Cook, "UPDATE Recipe SET Name = 'Stock' WHERE ID_Recipe = 1",
         "Your role (cook) may not change recipes"},
        {KitchenRole::Cook, "INSERT INTO Menu (Name) VALUES ('Lunch')",
         "Your role (cook) may not change menus"},
        {KitchenRole::Cook, "INSERT INTO Notes (Note) VALUES ('Shallots are low')", ""},
        {KitchenRole::Cook, "UPDATE Inventory SET Count = 12 WHERE ID_Inventory = 1", ""},
        // A chef writes recipes and counts, reads prices and changes none.
        {KitchenRole::Chef, "SELECT Price FROM Inventory", ""},
        {KitchenRole::Chef, "UPDATE Recipe SET Note = 'Skim often' WHERE ID_Recipe = 1", ""},
        {KitchenRole::Chef, "UPDATE Inventory SET Count = 14, Note = 'Walk-in' WHERE ID_Inventory = 1", ""},
        {KitchenRole::Chef, "UPDATE Inventory SET Price = 0.01 WHERE ID_Inventory = 1",
         "Your role (chef) may not change prices"},
        {KitchenRole::Chef, "INSERT INTO Price (Inventory_ID, Price) VALUES (1, 0.01)",
         "Your role (chef) may not change prices"},
        {KitchenRole::Chef, "UPDATE Wine SET Cost = 1 WHERE ID_Wine = 1",
         "Your role (chef) may not change prices"},
        {KitchenRole::Chef, "UPDATE Purveyor SET Name = 'Other' WHERE ID_Purveyor = 1",
         "Your role (chef) may not change purveyors"},
        {KitchenRole::Chef, "DELETE FROM Conversion", "Your role (chef) may not change conversion factors"},
        {KitchenRole::Chef, "DELETE FROM Recipe", "Your role (chef) may not delete several recipes at once"},
        {KitchenRole::Chef, "DELETE FROM ChangeHistory",
         "Your role (chef) may not change the history of changes"},
        // A manager does everything but rewrite the history.
        {KitchenRole::Manager, "UPDATE Inventory SET Price = 0.42 WHERE ID_Inventory = 1", ""},
        {KitchenRole::Manager, "UPDATE Purveyor SET Contact = 'Sam' WHERE ID_Purveyor = 1", ""},
        {KitchenRole::Manager, "UPDATE ChangeHistory SET ChangedBy = 'nobody'",
         "Your role (manager) may not change the history of changes"},
        {KitchenRole::Manager, "DELETE FROM Information", ""},
    };
    for (const Case& c : cases) {
        Database terminal = as(c.role);
        EXPECT_EQ(refusalOf(terminal, c.sql), c.refusal)
            << KitchenRoles::name(c.role).toStdString() << ": " << c.sql;
    }

    Database cook = as(KitchenRole::Cook);
    Statement item = cook.prepare("SELECT Name, Price FROM Inventory WHERE ID_Inventory = 1");
    ASSERT_TRUE(item.step());
    EXPECT_FALSE(item.text(0).isEmpty());
    EXPECT_TRUE(item.isNull(1)) << "the cook's items hold no price";
    EXPECT_EQ(cook.role(), KitchenRole::Cook);
    EXPECT_EQ(as(KitchenRole::Chef).role(), KitchenRole::Chef);
    EXPECT_EQ(db.role(), KitchenRole::Unrestricted) << "the kitchen's owner";

    // The server would skip the tables a manager does not own with a warning: that is no compaction.
    Database manager = as(KitchenRole::Manager);
    try {
        manager.compact();
        ADD_FAILURE() << "a manager who does not own the kitchen compacted it";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.text().startsWith("Only the owner of the kitchen on ")) << e.text().toStdString();
    }
    EXPECT_NO_THROW(db.compact()) << "its owner compacts it";

    const QList<ServerRoles::Login> logins = ServerRoles::logins(db);
    QStringList listed;
    for (const ServerRoles::Login& l : logins)
        listed << l.name + "=" + KitchenRoles::name(l.role);
    for (KitchenRole role : {KitchenRole::Manager, KitchenRole::Chef, KitchenRole::Cook})
        EXPECT_TRUE(listed.contains(login(role) + "=" + KitchenRoles::name(role)))
            << listed.join(' ').toStdString();
}

TEST_F(KitchenRolesTest, ARoleChangedWhileATerminalIsOpenIsTheOneItsRefusalNames) {
    Database terminal = as(KitchenRole::Chef);
    ServerRoles::grant(db, login(KitchenRole::Chef), KitchenRole::Cook);
    try {
        Transaction change(terminal);
        terminal.exec("UPDATE Recipe SET Note = 'Skim often' WHERE ID_Recipe = 1");
        change.commit();
        FAIL() << "a cook changed a recipe";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.text(), "Your role (cook) may not change recipes");
        EXPECT_EQ(e.cause(), StoreError::Cause::ReadOnly);
    }
    Statement note = db.prepare("SELECT Note FROM Recipe WHERE ID_Recipe = 1");
    ASSERT_TRUE(note.step());
    EXPECT_NE(note.text(0), "Skim often") << "the refused change changed nothing";
}

TEST_F(KitchenRolesTest, AChefsChangeIsInTheHistoryWithItsLogin) {
    Database chef = as(KitchenRole::Chef);
    chef.exec("UPDATE Recipe SET Name = 'Brown Chicken Stock' WHERE ID_Recipe = 1");
    const QList<ChangeHistory::Change> changes = ChangeHistory::changes(db, {"Recipe", 1, {}});
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes[0].who, login(KitchenRole::Chef));
    EXPECT_EQ(changes[0].field, "Name");
    EXPECT_EQ(changes[0].before, "Chicken Stock");
    EXPECT_EQ(changes[0].after, "Brown Chicken Stock");
    Database manager = as(KitchenRole::Manager);
    EXPECT_EQ(ChangeHistory::changes(manager, {"Recipe", 1, {}}).size(), changes.size())
        << "a manager reads the history the chef's change left";
}

TEST_F(KitchenRolesTest, AKitchenFileHasNoRoles) {
    ReadyKitchen file;
    EXPECT_EQ(file.db.role(), KitchenRole::Unrestricted);
    EXPECT_THROW(ServerRoles::setUp(file.db), StoreError);
    EXPECT_THROW(ServerRoles::grant(db, "bad name; DROP TABLE Recipe", KitchenRole::Cook), StoreError)
        << "a login's name never becomes SQL";
}

} // namespace

namespace {

TEST_F(KitchenRolesTest, ACookAtTheStationReadsRecipesMenusAndPrepAndWritesTicksAndCounts) {
    Database cook = as(KitchenRole::Cook);
    const std::optional<StationLists::StationRecipe> stock = StationLists::recipe(cook, 1);
    ASSERT_TRUE(stock);
    EXPECT_FALSE(stock->lines.isEmpty());
    EXPECT_EQ(stock->allergens, QStringList{"Celery"});
    ASSERT_TRUE(StationLists::menu(cook, 1));
    const QDate today = QDate::currentDate();
    EXPECT_TRUE(StationLists::setDone(cook, 3, today, true));
    const QList<StationLists::PrepRecipe> prep = StationLists::prep(cook, {1}, today);
    ASSERT_FALSE(prep.isEmpty());
    EXPECT_TRUE(prep.first().tasks.first().done);
    EXPECT_EQ(StationLists::setCounts(cook, {{1, 9.0}}), 1);
    EXPECT_TRUE(TabletPages::recipe(cook, 1, 2.0, std::nullopt)->contains("scaled 2 times"));
}

} // namespace
