/*
 * Opens the record windows through the window manager, brings up the list window of each and works
 * it by keyboard as a user would. A search starts with Return in the find box, its results are
 * read from the tree's model, and Return on a row sends the choice back to the record window,
 * whose name field shows what arrived. Questions and messages go to a scripted prompter, so a test
 * can queue answers beforehand and read the texts afterwards. The second test adds the filter of
 * the record window, which the search may respect or ignore.
 */
#include "framework/RecordWindow.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "store/OptionsRecord.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// Gives each test its own program directory, with tips hidden before any window opens. The windows
// are deleted in `TearDown`, while the context `t` they were registered with still exists.
class RecordListWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
    }
    void TearDown() override { deleteTopLevelWindows(); }

    // Reads the top-level rows in the order the model holds them, so the result also shows the
    // current sorting.
    static QStringList column(QTreeView* list, int c = 0) {
        QStringList cells;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            cells << list->model()->index(r, c).data().toString();
        return cells;
    }
    // Matches the text or the tooltip, since either may carry the wording the test knows. The
    // first match is triggered; if there is none, the test is marked as failed and goes on.
    static void trigger(QWidget* window, const QString& text) {
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == text || action->toolTip() == text) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no action " << text.toStdString();
    }

    TestContext t;
};

TEST_F(RecordListWindowTest, EachRecordWindowSearchesItsRecordsAndShowsTheChosenOne) {
    // The texts for an unsearched list and for a search without results are kept apart because
    // they can differ, even if just in a capital: "No menus found" on opening, "No Menus found"
    // after a search.
    const struct {
        WindowKind kind;
        const char* window;
        const char* list;
        const char* caption;
        const char* onOpen;
        const char* noMatch;
        const char* field;
        const char* text;
        const char* found;
    } members[] = {
        {WindowKind::Recipe, "frmListRecipe", "lvRecipe", "Recipe List", "No recipes found",
         "No recipes found", "Chapter", "dessert", "Crème Brûlée"},
        {WindowKind::Inventory, "frmListInventory", "lvInventory", "Inventory List",
         "No inventory items found", "No inventory items found", "Section", "produce", "Thyme, fresh"},
        {WindowKind::Menu, "frmListMenu", "lvMenu", "Menu List", "No menus found", "No Menus found",
         "MenuText", "thyme butter", "Autumn Tasting Menu"},
        {WindowKind::Wine, "frmListWine", "lvWine", "Wine List", "No wines found", "No Wines found", "Grape",
         "", "Sancerre"},
        {WindowKind::Information, "frmListInformation", "lvInformation", "Information List", "No items found",
         "No information items found", "Name", "soups", "Cooling Stocks and Soups Safely"},
        {WindowKind::Purveyor, "frmListPurveyor", "lvPurveyor", "Purveyor List", "No Purveyors found",
         "No purveyors found", "Note", "tastings", "Cascade Wine Merchants"},
    };
    for (const auto& m : members) {
        SCOPED_TRACE(m.caption);
        auto* records = qobject_cast<RecordWindow*>(t.windows.open(m.kind));
        ASSERT_TRUE(records);
        records->openList();
        QWidget* list = records->findChild<QWidget*>(m.window);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->windowTitle(), m.caption);
        auto* rows = list->findChild<QTreeView*>(m.list);
        ASSERT_TRUE(rows);
        // Before any search the list holds a single row with a message, not an empty model.
        EXPECT_EQ(column(rows), QStringList({m.onOpen}));
        auto* text = list->findChild<QLineEdit*>("txtFind");
        auto* count = list->findChild<QLineEdit*>("txtCount");
        list->findChild<QComboBox*>("cboField")->setCurrentText(m.field);

        text->setText("no such thing at all");
        QTest::keyClick(text, Qt::Key_Return);
        EXPECT_EQ(column(rows), QStringList({m.noMatch}));
        EXPECT_EQ(count->text(), "0 record(s) found") << "nothing found is said, not the old count";
        // The message is a row like any other to the tree, so it can be made current and
        // activated. That must bring a notice and open no record.
        rows->setCurrentIndex(rows->model()->index(0, 0));
        QTest::keyClick(rows, Qt::Key_Return);
        EXPECT_EQ(t.prompter.texts().last(), "There is no record available.");

        text->setText(m.text);
        QTest::keyClick(text, Qt::Key_Return);
        // A missing name gives -1, and the assertion stops here before that is used as a row. The
        // failure text lists the rows that were found.
        const int row = int(column(rows).indexOf(m.found));
        ASSERT_GE(row, 0) << column(rows).join(", ").toStdString();
        // The expected count is built from the model's own rows, so adding sample records does not
        // break the test.
        EXPECT_EQ(count->text(), QString::number(rows->model()->rowCount()) + " record(s) found");
        rows->setCurrentIndex(rows->model()->index(row, 0));
        QTest::keyClick(rows, Qt::Key_Return);
        EXPECT_EQ(records->findChild<QLineEdit*>("txtName")->text(), m.found);
        records->close();
        // Carries out deletions that were put off until the event loop, so the closed window is
        // gone before the next kind is opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(RecordListWindowTest, TheSearchKeepsWithinTheFilterOrNotAsTheUserChose) {
    auto* recipes = qobject_cast<RecordWindow*>(t.windows.open(WindowKind::Recipe));
    ASSERT_TRUE(recipes);
    // The filter is applied before the list is opened, so there is a current filter for the two
    // list actions to use or ignore.
    recipes->findChild<QLineEdit*>("txtFtName")->setText("chicken");
    recipes->applyFilter();
    recipes->openList();
    QWidget* list = recipes->findChild<QWidget*>("frmListRecipe");
    auto* rows = list->findChild<QTreeView*>("lvRecipe");
    auto* text = list->findChild<QLineEdit*>("txtFind");

    // Changing the switch is followed by a new search, and the result is checked after that. The
    // choice must also be stored for recipes in the options file.
    trigger(list, "Use current filter on list");
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(column(rows), QStringList({"Chicken Stock", "Cream of Chicken Soup", "Roast Chicken Breast"}));
    EXPECT_TRUE(OptionsRecord(t.dir.optionsPath()).isOn(KindSwitch::ListWithinFilter, RecordKind::Recipe));

    trigger(list, "Do not use current filter on list");
    QTest::keyClick(text, Qt::Key_Return);
    // Without the filter the three chicken recipes are joined by "Crème Brûlée", which makes 4.
    EXPECT_EQ(column(rows).size(), 4);
    EXPECT_FALSE(OptionsRecord(t.dir.optionsPath()).isOn(KindSwitch::ListWithinFilter, RecordKind::Recipe));

    // Outside the filter: the record window offers to clear it.
    const int brulee = int(column(rows).indexOf("Crème Brûlée"));
    rows->setCurrentIndex(rows->model()->index(brulee, 0));
    // Both answers are queued before Return is pressed, because the questions are asked while that
    // key press is being handled.
    t.prompter.answerNext(Prompter::Ok);
    t.prompter.answerNext(Prompter::Yes);
    QTest::keyClick(rows, Qt::Key_Return);
    EXPECT_TRUE(t.prompter.texts().contains("Clear Recipe window filter and find Recipe?"));
    EXPECT_EQ(recipes->findChild<QLineEdit*>("txtName")->text(), "Crème Brûlée");

    // A click on a header sorts by that column; another reverses.
    rows->header()->sectionClicked(0);
    // The header's signal is emitted directly, with no mouse involved. The second one turns the
    // order to descending, so "Roast Chicken Breast", last of the four names by alphabet, comes
    // first.
    rows->header()->sectionClicked(0);
    EXPECT_EQ(column(rows).first(), "Roast Chicken Breast");
}

} // namespace
