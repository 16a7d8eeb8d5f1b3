// The kitchen check from a record window: findings listed, checked again, and opening the records
// they concern.

#include "app/WindowManager.h"
#include "framework/RecordWindow.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// GoogleTest builds a new fixture object for each test, so no window or setting held in t carries
// over to another test.
class KitchenCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
    }
    // The windows go here, while t still exists, because the context they were registered with is
    // destroyed with the fixture right after.
    void TearDown() override { deleteTopLevelWindows(); }

    TestContext t;
};

TEST_F(KitchenCheckTest, FindingsAreListedCheckedAgainAndOpenTheirRecords) {
    auto* recipes = qobject_cast<RecordWindow*>(t.windows.open(WindowKind::Recipe));
    ASSERT_TRUE(recipes);
    // The action is found by its caption among all actions of the window. If none matches, nothing
    // is triggered and the lookup of frmKitchenCheck fails below.
    for (QAction* action : recipes->findChildren<QAction*>())
        if (action->text() == "&Kitchen Check...")
            action->trigger();
    QWidget* check = recipes->findChild<QWidget*>("frmKitchenCheck");
    ASSERT_TRUE(check);
    EXPECT_TRUE(check->isVisible());
    auto* summary = check->findChild<QLabel*>("lblSummary");
    EXPECT_EQ(summary->text(), "Nothing keeps this kitchen's food cost from being right.");

    // An item of a costed line loses its price; another item's price is years old.
    QString recipe, item;
    {
        // The block closes the statement and the connection before the check runs again.
        Database db = Database::open(t.dir.kitchenPath());
        // Without an ORDER BY, whichever matching row comes first will do, since the expected
        // texts are built from the names it returns. The join reaches the item through the cost
        // line, so clearing its price affects that recipe.
        Statement line =
            db.prepare("SELECT Recipe.Name, Inventory.ID_Inventory, Inventory.Name FROM FoodCost "
                       "JOIN Recipe ON ID_Recipe = Recipe_ID JOIN Inventory ON ID_Inventory = "
                       "Inventory_ID WHERE recipecost IS NULL OR recipecost = 0 LIMIT 1");
        ASSERT_TRUE(line.step());
        recipe = line.text(0);
        item = line.text(2);
        db.prepare("UPDATE Inventory SET Price = NULL WHERE ID_Inventory = ?")
            .bindAll({line.integer(1)})
            .execute();
    }
    check->findChild<QPushButton*>("cmdCheck")->click();
    auto* findings = check->findChild<QTreeWidget*>("lvFindings");
    // One cleared price gives two findings: the line whose item has no price, and the recipe whose
    // cost is incomplete because of it.
    ASSERT_EQ(findings->topLevelItemCount(), 2);
    EXPECT_EQ(findings->topLevelItem(0)->text(0),
              "Recipe \"" + recipe + "\", line \"" + item + "\": the item has no price");
    EXPECT_EQ(findings->topLevelItem(1)->text(0),
              "Recipe \"" + recipe + "\" has an incomplete cost: 1 line has no price");
    EXPECT_EQ(summary->text(), "2 findings");

    // The test selects no row itself, yet the button has to open the item of the first finding.
    check->findChild<QPushButton*>("cmdOpenItem")->click();
    QWidget* inventory = t.windows.find(WindowKind::Inventory);
    ASSERT_TRUE(inventory);
    EXPECT_EQ(inventory->findChild<QLineEdit*>("txtName")->text(), item);

    // The signal is emitted directly, which runs the connected handler without a simulated double
    // click.
    Q_EMIT findings->itemActivated(findings->topLevelItem(0), 0);
    EXPECT_EQ(recipes->findChild<QLineEdit*>("txtName")->text(), recipe) << "a row opens its recipe";

    check->findChild<QCheckBox*>("chkOlderThan")->setChecked(true);
    check->findChild<QSpinBox*>("txtDays")->setValue(1);
    check->findChild<QPushButton*>("cmdCheck")->click();
    EXPECT_GT(findings->topLevelItemCount(), 1) << "the sample's prices are more than a day old";
}

} // namespace
