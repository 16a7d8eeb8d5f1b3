// Closing every window (Exit with Ctrl) from each modal state the program has: nothing may be freed
// under the code that waits for a modal run, and every window ends.

#include "app/Prompter.h"
#include "framework/RecordWindow.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "support/ModalHandler.h"
#include "support/ScratchFiles.h"
#include "support/TestProgramDir.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// A test of a modal state sets a handler for the window it expects, then does what opens that
// window. The click or key does not return until the modal run ends, so the handler has to be in
// place first. closeAll() is called inside the handler, and expectEverythingClosed() comes after
// the opening call has returned.
class CloseEverythingTest : public ::testing::Test {
public:
    void SetUp() override {
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
    }
    // Null when what was opened is no RecordWindow. A QPointer holding the result turns null again
    // once the window is deleted, so one variable serves both the check at the start and the one
    // at the end.
    RecordWindow* open(WindowKind kind) { return qobject_cast<RecordWindow*>(t.windows.open(kind)); }
    // The windows closed meanwhile are deleted once control is back where no modal run is going on.
    void expectEverythingClosed() {
        // deleteLater() only posts an event, and no event loop runs between the steps of a test. A
        // null receiver delivers the pending deletions of all objects now; without this the
        // QPointers checked afterwards would still be set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(t.windows.openCount(), 0);
        // Hidden top-level widgets may still exist here, so each is asked whether it is visible
        // instead of expecting the list to be empty.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    }
    // The assertion leaves just this helper, not the test that called it. When the button opens a
    // modal window, click() returns after that window has ended.
    void clickIn(QWidget* window, const QString& button) {
        auto* b = window->findChild<QPushButton*>(button);
        ASSERT_TRUE(b) << button.toStdString();
        b->click();
    }
    // Imports a price list in the Inventory window and hands its impact window to `inImpact`, which
    // closes everything from there or from deeper in.
    void closeFromAPriceListsImpact(const std::function<void(RecordWindow*, QWidget*)>& inImpact) {
        QPointer<RecordWindow> inventory = open(WindowKind::Inventory);
        ASSERT_TRUE(inventory);
        QTemporaryDir outside;
        // The answer has to wait before the action is triggered, as the file is asked for during
        // the trigger. The folder is a local, so the list exists until the import is over.
        t.dialogs.answerOpen(writeScratchFile(outside.filePath("list.csv"), flourPriceList));
        // The handlers nest as the windows do: the one for the impact window is set while the
        // import window runs, just before the button that opens it is clicked. The captured locals
        // stay alive because the trigger below does not return before both have run.
        onNextModal("frmImportPrices", [&](QWidget* import) {
            auto* purveyor = import->findChild<QComboBox*>("cboPurveyor");
            // findText() gives -1 for a name that is not in the list, which would leave no
            // purveyor chosen.
            purveyor->setCurrentIndex(purveyor->findText("Harbor Produce Co."));
            onNextModal("frmPriceImpact", [&](QWidget* impact) { inImpact(inventory, impact); });
            clickIn(import, "cmdImpact");
        });
        // The loop goes on reading the collected actions after the trigger has closed the window
        // that owns them. It therefore relies on the deletion being deferred until
        // expectEverythingClosed().
        for (QAction* action : inventory->findChildren<QAction*>())
            if (action->text() == "Import Price &List...")
                action->trigger();
        expectEverythingClosed();
        EXPECT_FALSE(inventory);
    }

    TestContext t;
};

// From the Costing tab's first line: the finder, and within it `then`.
void throughTheFinder(RecordWindow* recipes, const std::function<void(QWidget*)>& then) {
    // Return acts on the current line of the list, so the tab and the line are chosen before the
    // key is sent. The call returns when the finder has ended, with whatever `then` did already
    // done.
    recipes->findChild<QTabWidget*>("tbRecipe")->setCurrentIndex(3);
    auto* lines = recipes->findChild<QTreeWidget*>("lvFoodCost");
    lines->setCurrentItem(lines->topLevelItem(0));
    onNextModal("frmFindInv", then);
    QTest::keyClick(lines, Qt::Key_Return);
}

// One change, one question, whichever window closes everything and whatever else is open.
TEST_F(CloseEverythingTest, AChangedRecordIsAskedAboutOnce) {
    // Three kinds times two answers make six rounds, each with the same three windows open and one
    // of them changed.
    for (WindowKind changed : {WindowKind::Menu, WindowKind::Wine, WindowKind::Information})
        for (Prompter::Button answer : {Prompter::No, Prompter::Yes}) {
            QPointer<RecordWindow> menus = open(WindowKind::Menu);
            QPointer<RecordWindow> wines = open(WindowKind::Wine);
            QPointer<RecordWindow> articles = open(WindowKind::Information);
            ASSERT_TRUE(menus && wines && articles);
            RecordWindow* edited = open(changed);
            // Typed as key events, since a QLineEdit reports an edit by the user for those and not
            // for setText(). The mode is asserted before closing, because an unchanged record
            // would give no question to count.
            QTest::keyClicks(edited->findChild<QLineEdit*>("txtName"), ", revised");
            ASSERT_EQ(edited->mode(), RecordWindow::Mode::Changed);
            menus->openList(); // the Menu List's Exit closes everything as its window does
            // Messages from opening and editing are dropped, so the count below covers the closing
            // alone.
            t.prompter.clear();
            t.prompter.answerNext(answer);
            // The closing starts at the Menu window even when the change is in the Wine or
            // Information window, so the question must come from a window other than the one
            // closing.
            menus->closeAll();
            EXPECT_EQ(t.prompter.texts().count("Save changes before exiting?"), 1)
                << int(changed) << ": " << t.prompter.texts().join(" / ").toStdString();
            expectEverythingClosed();
        }
}

TEST_F(CloseEverythingTest, FromTheFinderAndTheWindowsItDrives) {
    // Each state goes one step its own way from the open finder: it closes at once, or first opens
    // a further modal window and closes from inside that one, with the finder still waiting
    // beneath.
    const struct {
        const char* what;
        std::function<void(CloseEverythingTest&, QWidget* finder, RecordWindow* recipes)> closeFrom;
    } states[] = {
        {"the finder", [](CloseEverythingTest&, QWidget*, RecordWindow* recipes) { recipes->closeAll(); }},
        {"the finder's Inventory window",
         [](CloseEverythingTest& test, QWidget* finder, RecordWindow*) {
             // Here closeAll() is called on the window the finder opened, whereas the Conversion
             // state calls it on the recipe window at the bottom.
             onNextModal("frmInventory",
                         [](QWidget* inventory) { qobject_cast<RecordWindow*>(inventory)->closeAll(); });
             test.clickIn(finder, "cmdInventoryForm");
         }},
        {"the finder's Conversion window",
         [](CloseEverythingTest& test, QWidget* finder, RecordWindow* recipes) {
             onNextModal("frmConversion", [recipes](QWidget*) { recipes->closeAll(); });
             test.clickIn(finder, "cmdConversionForm");
         }},
    };
    for (const auto& state : states) {
        // Opened anew for each state, as the round before ended with the window deleted.
        QPointer<RecordWindow> recipes = open(WindowKind::Recipe);
        ASSERT_TRUE(recipes);
        throughTheFinder(recipes, [&](QWidget* finder) { state.closeFrom(*this, finder, recipes); });
        expectEverythingClosed();
        EXPECT_FALSE(recipes) << state.what;
    }
}

TEST_F(CloseEverythingTest, FromTheConverterAndThePriceDialogs) {
    QPointer<RecordWindow> recipes = open(WindowKind::Recipe);
    recipes->findChild<QTabWidget*>("tbRecipe")->setCurrentIndex(3);
    auto* lines = recipes->findChild<QTreeWidget*>("lvFoodCost");
    lines->setCurrentItem(lines->topLevelItem(0));
    onNextModal("frmConvQuantity", [&](QWidget*) { recipes->closeAll(); });
    // With Ctrl the same key on the same line leads to the quantity converter instead of the
    // finder.
    QTest::keyClick(lines, Qt::Key_Return, Qt::ControlModifier);
    expectEverythingClosed();
    EXPECT_FALSE(recipes);

    // Each pair is a button and the dialog it opens. The first round ends with the Inventory
    // window deleted, so the second opens another.
    for (const auto& [button, dialog] :
         {std::pair{"cmdAddPriceConv", "frmAddPriceConv"}, std::pair{"cmdAddPrice", "frmAddPrice"}}) {
        QPointer<RecordWindow> inventory = open(WindowKind::Inventory);
        ASSERT_TRUE(inventory);
        inventory->findChild<QTabWidget*>()->setCurrentIndex(1);
        onNextModal(dialog, [&](QWidget*) { inventory->closeAll(); });
        clickIn(inventory, button);
        expectEverythingClosed();
        EXPECT_FALSE(inventory) << dialog;
    }
}

TEST_F(CloseEverythingTest, FromTheMenusDialogsAndItsDetailsPortionDialog) {
    QPointer<RecordWindow> menus = open(WindowKind::Menu);
    ASSERT_TRUE(menus);
    menus->findChild<QTabWidget*>("tbMenu")->setCurrentIndex(2);
    onNextModal("frmAddRecipe", [&](QWidget*) { menus->closeAll(); });
    clickIn(menus, "cmdRecipeAdd");
    expectEverythingClosed();
    EXPECT_FALSE(menus);

    // The QPointer went null with the first window and is now pointed at a new one.
    menus = open(WindowKind::Menu);
    for (QAction* action : menus->findChildren<QAction*>())
        if (action->text() == "&Menu Detail")
            action->trigger();
    auto* lines = menus->findChild<QTreeWidget*>("lvBanquet");
    ASSERT_TRUE(lines);
    lines->setCurrentItem(lines->topLevelItem(0));
    // The detail window closed alone ends its dialog; then everything closes from the dialog.
    onNextModal("frmAddMenuDetail", [&](QWidget*) { menus->findChild<QWidget*>("frmMenuDetail")->close(); });
    QTest::keyClick(lines, Qt::Key_Return);
    // Closing the detail window must end its dialog and leave the menu window standing; the next
    // step needs both it and `lines`.
    EXPECT_TRUE(menus);
    // The closed detail window is still found as a child and shown again, so `lines` and its
    // current item are used a second time without being looked up.
    menus->findChild<QWidget*>("frmMenuDetail")->show();
    onNextModal("frmAddMenuDetail", [&](QWidget*) { menus->closeAll(); });
    QTest::keyClick(lines, Qt::Key_Return);
    expectEverythingClosed();
    EXPECT_FALSE(menus);
}

TEST_F(CloseEverythingTest, FromAReportPreview) {
    QPointer<RecordWindow> recipes = open(WindowKind::Recipe);
    ASSERT_TRUE(recipes);
    recipes->findChild<QTabWidget*>("tbRecipe")->setCurrentIndex(5);
    onNextModal("dlgReportPreview", [&](QWidget*) { recipes->closeAll(); });
    clickIn(recipes, "cmdPrint");
    expectEverythingClosed();
    EXPECT_FALSE(recipes);
}

TEST_F(CloseEverythingTest, FromTheAttachedFilesNameDialog) {
    QPointer<RecordWindow> recipes = open(WindowKind::Recipe);
    ASSERT_TRUE(recipes);
    QTemporaryDir outside;
    // An empty file is enough, since the closing happens while its name is still being asked for.
    t.dialogs.answerOpen(writeScratchFile(outside.filePath("letter.doc"), {}));
    onNextModal("frmFileName", [&](QWidget*) { recipes->closeAll(); });
    for (QAction* action : recipes->findChildren<QAction*>())
        if (action->text() == "Attach &File...")
            action->trigger();
    expectEverythingClosed();
    EXPECT_FALSE(recipes);
}

TEST_F(CloseEverythingTest, FromAPriceListsImpactWindow) {
    closeFromAPriceListsImpact([](RecordWindow* inventory, QWidget*) { inventory->closeAll(); });
}

TEST_F(CloseEverythingTest, FromTheReportOfAPriceListsImpact) {
    closeFromAPriceListsImpact([this](RecordWindow* inventory, QWidget* impact) {
        // The deepest case: import, impact and preview windows are all running when closeAll() is
        // called, and each of the three runs has to unwind afterwards.
        onNextModal("dlgReportPreview", [inventory](QWidget*) { inventory->closeAll(); });
        clickIn(impact, "cmdPrint");
    });
}

} // namespace
