/*
 * Drives a recipe window by finding its widgets by object name and typing or clicking, then
 * compares what the window shows with what a second connection reads from a scratch kitchen. A
 * fixture test gets its own context and an open window from SetUp. Tests that must prepare options
 * or file permissions before the window opens build their context themselves. Answers to prompts
 * are queued, and handlers for modal dialogs registered, before the action that raises them,
 * because that action does not return until the dialog is closed. Expected numbers and names come
 * from the sample recipes in the kitchen, such as Chicken Stock, the recipe shown first.
 */
#include "windows/recipe/RecipeWindow.h"
#include "costing/RecipePricedItems.h"
#include "framework/NavigationButtons.h"
#include "framework/ReportList.h"
#include "framework/RichTextBox.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "store/Database.h"
#include "store/OptionsRecord.h"
#include "store/Statement.h"
#include "support/FocusedList.h"
#include "support/ModalHandler.h"
#include "support/ReadOnlyFiles.h"
#include "support/ScratchFiles.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"
#include "support/WindowActions.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// Googletest builds a new fixture object for each test, so edits to the kitchen, queued answers
// and window state do not carry over from one test to the next.
class RecipeWindowTest : public ::testing::Test {
protected:
    // The order matters. Tips are hidden first, since a tip is a modal dialog that would hold up
    // the opening, and the window kinds are registered before one is opened. The cast relies on
    // WindowKind::Recipe being registered as a RecipeWindow. A failed assertion here skips the
    // test body, but TearDown still runs.
    void SetUp() override {
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
        window = static_cast<RecipeWindow*>(t.windows.open(WindowKind::Recipe));
        ASSERT_TRUE(window);
    }
    // The windows a test opened from the recipe window go with it: they hold the test's context.
    void TearDown() override { deleteTopLevelWindows(); }

    // Searches the whole tree below the window, so dialogs parented to it are reached too. EXPECT
    // is used because ASSERT needs a function returning void; the missing name is logged before
    // the caller goes on with the pointer.
    template <class T> T* find(const QString& name) {
        T* child = window->findChild<T*>(name);
        EXPECT_TRUE(child) << name;
        return child;
    }
    // Typing by key events makes the box report a user's edit, which setText would not do in the
    // same way. Selecting everything first makes the new text replace the old; an empty text would
    // type nothing and leave the old one standing.
    void edit(const QString& box, const QString& text) {
        auto* line = find<QLineEdit>(box);
        line->selectAll();
        QTest::keyClicks(line, text);
    }
    // Opens its own connection, so it sees only what has been written and not what is merely on
    // screen. The row is that of the record shown now, so the result follows the window when it
    // moves, and a record must have its key before this is called. The field is pasted into the
    // SQL because a column name cannot be bound. A missing row gives an invalid QVariant.
    QVariant stored(const QString& field) {
        Database db = Database::open(t.dir.kitchenPath());
        Statement row = db.prepare("SELECT " + field + " FROM Recipe WHERE ID_Recipe = ?");
        row.bind(1, *window->currentKey());
        return row.step() ? row.value(0) : QVariant();
    }
    // Writes behind the window's back. The window goes on showing its old values until findRecord
    // reads the row again, and some tests use just that gap to play another terminal.
    void setStored(const QString& field, const QVariant& value) {
        Database db = Database::open(t.dir.kitchenPath());
        db.prepare("UPDATE Recipe SET " + field + " = ? WHERE ID_Recipe = ?")
            .bindAll({value, *window->currentKey()})
            .execute();
    }

    // Declared before the window pointer, so it outlives it. TearDown has already deleted the
    // windows by the time this context is destroyed.
    TestContext t;
    // A QPointer turns null when the window is destroyed, which lets a test ask whether the window
    // is gone without touching freed memory.
    QPointer<RecipeWindow> window;
};

TEST_F(RecipeWindowTest, OpensOnTheFirstRecipeWithItsTabs) {
    EXPECT_EQ(window->windowTitle(), "Recipes - Pantrio");
    auto* tabs = find<QTabWidget>("tbRecipe");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions,
              QStringList({"Index", "Recipe", "Detail", "Costing", "Sort/Filter", "Print", "Options"}));
    QStringList tips;
    // Separators are actions as well, without a tip worth comparing, so they are left out. Only
    // the first four tips and the last are checked, which leaves the buttons between free to
    // change.
    for (QAction* action : find<QToolBar>("Toolbar1")->actions())
        if (!action->isSeparator())
            tips << action->toolTip();
    EXPECT_EQ(tips.mid(0, 4), QStringList({"New", "Save", "Delete", "Undo"}));
    EXPECT_EQ(tips.last(), "Exit (Ctrl-click to close all)");
    EXPECT_EQ(find<QLineEdit>("txtName5")->text(), "Chicken Stock");
    // Index 5 is the Print tab in the caption list above.
    tabs->setCurrentIndex(5);
    EXPECT_TRUE(find<QRadioButton>("chkSingle")->isChecked());
    // Several radio buttons share this object name, so they are fetched as a list and the first
    // stands for the group.
    EXPECT_FALSE(window->findChildren<QRadioButton*>("optSortPrint")[0]->isEnabled())
        << "the print order matters only for several recipes";
    find<QRadioButton>("chkMultiple")->click();
    EXPECT_TRUE(window->findChildren<QRadioButton*>("optSortPrint")[0]->isEnabled());
    EXPECT_EQ(find<QLineEdit>("txtName")->text(), "Chicken Stock");
    EXPECT_EQ(find<QLineEdit>("txtName2")->text(), "Chicken Stock");
    EXPECT_EQ(find<QLabel>("sbStatusPanel1")->text(), "Chicken Stock : " + stored("Chapter").toString());
    auto* chapter = find<QComboBox>("cboChapter");
    EXPECT_EQ(chapter->count(), 1)
        << "a pick list is read when it is first needed, showing its value till then";
    // Giving the box the focus is what fills the list, so the count of 1 has to be checked before
    // this line. Filling must keep the text that was shown and must not turn the window to
    // Changed.
    EXPECT_GT(focused(chapter)->count(), 1) << "the pick lists come from the table";
    EXPECT_EQ(chapter->currentText(), stored("Chapter").toString());
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Browse) << "filling a list is no edit";
}

TEST_F(RecipeWindowTest, DatesAreTypedAsMonthDayYear) {
    // A null second value marks an input that must be refused.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"1/5/2004", "2004-01-05"}, {"01/05/2004", nullptr}, {"Jan", nullptr}, {"5", nullptr}};
    // "1/5/2004" is read month first and stored as 2004-01-05. "01/05/2004" names the same day but
    // is refused for its leading zeros, and "Jan" and "5" are no full date.
    for (const auto& c : cases) {
        edit("txtDate", c.typed);
        const bool saved = window->save();
        EXPECT_EQ(saved, c.stored != nullptr) << c.typed;
        if (c.stored)
            EXPECT_EQ(stored("Date").toString(), c.stored);
        else
            EXPECT_EQ(t.prompter.texts().last(), "Date must be in m/d/yyyy format.") << c.typed;
        // Drops the refused text, so that the next case starts from an unchanged record and not
        // from a window still in edit.
        window->undo();
    }
    // The last undo brings back the stored date, which the first case wrote, in the form without
    // leading zeros.
    EXPECT_EQ(find<QLineEdit>("txtDate")->text(), "1/5/2004");
}

TEST_F(RecipeWindowTest, YieldRatingAndFormattedTexts) {
    setStored("YieldQuantity", 0);
    setStored("Rating", QVariant());
    setStored("Ingredient", "{\\rtf1 2 quarts {\\b stock}}");
    // Looking up the key already shown makes the window read the row again, which brings the three
    // values written above onto the screen.
    window->findRecord(*window->currentKey());
    EXPECT_EQ(find<QLineEdit>("txtYieldQuantity")->text(), "") << "a yield of 0 shows empty";
    EXPECT_EQ(find<QSlider>("Slider1")->value(), 1) << "no rating shows 1";
    EXPECT_EQ(find<RichTextBox>("txtIngredient")->plainText(), "2 quarts stock");

    // The slider stands at 1, so 7 is a real change. It is written without a save, and the window
    // therefore stays in Browse.
    find<QSlider>("Slider1")->setValue(7);
    EXPECT_EQ(stored("Rating"), 7) << "the rating is kept at once";
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Browse);

    // An edit in another field makes the record Changed, so that the save writes the row with the
    // yield and the ingredient text as the window holds them. The 0 that was shown empty comes
    // back as Null, and the bold mark-up is lost to plain text.
    edit("txtSource", "House book");
    ASSERT_TRUE(window->save());
    EXPECT_EQ(stored("Ingredient"), "2 quarts stock") << "the plain text is stored";
    EXPECT_EQ(stored("YieldQuantity"), QVariant()) << "an empty yield is Null";
}

TEST_F(RecipeWindowTest, ANewRecipeStartsWithTodaysDate) {
    window->newRecord();
    // The date is shown without leading zeros, the same form the date box accepts.
    EXPECT_EQ(find<QLineEdit>("txtDate")->text(), QDate::currentDate().toString("M/d/yyyy"));
    edit("txtName", "Zucchini Bread");
    edit("txtSortNumber", "two");
    // A refused save leaves the new record on screen with its name, so only the sort number has to
    // be typed again.
    EXPECT_FALSE(window->save());
    EXPECT_EQ(t.prompter.texts().last(), "The sort number must be a valid number");
    edit("txtSortNumber", "2.5");
    // This save gives the new recipe its key, which stored() needs to find the row.
    ASSERT_TRUE(window->save());
    EXPECT_EQ(stored("SortNumber"), 2.5);
    EXPECT_EQ(stored("Date").toString(), QDate::currentDate().toString(Qt::ISODate));
}

} // namespace

namespace {

// A plain TEST, because the remembered filter and sort order must be in the options before the
// window opens, and the fixture opens it in SetUp.
TEST(RecipeWindowLoad, ABrokenRememberedFilterIsClearedOnce) {
    TestContext t;
    TipBook(t.dir.kitchenPath()).setAllHidden(true);
    OptionsRecord options(t.dir.optionsPath());
    options.setOn(KindSwitch::RememberFilter, RecordKind::Recipe, true);
    // The filter is well formed but names a column the table does not have, so the query fails
    // when the window loads.
    options.setFilter(RecordKind::Recipe,
                      "SELECT * FROM Recipe WHERE ID_Recipe is not null  AND NoSuchColumn LIKE 'x'");
    // The sort order is more than a column name. It must be recognised as unknown and replaced by
    // "Name", not passed on to the database.
    options.setSortOrder(RecordKind::Recipe, "Name; DROP TABLE Recipe");
    registerProgramWindows(t.context);
    QPointer<QWidget> window = t.windows.open(WindowKind::Recipe);
    ASSERT_TRUE(window);
    // The whole list of messages is compared, so a second report of the same problem would fail
    // the test.
    EXPECT_EQ(t.prompter.texts(),
              QStringList{"There was a problem loading the Recipes. All the filters will be cleared"});
    EXPECT_TRUE(t.dir.state.filterRecovered);
    // Read through a new OptionsRecord, which shows that the cleared filter reached the options
    // file and not just the window.
    EXPECT_EQ(OptionsRecord(t.dir.optionsPath()).filter(RecordKind::Recipe), "");
    EXPECT_EQ(t.dir.state.sortOrder[RecordKind::Recipe], "Name") << "an unknown sort order is not run";
    EXPECT_EQ(window->findChild<QLineEdit*>("txtName")->text(), "Chicken Stock");
    // No TearDown runs for this test. The window is deleted here, while the context it works with
    // still exists.
    delete window.data();
}

} // namespace

namespace {

// Takes the first column of each row. The "No menus for this recipe" placeholder is a row too, so
// an empty list is seen as one text and not as zero rows.
QStringList menuRows(QWidget* window) {
    QStringList rows;
    auto* list = window->findChild<QTreeWidget*>("lvMenu");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(0);
    return rows;
}

TEST_F(RecipeWindowTest, MenusContainingTheRecipeAreAddedAndRemoved) {
    EXPECT_EQ(menuRows(window), QStringList{"No menus for this recipe"});
    // The placeholder can be selected like a menu, so Delete has to tell the two apart.
    window->findChild<QTreeWidget*>("lvMenu")->setCurrentItem(
        window->findChild<QTreeWidget*>("lvMenu")->topLevelItem(0));
    find<QPushButton>("cmdMenuDelete")->click();
    EXPECT_EQ(t.prompter.texts().last(), "No menu to delete");

    // The handler runs while the click below is still waiting for the dialog, so it must close the
    // dialog itself or the click would not return.
    onNextModal("frmAddMenuRec", [](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Add Menu - Pantrio");
        dialog->findChild<QComboBox*>("cboMenu")->setCurrentText("Autumn Tasting Menu");
        dialog->findChild<QPushButton*>("cmdAccept")->click();
    });
    find<QPushButton>("cmdMenuAdd")->click();
    EXPECT_EQ(menuRows(window), QStringList{"Autumn Tasting Menu"});

    auto* list = window->findChild<QTreeWidget*>("lvMenu");
    list->setCurrentItem(list->topLevelItem(0));
    // The answer is queued first, because the question is asked and answered inside the click.
    t.prompter.answerNext(Prompter::Yes);
    find<QPushButton>("cmdMenuDelete")->click();
    EXPECT_EQ(t.prompter.messages().last().text, "Delete 'Autumn Tasting Menu' from list?");
    EXPECT_EQ(menuRows(window), QStringList{"No menus for this recipe"});
    Database db = Database::open(t.dir.kitchenPath());
    // Counts in the Menu table, to show that removing the recipe from the list took away the link
    // and not the menu.
    Statement menus = db.prepare("SELECT count(*) FROM Menu WHERE Name = 'Autumn Tasting Menu'");
    ASSERT_TRUE(menus.step());
    EXPECT_EQ(menus.integer(0), 1) << "the menu stays";
}

TEST_F(RecipeWindowTest, ARecordHiddenByTheFilterIsFoundAfterClearingIt) {
    // The key is kept before filtering, since the filter moves the window to the soup.
    const qint64 stock = *window->currentKey();
    window->findChild<QLineEdit*>("txtFtName")->setText("Soup");
    window->applyFilter();
    ASSERT_EQ(window->recordCount(), 1);
    // The name that the "was not found" message is expected to quote.
    t.dir.state.soughtName = "Chicken Stock";
    // Two boxes follow one another: the message takes Ok, then the offer to clear the filter takes
    // Yes. The answers are used in this order.
    t.prompter.answerNext(Prompter::Ok);
    t.prompter.answerNext(Prompter::Yes);
    EXPECT_TRUE(window->findRecord(stock));
    EXPECT_EQ(t.prompter.texts().mid(t.prompter.texts().size() - 2),
              QStringList({"Chicken Stock was not found. Please clear all filters and try again.",
                           "Clear Recipe window filter and find Recipe?"}));
    EXPECT_EQ(find<QLineEdit>("txtName")->text(), "Chicken Stock");
    // The count rises from 1 to 4, so the filter was really lifted and the window did not just
    // show one record from outside it.
    EXPECT_EQ(window->recordCount(), 4);
}

} // namespace

namespace {

TEST_F(RecipeWindowTest, ShiftCtrlAddsAChapterThatIsStoredOnSave) {
    // Keyboard focus is given only within an active window, so the test waits for that before
    // relying on hasFocus.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The box is on the Detail tab, and a widget on a hidden tab cannot take the focus.
    find<QTabWidget>("tbRecipe")->setCurrentIndex(2);
    auto* chapter = find<QComboBox>("cboChapter");
    chapter->setFocus();
    // Pressing Control while Shift and Ctrl count as held plays the two-key chord, with no letter
    // involved.
    QTest::keyClick(chapter, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier);
    auto* box = find<QLineEdit>("cboChapterX");
    // The focus may move only once events have run, so the test waits for it instead of checking
    // at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
    EXPECT_EQ(find<QLabel>("sbStatusPanel1")->text(), "Add another Chapter to the drop down list...");

    QTest::keyClicks(box, "Brunch");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box->isVisible(); }));
    // The new chapter stands at index 1, directly behind the entry at index 0.
    EXPECT_EQ(chapter->itemText(1), "Brunch") << "listed first";
    EXPECT_EQ(chapter->currentText(), "Brunch");
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Changed);
    // At this point the chapter exists only in the box. The mode is Changed, and the row keeps its
    // old value until save.
    EXPECT_NE(stored("Chapter"), "Brunch") << "stored only when saved";
    ASSERT_TRUE(window->save());
    EXPECT_EQ(stored("Chapter"), "Brunch");
}

} // namespace

namespace {

// Looks through all actions of the window, not one menu, and compares the text with its ampersand
// included. Returns null when none matches, which is why the first use is asserted.
QAction* viewAction(QWidget* window, const QString& text) {
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == text)
            return action;
    return nullptr;
}

TEST_F(RecipeWindowTest, CompanionWindowsEditTheStoredRecipeAndFollowIt) {
    ASSERT_TRUE(viewAction(window, "D&escription"));
    viewAction(window, "D&escription")->trigger();
    // The dialog is not modal: trigger() returns while it is open, and it is then found as a child
    // of the window.
    auto* description = window->findChild<QDialog*>("frmDescription");
    ASSERT_TRUE(description);
    EXPECT_EQ(description->windowTitle(), "Chicken Stock");
    description->findChild<QPlainTextEdit*>("txtDescription")->setPlainText("Simmer six hours.");
    description->findChild<QPushButton*>("cmdOK")->click();
    // OK writes the description straight to the row, with no save of the recipe window. The window
    // copies the text back for show and stays in Browse, so the user is not asked to save it
    // again.
    EXPECT_EQ(stored("Description"), "Simmer six hours.");
    EXPECT_EQ(find<QPlainTextEdit>("txtDescription")->toPlainText(), "Simmer six hours.");
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Browse) << "copied back without counting as a change";

    viewAction(window, "&Details")->trigger();
    auto* details = window->findChild<QDialog*>("frmViewRec");
    ASSERT_TRUE(details);
    EXPECT_EQ(details->findChild<QLabel*>("lblName")->text(), "Chicken Stock");
    // The details dialog is left open while the record changes, so its label has to be filled
    // again from the new record.
    window->move(NavigationButtons::Next);
    EXPECT_EQ(details->findChild<QLabel*>("lblName")->text(), find<QLineEdit>("txtName")->text())
        << "it follows the shown recipe";
}

} // namespace

namespace {

TEST_F(RecipeWindowTest, ShowingARecordIsNotAnEdit) {
    auto* tabs = find<QTabWidget>("tbRecipe");
    tabs->setCurrentIndex(4);
    int modeChanges = 0;
    // The mode is checked at every text change and not just at the end, because a mode that turned
    // to Changed and back while the record was being filled would otherwise go unnoticed.
    QObject::connect(find<QComboBox>("cboChapter"), &QComboBox::currentTextChanged, [&] {
        if (window->mode() != RecordWindow::Mode::Browse)
            ++modeChanges;
    });
    window->findChild<QLineEdit*>("txtFtName")->setText("Chicken");
    window->applyFilter();
    window->move(NavigationButtons::Next);
    EXPECT_EQ(modeChanges, 0) << "filling the pick lists while a record is shown turned the mode";
    EXPECT_EQ(tabs->currentIndex(), 4) << "the Sort/Filter tab stays where the user is";
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Browse);
    EXPECT_TRUE(tabs->isTabEnabled(4));
}

} // namespace

namespace {

// The navigation buttons on the different tabs share one object name, so they are counted together
// over the whole window.
int enabledNavigationButtons(QWidget* window) {
    int enabled = 0;
    for (QPushButton* button : window->findChildren<QPushButton*>("cmdButton1"))
        enabled += button->isEnabled() ? 1 : 0;
    return enabled;
}

TEST_F(RecipeWindowTest, ACancelledSavePromptLeavesTheNavigationOff) {
    // Twelve buttons are four on each of three tabs. On the first record two of the four are
    // enabled, which gives the 6 expected at the end.
    ASSERT_EQ(window->findChildren<QPushButton*>("cmdButton1").size(), 12);
    const QString first = find<QLineEdit>("txtName")->text();
    edit("txtSource", "House book");
    // Moving away from a changed record asks whether to save it. Cancel must leave the record, the
    // edit and the Changed mode as they were, and navigation stays off until the edit is settled.
    t.prompter.answerNext(Prompter::Cancel);
    window->move(NavigationButtons::Next);
    EXPECT_EQ(find<QLineEdit>("txtName")->text(), first);
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Changed);
    EXPECT_EQ(enabledNavigationButtons(window), 0);
    // Undo ends the edit, and the buttons come back according to the place of the record in the
    // set.
    window->undo();
    EXPECT_EQ(enabledNavigationButtons(window), 6) << "Next and Last on each of the three tabs";
}

// Another terminal (another connection to the kitchen) changes and deletes the recipe shown here.
TEST_F(RecipeWindowTest, ARecipeChangedOrDeletedElsewhereIsNeverOverwrittenUnseen) {
    const QString changedElsewhere =
        "This record was changed at another terminal or in another window since it "
        "was shown.\n\nShow the stored record, dropping your changes, or overwrite "
        "it with yours?";
    // The value the window still shows. It is compared again after the overwrite, when the whole
    // shown record has replaced the foreign change.
    const QVariant chapter = stored("Chapter");
    setStored("Chapter", "Changed Elsewhere");
    edit("txtSource", "Chef's notebook");
    // The question has three ways out, tried in turn: Cancel writes nothing and keeps the edit, No
    // overwrites the stored row, and Yes drops the edit and shows the stored row.
    t.prompter.answerNext(Prompter::Cancel);
    EXPECT_FALSE(window->save());
    EXPECT_EQ(t.prompter.messages().last().text, changedElsewhere);
    EXPECT_EQ(t.prompter.messages().last().yesCaption, "&Show Stored");
    EXPECT_NE(stored("Source"), "Chef's notebook") << "nothing was written";
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Changed) << "the edit stays on screen";

    // The same edit is still pending, so a second save meets the same conflict and asks again.
    t.prompter.answerNext(Prompter::No);
    EXPECT_TRUE(window->save());
    EXPECT_EQ(stored("Source"), "Chef's notebook");
    EXPECT_EQ(stored("Chapter"), chapter) << "overwritten with what the window shows";

    setStored("Source", "Escoffier");
    edit("txtSource", "Careme");
    // Yes is captioned "Show Stored". Nothing of the user's is written, so save() returns false
    // although the window ends in Browse with nothing left to save.
    t.prompter.answerNext(Prompter::Yes);
    EXPECT_FALSE(window->save());
    EXPECT_EQ(find<QLineEdit>("txtSource")->text(), "Escoffier") << "the stored record is shown";
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Browse);

    // The window's own writes of the row are no change from elsewhere.
    t.prompter.clear();
    // The description dialog writes the row behind the pending record. If the window did not take
    // note of that write, the next save would report a change from another terminal, and the
    // message list below would not be empty.
    viewAction(window, "D&escription")->trigger();
    auto* description = window->findChild<QDialog*>("frmDescription");
    ASSERT_TRUE(description);
    description->findChild<QPlainTextEdit*>("txtDescription")->setPlainText("Simmer six hours.");
    description->findChild<QPushButton*>("cmdOK")->click();
    edit("txtSource", "House recipe");
    EXPECT_TRUE(window->save());
    EXPECT_TRUE(t.prompter.texts().isEmpty()) << t.prompter.texts().join('|').toStdString();

    // Saved or deleted, a record deleted elsewhere is said to be gone, and nothing takes its place.
    const qint64 gone = *window->currentKey();
    // The key and the count are kept before the row goes, as the window will have moved on when
    // they are compared.
    const int count = window->recordCount();
    edit("txtSource", "Lost");
    Database::open(t.dir.kitchenPath())
        .prepare("DELETE FROM Recipe WHERE ID_Recipe = ?")
        .bindAll({gone})
        .execute();
    EXPECT_FALSE(window->save());
    EXPECT_TRUE(t.prompter.texts().last().startsWith("This record was deleted at another terminal"));
    // Undo clears the lost edit first, so that deleteCurrent meets only the missing row and not an
    // unsaved change.
    window->undo();
    window->deleteCurrent();
    EXPECT_EQ(t.prompter.texts().last(),
              "This record was already deleted at another terminal or in another window.");
    // The count falls by one although this window deleted nothing: the missing record leaves its
    // set.
    EXPECT_EQ(window->recordCount(), count - 1);
    EXPECT_NE(window->currentKey(), gone) << "a neighbour is shown";
}

TEST_F(RecipeWindowTest, DeletingTakesOnlyTheRecipeShownAndNeverTheLastOne) {
    window->findChild<QLineEdit*>("txtFtName")->setText("Soup");
    window->applyFilter();
    ASSERT_EQ(window->recordCount(), 1);
    const qint64 soup = *window->currentKey();
    // The row changes behind the window while the filter is on. The delete is then refused with
    // the filter message until findRecord has read the row again.
    setStored("Name", "Onion Soup Gratinee");
    window->deleteCurrent();
    EXPECT_EQ(t.prompter.texts().last(), "The record to be deleted is not in the current applied filter.\n"
                                         "Please clear the filter before deleting this record.");

    window->findRecord(soup);
    // Even with a Yes waiting, the delete must not go through. "Last" means the last record of the
    // filtered set, as the table still holds other recipes.
    t.prompter.answerNext(Prompter::Yes);
    window->deleteCurrent();
    EXPECT_EQ(t.prompter.messages().last().text, "Cannot delete the last record!");
    EXPECT_EQ(stored("Name"), "Onion Soup Gratinee") << "the only row of the filter stays";
}

} // namespace

namespace {

// Returns the entries of the first menu with this exact title, without separators. A disabled
// entry gets " (later)" added, so a single list comparison checks order, wording and state; a
// disabled "&Save" reads "&Save (later)". An unknown title gives an empty list.
QStringList menuTexts(QWidget* window, const QString& title) {
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        if (menu->title() != title)
            continue;
        QStringList texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text() + (action->isEnabled() ? "" : " (later)");
        return texts;
    }
    return {};
}

TEST_F(RecipeWindowTest, MenusHoldTheirEntriesInOrder) {
    EXPECT_EQ(
        menuTexts(window, "&Tools"),
        QStringList({"&Clear Filter", "&Combine Recipes...", "&Add Recipe to Menu...", "&Kitchen Check...",
                     "Food Cost &Variance...", "Kitchen &Tablets...", "&Data Utilities...", "&Options..."}));
    // Save is the one disabled entry here, because the window has just opened and nothing has been
    // changed.
    EXPECT_EQ(
        menuTexts(window, "&File"),
        QStringList({"&New", "&Save (later)", "Save &As New...", "I&mport Picture...", "Export &Picture...",
                     "Attach &File...", "&Delete Attached File", "&Export Attached File...",
                     "&Run Attached File", "Import Sa&les...", "&Print...", "E&xit"}));
    const QStringList view = menuTexts(window, "&View");
    EXPECT_FALSE(view.contains("&Recipe")) << "the menu leads to the other windows";
    // Compares from "&Details" to the end of the menu. The entries before it lead to other windows
    // and are checked only for the absence of the recipe window itself.
    EXPECT_EQ(view.mid(view.indexOf("&Details")),
              QStringList({"&Details", "D&escription", "&Ingredients", "&Prep List", "Recipe &List..."}));
}

} // namespace

namespace {

// topLevelItem gives null for a row that does not exist. The loop condition then stops at once,
// and the caller compares with an empty list instead of crashing.
QStringList costingRow(QWidget* window, int row) {
    QStringList cells;
    QTreeWidgetItem* item = window->findChild<QTreeWidget*>("lvFoodCost")->topLevelItem(row);
    for (int c = 0; item && c < item->columnCount(); ++c)
        cells << item->text(c);
    return cells;
}

TEST_F(RecipeWindowTest, TheCostingTabPricesTheBatchAndTheSellingPrice) {
    find<QTabWidget>("tbRecipe")->setCurrentIndex(3);
    auto* lines = find<QTreeWidget>("lvFoodCost");
    ASSERT_EQ(lines->topLevelItemCount(), 5);
    // Columns 1 to 9 read as a sentence: 5 pounds at $1.25 make $6.25.
    EXPECT_EQ(costingRow(window, 0).mid(1, 9),
              QStringList({"5", "pound", "Chicken bones", "", "@", "$1.25", "pound", "=", "$6.25"}));
    // Half a pound of carrots at $0.79, of which 80 % is used once peeled.
    EXPECT_EQ(costingRow(window, 2).mid(3, 7),
              QStringList({"Carrots", "rough cut", "@", "$0.79", "pound", "=", "$0.49"}));
    // Half a pound at $0.79 is $0.395. Divided by the usable 0.80, that is $0.49375, shown as
    // $0.49. The yield raises the cost, since more has to be bought than is used.
    EXPECT_EQ(costingRow(window, 2).last(), "80%");
    EXPECT_FALSE(lines->isColumnHidden(14)) << "the yield shows beside the price";
    EXPECT_EQ(find<QLabel>("lblSum")->text(), "$9.00");
    EXPECT_EQ(find<QLabel>("lblNetUnit")->text(), "Total cost per quart:");
    // The batch of $9.00 is divided by its yield of 4 quarts.
    EXPECT_EQ(find<QLabel>("lblNetSum")->text(), "$2.25");
    EXPECT_EQ(find<QLabel>("lblFoodCost")->text(), "") << "no selling price yet";

    auto* price = find<QLineEdit>("txtSalesPrice");
    price->setFocus();
    QTest::keyClicks(price, "10");
    // Return in the box is what makes the figures be worked out again; typing alone is not relied
    // on.
    QTest::keyClick(price, Qt::Key_Return);
    // The percentage is taken from the exact cost per quart, about $2.251, and not from the $2.25
    // shown, which would give 22.50%.
    EXPECT_EQ(find<QLabel>("lblFoodCost")->text(), "22.51%");
    auto* desired = find<QLineEdit>("txtTargetFoodCost");
    QTest::keyClicks(desired, "25");
    QTest::keyClick(desired, Qt::Key_Return);
    // The wanted food cost of 25% gives about $2.251 / 0.25 = $9.004, shown as $9.00. That it
    // equals the batch sum above is chance.
    EXPECT_EQ(find<QLabel>("lblSellPrice")->text(), "$9.00");
    ASSERT_TRUE(window->save());
    EXPECT_EQ(stored("SalesPrice"), 10.0);
    EXPECT_EQ(stored("TargetFoodCost"), 25.0);

    // A price of 0 would be a divisor in the food cost. The percentage is then left empty, as with
    // no price, and the lines stay listed.
    price->setText("0");
    QTest::keyClick(price, Qt::Key_Return);
    EXPECT_EQ(lines->topLevelItemCount(), 5) << "a selling price of 0 does not break the list";
    EXPECT_EQ(find<QLabel>("lblFoodCost")->text(), "");
    EXPECT_FALSE(t.prompter.texts().join('|').contains("problem loading"));
}

TEST_F(RecipeWindowTest, WithoutYieldTheCostingTabAsksForOne) {
    // Null here is a missing yield, written behind the window and brought in by the findRecord
    // that follows.
    setStored("YieldQuantity", QVariant());
    window->findRecord(*window->currentKey());
    find<QTabWidget>("tbRecipe")->setCurrentIndex(3);
    auto* caption = find<QLabel>("lblNetUnit");
    EXPECT_EQ(caption->text(), "A Yield must be specified in the Detail tab to complete foodcosting");
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    // A label that does not wrap needs at least the width of its whole text. A smaller minimum
    // shows that the text may break over lines.
    EXPECT_LT(caption->minimumSizeHint().width(), caption->fontMetrics().horizontalAdvance(caption->text()))
        << "the long warning wraps rather than widen the window";
    // The batch sum does not depend on the yield, so it is still shown; only the cost per unit has
    // nothing to be divided by.
    EXPECT_EQ(find<QLabel>("lblSum")->text(), "$9.00");
    EXPECT_EQ(find<QLabel>("lblNetSum")->text(), "");
}

// The bones lose their price: the line says so where its cost was, and the figures say they lack it.
TEST_F(RecipeWindowTest, TheCostingTabMarksALineWithoutATrueCost) {
    {
        // The inner block closes this connection before the window reads the row again.
        Database db = Database::open(t.dir.kitchenPath());
        db.exec("UPDATE Inventory SET Price = NULL WHERE Name = 'Chicken bones'");
    }
    window->findRecord(*window->currentKey());
    find<QTabWidget>("tbRecipe")->setCurrentIndex(3);
    // The quantity, unit and item stay, while the "@", the price and the "=" are blank and the
    // cost column gives the reason.
    EXPECT_EQ(costingRow(window, 0).mid(1, 9),
              QStringList({"5", "pound", "Chicken bones", "", "", "", "pound", "", "no price"}));
    auto* note = find<QLabel>("lblIncomplete");
    EXPECT_EQ(note->text(), "Cost incomplete: 1 line has no price");
    EXPECT_EQ(note->palette().color(QPalette::WindowText), QColor(192, 0, 0));

    // Leaves the Costing tab, because choosing a tab that is already shown changes nothing. Going
    // back to it later is then a real change of tab.
    find<QTabWidget>("tbRecipe")->setCurrentIndex(0);
    {
        Database db = Database::open(t.dir.kitchenPath());
        db.exec("UPDATE Inventory SET Price = 1.25 WHERE Name = 'Chicken bones'");
    }
    window->findRecord(*window->currentKey());
    find<QTabWidget>("tbRecipe")->setCurrentIndex(3);
    EXPECT_EQ(note->text(), "") << "a complete cost says nothing";
}

TEST_F(RecipeWindowTest, CostingDetailsAreWrittenIntoTheIngredients) {
    find<QTabWidget>("tbRecipe")->setCurrentIndex(3);
    // The button asks several questions in a row, and each takes the next queued answer, so the
    // number and order of these lines must match the questions.
    t.prompter.answerNext(Prompter::Yes); // with the costing details
    t.prompter.answerNext(Prompter::Yes); // over what is there
    t.prompter.answerNext(Prompter::Yes);
    find<QPushButton>("cmdWriteIngredient")->click();
    EXPECT_TRUE(
        stored("Ingredient").toString().startsWith("5 pound Chicken bones    @ $1.25 pound = $6.25\n"))
        << stored("Ingredient").toString();
    // The text goes straight to the stored row, so the window does not count it as an unsaved
    // change.
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Browse);

    auto* lines = find<QTreeWidget>("lvFoodCost");
    lines->setCurrentItem(lines->topLevelItem(0));
    t.prompter.answerNext(Prompter::Yes);
    find<QPushButton>("cmdDeleteIngredient")->click();
    EXPECT_EQ(t.prompter.messages().last().text, "Delete item: \nChicken bones ?");
    EXPECT_EQ(lines->topLevelItemCount(), 4);
    // The bones cost $6.25 of the $9.00, which leaves $2.75 for the other four lines.
    EXPECT_EQ(find<QLabel>("lblSum")->text(), "$2.75");
}

} // namespace

namespace {

TEST_F(RecipeWindowTest, TheDetailTabSaysWhatTheDishContains) {
    find<QTabWidget>("tbRecipe")->setCurrentIndex(2);
    EXPECT_EQ(find<QLabel>("lblAllergens")->text(), "Celery") << "the stock";
    // The bones carry no figures: what the stock holds is said, and that it is not all.
    auto* figures = find<QLabel>("lblNutrition");
    // The label holds an HTML table for the eye. The same figures are given as plain lines in the
    // accessible description, which is checked next.
    EXPECT_TRUE(figures->text().contains(">Per quart</th>")) << figures->text().toStdString();
    const QStringList read = figures->accessibleDescription().split('\n');
    ASSERT_EQ(read.size(), 3);
    EXPECT_TRUE(read[0].startsWith("Per quart: ")) << read[0].toStdString();
    EXPECT_TRUE(read[1].startsWith("Per 100 g: ")) << read[1].toStdString();
    EXPECT_TRUE(find<QLabel>("lblNutritionNote")->text().startsWith("Incomplete: 1 line cannot be counted"));
    window->move(NavigationButtons::Next);
    // The soup uses the stock as an ingredient, so celery reaches it through that recipe and is
    // listed with its own allergens.
    EXPECT_EQ(find<QLabel>("lblAllergens")->text(), "Cereals containing gluten, Milk, Celery")
        << "the soup, with the stock's celery";
    // A new recipe has no lines yet: nothing of the soup's stays on the tab.
    window->newRecord();
    // The tab is chosen again because a new record may bring another tab to the front.
    find<QTabWidget>("tbRecipe")->setCurrentIndex(2);
    EXPECT_EQ(find<QLabel>("lblAllergens")->text(), "");
    EXPECT_EQ(find<QLabel>("lblNutrition")->text(), "");
    EXPECT_EQ(find<QLabel>("lblNutritionNote")->text(), "");
}

// The point of sale knows a dish by its PLU alone: one recipe has it, and a copy has none.
TEST_F(RecipeWindowTest, APluNamesOneRecipe) {
    edit("txtPLU", "101"); // the soup's
    // Earlier messages are dropped, so that the whole list can be compared with the one refusal.
    t.prompter.clear();
    EXPECT_FALSE(window->save());
    EXPECT_EQ(t.prompter.texts(),
              QStringList({"The PLU 101 is already that of Cream of Chicken Soup: the point of "
                           "sale knows a dish by its PLU alone."}));
    // The refused record is still in edit, so a free number can be typed over the taken one and
    // saved.
    edit("txtPLU", "102");
    ASSERT_TRUE(window->save());
    EXPECT_EQ(stored("PLU"), "102");

    // The copy becomes the record shown, so the stored() call that follows reads the row of the
    // copy and not that of the original.
    window->saveAsNew();
    EXPECT_EQ(stored("PLU"), QVariant()) << "the copy is a dish the point of sale does not know yet";
    EXPECT_EQ(find<QLineEdit>("txtPLU")->text(), "");
}

TEST_F(RecipeWindowTest, TheQuantityConverterRewritesALineInAnotherUnit) {
    find<QTabWidget>("tbRecipe")->setCurrentIndex(3);
    auto* lines = find<QTreeWidget>("lvFoodCost");
    // With no line selected there is nothing to convert, and the action must say so instead of
    // opening the dialog.
    lines->setCurrentItem(nullptr);
    viewAction(window, "&Convert Ingredient")->trigger();
    EXPECT_EQ(t.prompter.texts().last(), "No current record.");

    lines->setCurrentItem(lines->topLevelItem(0));
    onNextModal("frmConvQuantity", [](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLabel*>("lblConv")->text(),
                  "Weight is the conversion factor for Chicken bones");
        auto* choices = dialog->findChild<QTreeWidget*>("lvConv2");
        EXPECT_EQ(choices->currentItem()->text(2), "pound") << "the line's own unit is chosen";
        const QList<QTreeWidgetItem*> kilogram = choices->findItems("kilogram", Qt::MatchExactly, 2);
        ASSERT_EQ(kilogram.size(), 1);
        // 5 pounds times about 0.4536 is 2.268 kilograms, shown as 2.27.
        EXPECT_EQ(kilogram.first()->text(1), "2.27");
        choices->setCurrentItem(kilogram.first());
        dialog->findChild<QPushButton*>("cmdAccept")->click();
    });
    viewAction(window, "&Convert Ingredient")->trigger();
    // The rewritten line keeps its item and its place in the list; only quantity and unit are new.
    EXPECT_EQ(costingRow(window, 0).mid(1, 3), QStringList({"2.27", "kilogram", "Chicken bones"}));
    EXPECT_EQ(lines->currentItem(), lines->topLevelItem(0)) << "the rewritten line stays selected";
}

} // namespace

namespace {

TEST_F(RecipeWindowTest, TheFinderAddsALineAfterTheSelectedOne) {
    find<QTabWidget>("tbRecipe")->setCurrentIndex(3);
    auto* lines = find<QTreeWidget>("lvFoodCost");
    // The last of the five lines. The finder proposes the sort number after that of the selected
    // line, hence 6.
    lines->setCurrentItem(lines->topLevelItem(4));
    onNextModal("frmFindInv", [](QWidget* finder) {
        EXPECT_EQ(finder->windowTitle(), "Add Ingredient - Pantrio");
        EXPECT_EQ(finder->findChild<QLineEdit*>("txtSort")->text(), "6") << "after the line sorted 5";
        auto* search = finder->findChild<QLineEdit*>("txtFind");
        // The apostrophe must be searched as plain text. A quote that broke the query would not
        // give a clean count of 0.
        search->setText("Chef's");
        QTest::keyClick(search, Qt::Key_Return);
        EXPECT_EQ(finder->findChild<QLineEdit*>("txtCount")->text(), "0 item(s) found");
        auto* unit = finder->findChild<QComboBox*>("cboConvUnit");
        search->setText("kosher");
        QTest::keyClick(search, Qt::Key_Return);
        EXPECT_EQ(unit->currentText(), "pound") << "the unit it is priced in, not the factor's first";
        search->setText("butter");
        QTest::keyClick(search, Qt::Key_Return);
        auto* found = finder->findChild<QTreeWidget*>("lvFound");
        ASSERT_EQ(found->topLevelItem(0)->text(0), "Butter, unsalted");
        EXPECT_EQ(finder->findChild<QLabel*>("lblName")->text(), "Butter, unsalted");
        // Starts from another unit, so that "pound" afterwards can only come from typing the alias
        // "lb".
        unit->setCurrentIndex(unit->findText("cup"));
        QTest::keyClicks(unit, "lb");
        EXPECT_EQ(unit->currentText(), "pound") << "an alias typed picks its unit";
        unit->setCurrentIndex(unit->findText("tablespoon"));
        finder->findChild<QLineEdit*>("txtQuantity")->setText("2");
        finder->findChild<QPushButton*>("cmdAccept")->click();
    });
    find<QPushButton>("cmdAddIngredient")->click();
    ASSERT_EQ(lines->topLevelItemCount(), 6);
    EXPECT_EQ(costingRow(window, 5).mid(1, 3), QStringList({"2", "tablespoon", "Butter, unsalted"}));
    EXPECT_EQ(lines->currentItem(), lines->topLevelItem(5)) << "the new line is selected";

    // The next line of the same item starts on the unit this recipe last used for it.
    lines->setCurrentItem(lines->topLevelItem(0));
    // Filled inside the handler and checked after the click. This works because the click returns
    // only once the dialog has closed.
    QString proposed;
    onNextModal("frmFindInv", [&](QWidget* finder) {
        auto* search = finder->findChild<QLineEdit*>("txtFind");
        search->setText("butter");
        QTest::keyClick(search, Qt::Key_Return);
        proposed = finder->findChild<QComboBox*>("cboConvUnit")->currentText();
        // Closing without Accept adds no line; this visit only looks at the unit proposed.
        finder->close();
    });
    find<QPushButton>("cmdAddIngredient")->click();
    EXPECT_EQ(proposed, "tablespoon");
}

TEST_F(RecipeWindowTest, TheFinderChangesTheSelectedLine) {
    find<QTabWidget>("tbRecipe")->setCurrentIndex(3);
    auto* lines = find<QTreeWidget>("lvFoodCost");
    lines->setCurrentItem(lines->topLevelItem(0));
    onNextModal("frmFindInv", [](QWidget* finder) {
        EXPECT_EQ(finder->windowTitle(), "Change Ingredient - Pantrio");
        EXPECT_EQ(finder->findChild<QLineEdit*>("txtFind")->text(), "Chicken bones");
        EXPECT_EQ(finder->findChild<QComboBox*>("cboConvUnit")->currentText(), "pound");
        auto* quantity = finder->findChild<QLineEdit*>("txtQuantity");
        EXPECT_EQ(quantity->text(), "5");
        quantity->setText("6");
        finder->findChild<QPushButton*>("cmdAccept")->click();
    });
    // Return on a selected line opens the finder to change it, filled with that line, whereas the
    // Add button opens it for a new one.
    QTest::keyClick(lines, Qt::Key_Return);
    EXPECT_EQ(costingRow(window, 0).mid(1, 3), QStringList({"6", "pound", "Chicken bones"}));
    // One pound more at $1.25 raises the batch from $9.00 to $10.25.
    EXPECT_EQ(find<QLabel>("lblSum")->text(), "$10.25");
}

} // namespace

namespace {

// The tool bar and View > Inventory lead from the Costing tab to the selected line's item, and the
// Recipe window stays where it is whatever the window option; from another tab it gives way.
TEST_F(RecipeWindowTest, TheWayToTheInventoryFromTheCostingTabLeadsToTheLinesItem) {
    OptionsRecord(t.dir.optionsPath()).setWindowOption(WindowOption::Close); // read as windows open
    // The option is set in the running state as well as in the file, so that both agree on closing
    // the old window.
    t.dir.state.windowOption = WindowOption::Close;
    find<QTabWidget>("tbRecipe")->setCurrentIndex(3);
    auto* lines = find<QTreeWidget>("lvFoodCost");
    lines->setCurrentItem(lines->topLevelItem(1));
    // Column 3 of a costing line holds the name of the item, which the inventory must then show.
    const QString item = lines->topLevelItem(1)->text(3);
    QAction* toInventory = nullptr;
    for (QAction* a : window->findChildren<QAction*>())
        if (a->text() == "&Inventory")
            toInventory = a;
    ASSERT_TRUE(toInventory);
    toInventory->trigger();
    auto* inventory = qobject_cast<RecordWindow*>(t.windows.find(WindowKind::Inventory));
    ASSERT_TRUE(inventory);
    EXPECT_EQ(inventory->findChild<QLineEdit*>("txtName")->text(), item);
    EXPECT_EQ(inventory->findChild<QTabWidget*>()->currentIndex(), 1) << "its Inventory tab";
    EXPECT_TRUE(window->isVisible()) << "the window option is not applied from the Costing tab";

    find<QTabWidget>("tbRecipe")->setCurrentIndex(1);
    toInventory->trigger();
    // The window may be closed or deleted only when pending events run.
    QCoreApplication::processEvents();
    // Hidden and destroyed both count as giving way. The pointer is tested first, because a
    // destroyed window has set it to null.
    EXPECT_TRUE(!window || !window->isVisible()) << "from another tab the window gives way";
}

// Fails the test, and closes it, when a modal window shows while `action` runs.
void expectNoModal(const std::function<void()>& action) {
    // A modal dialog runs an event loop of its own, so the timer still fires while the action is
    // held inside it. The check then closes the dialog, which lets the action return and the test
    // end as failed instead of hanging. An action that opens no dialog may finish without a single
    // tick.
    QTimer guard;
    guard.setInterval(50);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "unexpected " << modal->objectName().toStdString();
            modal->close();
        }
    });
    guard.start();
    action();
    guard.stop();
}

// The menus' keys mean the same in a text box: Ctrl+Z undoes the record, not the typing.
TEST_F(RecipeWindowTest, CtrlZInATextBoxUndoesTheRecord) {
    auto* name = find<QLineEdit>("txtName");
    // This local hides the fixture's method of the same name; it keeps the name shown before the
    // edit.
    const QString stored = name->text();
    edit("txtName", "Fond brun");
    ASSERT_EQ(window->mode(), RecordWindow::Mode::Changed);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // A focused line edit has an undo of its own on Ctrl+Z. The test puts the focus there on
    // purpose, to see that the key reaches the record instead.
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Browse);
    EXPECT_EQ(name->text(), stored);
}

TEST_F(RecipeWindowTest, TheCostingTabSavesANewRecipeBeforeItsTip) {
    // Tip 18 is freed only after SetUp has opened the window with the tips hidden, so the opening
    // cannot use it up.
    TipBook(t.dir.kitchenPath()).setHidden(18, false);
    auto* tabs = find<QTabWidget>("tbRecipe");
    window->newRecord();
    // A new recipe without a name cannot be saved, so the Costing tab is refused with a message.
    // Had the tip come first, it would show as an unexpected modal.
    expectNoModal([&] { tabs->setCurrentIndex(3); });
    EXPECT_EQ(t.prompter.texts(), QStringList{"Please enter the name of the recipe."});
    EXPECT_TRUE(TipBook(t.dir.kitchenPath()).tipToShow(18)) << "the tip is not spent on a refused save";

    edit("txtName", "Sauce Soubise");
    bool tipShown = false;
    // The tip is modal, so the handler sees the window exactly as it is at that moment. A key
    // present by then proves that the save came before the tip.
    onNextModal("frmTip", [&](QWidget* tip) {
        tipShown = true;
        EXPECT_TRUE(window->currentKey()) << "saved before the tip";
        tip->close();
    });
    // Choosing the tab already shown would do nothing, so the tip also relies on the refused
    // attempt having left another tab in front.
    tabs->setCurrentIndex(3);
    EXPECT_TRUE(tipShown);
}

TEST_F(RecipeWindowTest, NewFromTheTabsOfTheWholeSetAsksNothing) {
    auto* tabs = find<QTabWidget>("tbRecipe");
    // These are the Sort/Filter, Print and Options tabs. A new record started from one of them
    // leads to the Recipe tab at index 1.
    for (int tab : {4, 5, 6}) {
        tabs->setCurrentIndex(tab);
        window->newRecord();
        EXPECT_EQ(tabs->currentIndex(), 1) << tab;
        // The messages are not cleared between rounds, so one prompt in an early round would fail
        // the later ones too.
        EXPECT_EQ(t.prompter.texts(), QStringList()) << tab;
        window->undo();
    }
}

TEST_F(RecipeWindowTest, TheFinderLeadsToTheItemInTheInventoryUnderTheLock) {
    find<QTabWidget>("tbRecipe")->setCurrentIndex(3);
    auto* lines = find<QTreeWidget>("lvFoodCost");
    lines->setCurrentItem(lines->topLevelItem(0));
    // Noted while the Inventory window is open and compared at the end, when the lock has been
    // released again.
    QString lockWhileThere;
    // Driven for one errand, the Inventory window skips the tip of its first activation but not
    // the tip of the tab it shows.
    TipBook(t.dir.kitchenPath()).setHidden(29, false);
    TipBook(t.dir.kitchenPath()).setHidden(30, false);
    // Three modal dialogs are nested: the finder opens the inventory, which shows a tip. The inner
    // handlers are registered inside the outer one, before the click that needs them.
    onNextModal("frmFindInv", [&](QWidget* finder) {
        onNextModal("frmTip", [](QWidget* tip) { tip->close(); });
        onNextModal("frmInventory", [&](QWidget* inventory) {
            EXPECT_EQ(inventory->findChild<QLineEdit*>("txtName")->text(), "Chicken bones");
            lockWhileThere = t.dir.state.returnLock;
            inventory->close();
        });
        finder->findChild<QPushButton*>("cmdInventoryForm")->click();
        EXPECT_EQ(finder->findChild<QLabel*>("lblName")->text(), "Chicken bones") << "the same item after";
        finder->findChild<QPushButton*>("cmdCancel")->click();
    });
    QTest::keyClick(lines, Qt::Key_Return);
    // Showing a tip uses it up, so tip 30 is no longer due, while tip 29 was skipped and still is.
    // Both are read from a new TipBook.
    EXPECT_FALSE(TipBook(t.dir.kitchenPath()).tipToShow(30)) << "the Inventory tab's tip was shown";
    EXPECT_TRUE(TipBook(t.dir.kitchenPath()).tipToShow(29));
    EXPECT_EQ(lockWhileThere, "Disable");
    EXPECT_EQ(t.dir.state.returnLock, "Enable");
    EXPECT_EQ(lines->currentItem(), lines->topLevelItem(0)) << "cancel reselects the line";
}

} // namespace

namespace {

// A kitchen that may not be written opens to read, shows its costs as the prices stand, and refuses
// a save by saying so.
TEST(RecipeWindowReadOnly, ReadsAndRefusesToSaveWithTheReason) {
    TestContext t;
    TipBook(t.dir.kitchenPath()).setAllHidden(true);
    {
        Database kitchen = Database::open(t.dir.kitchenPath());
        // A stale kitchen is the hard case: opening it calls for a recalculation that cannot be
        // written back, yet the costs must still be listed.
        ASSERT_TRUE(RecipePricedItems::isStale(kitchen)) << "a new kitchen waits for its first recalculation";
    }
    registerProgramWindows(t.context);
    // Made read-only only after the tips were hidden, since that is itself a write to the kitchen.
    const ReadOnlyFiles readOnly(t.dir.path(), t.dir.kitchenPath());
    // Where permissions do not stop writing, as for a superuser, the test would prove nothing, so
    // it is skipped and not failed.
    if (!readOnly.effective())
        GTEST_SKIP() << "files cannot be made read-only here";

    QPointer<RecipeWindow> window = static_cast<RecipeWindow*>(t.windows.open(WindowKind::Recipe));
    ASSERT_TRUE(window);
    window->findChild<QTabWidget*>("tbRecipe")->setCurrentIndex(3);
    EXPECT_GT(window->findChild<QTreeWidget*>("lvFoodCost")->topLevelItemCount(), 0);
    // Opening and reading must pass without a message; only the attempt to save may complain.
    EXPECT_TRUE(t.prompter.texts().isEmpty()) << t.prompter.texts().join('\n').toStdString();

    window->findChild<QTabWidget*>("tbRecipe")->setCurrentIndex(1);
    auto* name = window->findChild<QLineEdit*>("txtName");
    name->selectAll();
    // Typed as the fixture's edit() does it, which a plain TEST cannot use, so that the window
    // counts it as a user's change.
    QTest::keyClicks(name, "Fond blanc");
    EXPECT_FALSE(window->save());
    EXPECT_EQ(t.prompter.texts(),
              QStringList{"The kitchen database " + t.dir.kitchenPath() + " is read-only."});
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Changed) << "what was typed is still there";
    // Deleted by hand, because no TearDown runs here and the context must outlive the window.
    delete window.data();
}

} // namespace

namespace {

// Returns the first column of the first row, or -1 when there is no row, so a failed lookup is not
// mistaken for a count of 0. The SQL must have one placeholder for the key. It also serves to
// fetch an ID.
qint64 countOf(TestContext& t, const QString& sql, qint64 key) {
    Database db = Database::open(t.dir.kitchenPath());
    Statement rows = db.prepare(sql);
    rows.bind(1, key);
    return rows.step() ? rows.integer(0) : -1;
}

TEST_F(RecipeWindowTest, MultiplySaveAsNewAndCombineTakeTheLinesAlong) {
    const qint64 stock = *window->currentKey();
    setStored("YieldQuantity", 4);
    window->findRecord(stock);
    find<QTabWidget>("tbRecipe")->setCurrentIndex(3);
    // A factor of 0 is refused and the dialog stays open, so the same handler can correct it to
    // 1.5 and accept again.
    onNextModal("frmMultiply", [this](QWidget* dialog) {
        auto* factor = dialog->findChild<QLineEdit*>("txtMultiply");
        factor->setText("0");
        dialog->findChild<QPushButton*>("cmdAccept")->click();
        EXPECT_EQ(t.prompter.texts().last(), "The multiply number must be greater than 0");
        factor->setText("1.5");
        dialog->findChild<QPushButton*>("cmdAccept")->click();
    });
    find<QPushButton>("cmdMultiply")->click();
    // The yield of 4 times 1.5 is 6. Yield and lines grow together, which keeps the cost per unit
    // the same.
    EXPECT_EQ(stored("YieldQuantity"), 6.0);
    EXPECT_EQ(find<QLineEdit>("txtYieldQuantity")->text(), "6") << "the window shows the new yield";
    EXPECT_EQ(costingRow(window, 0).value(1), "7.5") << "5 pounds by 1.5";
    EXPECT_TRUE(OptionsRecord(t.dir.optionsPath()).foodCostsStale()) << "printed costs are due again";

    window->saveAsNew();
    // The window has moved to the copy, so the current key is now the new one.
    const qint64 copy = *window->currentKey();
    ASSERT_NE(copy, stock);
    const QString lines = "SELECT count(*) FROM FoodCost WHERE Recipe_ID = ?";
    EXPECT_EQ(countOf(t, lines, copy), countOf(t, lines, stock)) << "the copy takes the costed lines";

    // The recipe is looked up by name, but countOf binds a key regardless. "? IS NOT NULL" takes
    // that value and is true for 0, so it does not narrow the result.
    const qint64 roast =
        countOf(t, "SELECT ID_Recipe FROM Recipe WHERE Name = 'Roast Chicken Breast' AND ? IS NOT NULL", 0);
    const qint64 before = countOf(t, lines, copy);
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == "&Combine Recipes...")
            action->trigger();
    // The picker is not modal, so it is found as a child of the window after the action has
    // returned.
    QWidget* picker = window->findChild<QWidget*>("frmCombineRecipe");
    ASSERT_TRUE(picker);
    auto* text = picker->findChild<QLineEdit*>("txtFind");
    text->setText("Roast");
    QTest::keyClick(text, Qt::Key_Return);
    auto* rows = picker->findChild<QTreeView*>("lvRecipe");
    // The search for "Roast" leaves the wanted recipe in the first row, and Return on that row
    // appends it.
    rows->setCurrentIndex(rows->model()->index(0, 0));
    QTest::keyClick(rows, Qt::Key_Return);
    EXPECT_TRUE(t.prompter.texts().contains("Food cost information successfully appended"));
    // Combining adds the lines of the roast to those of the copy and replaces none.
    EXPECT_EQ(countOf(t, lines, copy), before + countOf(t, lines, roast));
    EXPECT_EQ(
        countOf(t, "SELECT count(*) FROM Prep WHERE Recipe_ID = ? AND Prep = 'Roast Chicken Breast'", copy),
        1)
        << "the prep heading";
}

} // namespace

namespace {

TEST_F(RecipeWindowTest, ThePrepListAddsChangesAndDeletesTheRecipesItems) {
    // Joins columns 1 to 5 with bars, so the place of a text shows in which column it stands:
    // "|Boil brine|||2" is an item in the second column with sort number 2.
    const auto rows = [&](QTreeWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 1; c <= 5; ++c)
                cells << list->topLevelItem(i)->text(c);
            texts << cells.join("|");
        }
        return texts;
    };
    window->newRecord();
    edit("txtName", "Pickled Shallots");
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == "&Prep List")
            action->trigger();
    // A prep item belongs to a stored recipe, so the recipe must have its row before the list can
    // open.
    ASSERT_EQ(window->mode(), RecordWindow::Mode::Browse) << "the new recipe is saved first";
    QWidget* prep = window->findChild<QWidget*>("frmPrep");
    ASSERT_TRUE(prep);
    EXPECT_EQ(prep->windowTitle(), "Prep List - Pickled Shallots");
    auto* list = prep->findChild<ReportList*>("lvPrep");
    EXPECT_EQ(list->notice(), "No Prep items") << "one text across the row, not split over its columns";

    // Enter on the placeholder adds, proposing column 1 and sort 1.
    list->setCurrentItem(list->topLevelItem(0));
    onNextModal("frmAddPrep", [](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Add Prep Item - Pantrio");
        EXPECT_EQ(dialog->findChild<QComboBox*>("cboColumn")->currentText(), "1");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtSort")->text(), "1");
        dialog->findChild<QLineEdit*>("txtPrep")->setText("Slice shallots");
        dialog->findChild<QComboBox*>("cboCategory")->setCurrentText("");
        dialog->findChild<QPushButton*>("cmdAccept")->click();
    });
    QTest::keyClick(list, Qt::Key_Return);
    // Down past the last item adds the next, one further down.
    onNextModal("frmAddPrep", [](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtSort")->text(), "2");
        dialog->findChild<QLineEdit*>("txtPrep")->setText("Boil brine");
        dialog->findChild<QComboBox*>("cboColumn")->setCurrentIndex(1);
        dialog->findChild<QPushButton*>("cmdAccept")->click();
    });
    // The item just added is the current and last one, so Down has nowhere to go and opens the add
    // dialog instead.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(rows(list), QStringList({"Slice shallots||||1", "|Boil brine|||2"}));

    // Clearing the sort number stores none; the item stays with its recipe.
    onNextModal("frmAddPrep", [](QWidget* dialog) {
        // No line is selected here: the item added last is still current, and Return opens it for
        // change.
        EXPECT_EQ(dialog->windowTitle(), "Change Prep Item - Pantrio");
        dialog->findChild<QLineEdit*>("txtSort")->clear();
        dialog->findChild<QPushButton*>("cmdAccept")->click();
    });
    QTest::keyClick(list, Qt::Key_Return);
    // Without a sort number the brine moves ahead of the item with number 1.
    EXPECT_EQ(rows(list), QStringList({"|Boil brine|||", "Slice shallots||||1"}));

    t.prompter.answerNext(Prompter::Yes);
    list->setCurrentItem(list->topLevelItem(0));
    for (QAction* action : prep->findChildren<QAction*>())
        if (action->text() == "&Delete Item")
            action->trigger();
    EXPECT_EQ(t.prompter.texts().last(), "Delete prep item 'Boil brine' ?");
    EXPECT_EQ(rows(list), QStringList({"Slice shallots||||1"}));

    // The list follows the Recipe window.
    window->move(0);
    // The list stays open while the window moves, so its title has to change with the recipe.
    EXPECT_NE(prep->windowTitle(), "Prep List - Pickled Shallots");
}

} // namespace

namespace {

TEST_F(RecipeWindowTest, SalesArePreviewedWithTheirColumnsChosenAndWrittenOnlyOnApply) {
    QTemporaryDir outside;
    // The first row names its dish by the PLU of the soup. The second gives "Pie", which is
    // neither a recipe name nor a PLU, so one good row and one bad row are previewed together.
    t.dialogs.answerOpen(writeScratchFile(outside.filePath("pos.csv"), "Day,Item,Sold\n"
                                                                       "12/7/2026,101,20\n"
                                                                       "12/7/2026,Pie,3\n"));
    onNextModal("frmImportSales", [](QWidget* dialog) {
        auto* rows = dialog->findChild<ReportList*>("lvPreview");
        // "Day", "Item" and "Sold" are not taken as role names, so nothing is previewed and Apply
        // stays off until the columns are chosen by hand.
        EXPECT_EQ(rows->notice(), "Choose the column that holds the date") << "no heading names a role";
        auto* apply = dialog->findChild<QPushButton*>("cmdApply");
        EXPECT_FALSE(apply->isEnabled());
        // Picks a column by its heading in the file, not by position, so the test does not depend
        // on other entries in the list.
        const auto choose = [dialog](const char* list, const char* heading) {
            auto* column = dialog->findChild<QComboBox*>(list);
            column->setCurrentIndex(column->findText(heading));
        };
        choose("cboDate", "Day");
        choose("cboDish", "Item");
        choose("cboQuantity", "Sold");
        ASSERT_EQ(rows->topLevelItemCount(), 2);
        EXPECT_EQ(rows->topLevelItem(0)->text(2), "Cream of Chicken Soup") << "by its PLU";
        EXPECT_EQ(rows->topLevelItem(0)->text(3), "20");
        EXPECT_EQ(rows->topLevelItem(1)->text(5),
                  "cannot be used: no recipe is named or has the PLU \"Pie\"");
        // A bad row does not block the rest: it is shown with its reason, and Apply writes the one
        // that can be used.
        EXPECT_EQ(dialog->findChild<QLabel*>("lblSummary")->text(), "1 of 2 rows can be used.");
        apply->click();
    });
    triggerAction(window, "Import Sa&les...");
    EXPECT_EQ(t.prompter.texts().last(),
              "1 sales were written, each day replacing what was kept of its dishes.");
    Database db = Database::open(t.dir.kitchenPath());
    // The file has 12/7/2026, read month first, so the sale is looked up under 2026-12-07.
    Statement sold = db.prepare("SELECT Quantity FROM Sale WHERE SaleDate = '2026-12-07'");
    ASSERT_TRUE(sold.step());
    EXPECT_EQ(sold.real(0), 20);
}

} // namespace
