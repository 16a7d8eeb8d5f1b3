/*
 * Drives the Conversion window as a user would, through object names, clicks and keys, and checks
 * the lists, labels and prompter messages that result. The fixture opens a fresh window on a test
 * kitchen for each test, and its helpers find children, pick rows and fill in dialogs. A dialog's
 * answer or a prompter's button is queued before the click that needs it, because the click
 * returns after the modal run is over. Some tests read or write the kitchen database directly, to
 * prepare data or to see what was really stored. The closing tests put a counting window in the
 * Inventory window's place to see how often, and in what order, others are told of changed
 * conversions.
 */
#include "windows/conversion/ConversionWindow.h"
#include "app/ConversionsListener.h"
#include "costing/ConversionCatalog.h"
#include "costing/UnitAliases.h"
#include "shell/ProgramStart.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"
#include "support/ModalHandler.h"
#include "support/TestProgramDir.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// Stands in for the windows that show factors and units (the Inventory window).
class ListeningWindow : public QWidget, public ConversionsListener {
public:
    void conversionsChanged() override { ++refreshes; }
    // Counts the calls, so a test can tell one refresh from two and can check inside a callback
    // what has happened so far.
    int refreshes = 0;
};

// Holds the context, the window under test and the helpers. `window` is replaced by reopen and
// turns null when the window is destroyed, so helpers that go through it need an open window.
class ConversionWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The kinds have to be registered before one can be opened. A test may later register its
        // own maker for a kind, as the closing tests do for Inventory.
        registerProgramWindows(t.context);
        window = static_cast<ConversionWindow*>(t.windows.open(WindowKind::Conversion));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests need not check
        // `window` again.
        ASSERT_TRUE(window);
    }
    void TearDown() override {
        // Closes stray dialogs and counting windows as well as the Conversion window, while the
        // context they refer to still exists.
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QApplication::processEvents();
    }

    void reopen() {
        window->close();
        // The old window must be gone before the next open, so that a new one is built and reads
        // its lists from the database again. No event loop runs here to do the deferred delete by
        // itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = static_cast<ConversionWindow*>(t.windows.open(WindowKind::Conversion));
    }

    // ASSERT_TRUE cannot be used in a function that returns a value, so a missing child is
    // reported and null is returned. The name in the message tells which child it was.
    template <class T> T* find(const QString& name) {
        T* child = window->findChild<T*>(name);
        EXPECT_TRUE(child) << name;
        return child;
    }
    QTabWidget* tabs() { return find<QTabWidget>("SSTab1"); }
    void click(const QString& button) { find<QPushButton>(button)->click(); }
    // Reads the top-level rows from top to bottom, so comparing the result with a list checks
    // order as well as content.
    QStringList column(const QString& list, int column) {
        QStringList texts;
        auto* tree = find<QTreeWidget>(list);
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            texts << tree->topLevelItem(i)->text(column);
        return texts;
    }
    // Looks in the first column for the exact text and makes the first match current, which is
    // what lets the window fill the lists that depend on it. For lvConversion that column is the
    // multiple, not the unit.
    void choose(const QString& list, const QString& text) {
        auto* tree = find<QTreeWidget>(list);
        const auto items = tree->findItems(text, Qt::MatchExactly, 0);
        ASSERT_FALSE(items.isEmpty()) << text;
        tree->setCurrentItem(items.first());
    }
    void chooseUnit(const QString& list, const QString& unit) {
        auto* units = find<QListWidget>(list);
        const auto items = units->findItems(unit, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << unit;
        units->setCurrentItem(items.first());
    }
    QString resultText() {
        return find<QLabel>("lblConv")->text() + " | " + find<QLabel>("lblMiddle")->text() + " | " +
               find<QLabel>("lblConv2")->text();
    }
    // Answers the next factor or value dialog with the given texts and Accept.
    void answerDialog(const QString& dialog, const QStringList& fieldNames, const QStringList& texts,
                      QString* title = nullptr) {
        // Captures by copy, because the callback runs after this method has returned. `title` is
        // copied as a pointer, so the caller's string must live until the dialog has been
        // answered.
        onNextModal(dialog, [=](QWidget* w) {
            if (title)
                *title = w->windowTitle();
            // Texts go to the fields by position, so both lists must have the same length.
            for (int i = 0; i < fieldNames.size(); ++i)
                w->findChild<QLineEdit*>(fieldNames[i])->setText(texts[i]);
            w->findChild<QPushButton*>("cmdAccept")->click();
            // Refused input leaves the dialog open after Accept. Cancel then ends it, since
            // otherwise the modal run, and the click waiting on it, would not come back.
            if (w->isVisible())
                w->findChild<QPushButton*>("cmdCancel")->click();
        });
    }
    // A unit that an inventory item uses, with its factor.
    QPair<QString, QString> unitInUse() {
        Database db = Database::open(t.dir.kitchenPath());
        // Starts from Inventory and joins outwards, so the row found is one that an item really
        // refers to. Any such row will do, hence the limit of one.
        Statement row =
            db.prepare("SELECT f.Name, u.Unit FROM Inventory i "
                       "JOIN Conversion u ON u.ID_Conversion = i.Conversion_ID "
                       "JOIN ConversionItem f ON f.ID_ConversionItem = u.ConversionItem_ID LIMIT 1");
        EXPECT_TRUE(row.step());
        return {row.text(0), row.text(1)};
    }

    TestContext t;
    QPointer<ConversionWindow> window;
};

TEST_F(ConversionWindowTest, OpensOnFoodConversionWithEveryFactorByName) {
    EXPECT_EQ(window->windowTitle(), "Conversion - Pantrio");
    EXPECT_EQ(tabs()->tabText(0), "Food Conversion");
    EXPECT_EQ(tabs()->tabText(1), "Unit Conversion");
    EXPECT_EQ(tabs()->tabText(2), "Conversion Factors");
    EXPECT_EQ(tabs()->currentIndex(), 0);
    QStringList names = column("lvFoodConversion", 0);
    EXPECT_FALSE(names.isEmpty());
    // The expected order is built here by comparing without regard to case. A plain sort would put
    // a lower-case name after all the upper-case ones.
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(column("lvConversionItem", 0), names);
    EXPECT_FALSE(tabs()->widget(1)->isEnabled()) << "only the showing tab takes input";
    EXPECT_EQ(window->findChild<QMenu*>("mnuHelp")->actions().first()->text(), "&Table of Contents");

    // The Ctrl+3 shortcut reaches the window when it is active, so the test waits for that first.
    // The key counts tabs from one and the index from zero, hence 2 below.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(tabs()->currentIndex(), 2);
    EXPECT_TRUE(tabs()->widget(2)->isEnabled());
    EXPECT_FALSE(tabs()->widget(0)->isEnabled());
}

// An open window keeps the kitchen it opened on when the data directory is changed meanwhile.
TEST_F(ConversionWindowTest, KeepsItsKitchenWhenTheDataDirectoryChanges) {
    const QStringList factors = column("lvFoodConversion", 0);
    // Only the program's state changes, and the new path leads nowhere. Choosing a factor makes
    // the window read its units, which must still come from the kitchen it opened on, and a
    // message would show that it tried the other.
    t.dir.state.kitchenPath = t.dir.path() + "Elsewhere/Pantrio.mdb";
    choose("lvFoodConversion", factors.first());
    EXPECT_GT(find<QListWidget>("lstConv1")->count(), 0);
    EXPECT_TRUE(t.prompter.texts().isEmpty()) << t.prompter.texts().join('|').toStdString();
}

TEST_F(ConversionWindowTest, FoodConversionConvertsBetweenUnitsOfTheFactor) {
    {
        // Names with apostrophes and accents list and convert like any other.
        Database db = Database::open(t.dir.kitchenPath());
        // The catalog writes straight to the kitchen file. The inner scope closes this connection
        // before the window is opened again.
        ConversionCatalog catalog(db);
        const qint64 creme = catalog.addFactor(u"Chef's crème fraîche"_qs);
        // A multiple says how many of the unit make up the same amount: 1 quart equals 4 cups
        // here, and the third unit also has 4.
        catalog.addUnit(creme, 1, "quart");
        catalog.addUnit(creme, 4, "cup");
        catalog.addUnit(creme, 4, u"tasse d'été"_qs);
    }
    reopen(); // so the new factor is listed
    choose("lvFoodConversion", u"Chef's crème fraîche"_qs);
    EXPECT_EQ(find<QListWidget>("lstConv1")->count(), 3);

    // No unit is chosen yet, so this comes to the check for missing units.
    click("cmdConvert");
    EXPECT_EQ(t.prompter.texts().last(), "Both conversion units must be chosen.");
    EXPECT_EQ(t.prompter.messages().last().title, "") << "the food-conversion warnings have no title";

    // The value is multiplied by the target's multiple and divided by the source's: 2.5 * 4 / 1 =
    // 10, shown with three decimals.
    find<QLineEdit>("txtConv1")->setText("2.5");
    chooseUnit("lstConv1", "quart");
    chooseUnit("lstConv2", "cup");
    click("cmdConvert");
    EXPECT_EQ(resultText(), "2.5 quart | is equivalent to | 10.000 cup");

    chooseUnit("lstConv1", "cup");
    chooseUnit("lstConv2", u"tasse d'été"_qs);
    click("cmdConvert");
    EXPECT_EQ(resultText(), u"2.5 cup | is equivalent to | 2.500 tasse d'été"_qs) << "equal multiples";

    // setText does not move the focus, so the check made on leaving the box does not run and
    // Convert's own check has to catch the word.
    find<QLineEdit>("txtConv1")->setText("two");
    click("cmdConvert");
    EXPECT_EQ(t.prompter.texts().last(), "Please input a number in the Original Value box");
}

TEST_F(ConversionWindowTest, ANumberBoxIsLeftOnlyWithANumber) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const struct {
        int tab;
        const char* box;
        const char* message;
    } boxes[] = {{0, "txtConv1", "The value must be a valid number"},
                 {1, "txtConv3", "The conversion number must be a valid number"}};
    for (const auto& b : boxes) {
        // The tab must be showing first, because the others are disabled and their boxes could not
        // take the focus.
        tabs()->setCurrentIndex(b.tab);
        auto* box = find<QLineEdit>(b.box);
        box->setFocus();
        box->setText("a cup");
        // Moving the focus to a button of the same tab is what sets off the check.
        tabs()->widget(b.tab)->findChild<QPushButton*>()->setFocus(Qt::TabFocusReason);
        // The focus may come back through the event loop rather than at once, so the test waits
        // for it instead of looking straight away.
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); })) << b.box;
        EXPECT_EQ(t.prompter.texts().last(), b.message);
        EXPECT_EQ(t.prompter.messages().last().icon, Prompter::Icon::Information) << "as on saving";

        box->setText("2.5");
        tabs()->widget(b.tab)->findChild<QPushButton*>()->setFocus(Qt::TabFocusReason);
        // Nothing can be waited for when the focus is meant to stay away, so a short pause gives a
        // wrongly returned focus time to show.
        QTest::qWait(20);
        EXPECT_FALSE(box->hasFocus()) << "a number may leave";
    }
}

TEST_F(ConversionWindowTest, UnitConverterUsesTheKitchenFactors) {
    tabs()->setCurrentIndex(1);
    // The radio buttons of a group share one object name, so they are fetched together and told
    // apart by their index.
    auto options = [this](const QString& name) { return window->findChildren<QRadioButton*>(name); };
    auto* value = find<QLineEdit>("txtConv3");
    auto* result = find<QLineEdit>("txtConv4");
    EXPECT_TRUE(options("Option1")[0]->isChecked() && options("Option4")[0]->isChecked())
        << "Teaspoon both sides";
    EXPECT_TRUE(find<QWidget>("Frame2")->isVisible());
    EXPECT_FALSE(find<QWidget>("Frame3")->isVisible());

    // A row names the group and index of the original unit, those of the target, the typed value
    // and the expected text. Temperatures go by formula: (212 - 32) * 5 / 9 = 100, and back 100 *
    // 9 / 5 + 32 = 212. The liter's 202 teaspoons is the figure that the kitchen's factors give.
    // The last row shows that a negative value passes and that equal units leave it as it is.
    const struct {
        const char* from;
        int fromIndex;
        const char* to;
        int toIndex;
        const char* value;
        const char* result;
    } cases[] = {
        {"Option1", 8, "Option4", 0, "1", "202.000"},  // liter to teaspoons
        {"Option1", 0, "Option4", 8, "202", "1.000"},  // and back
        {"Option1", 7, "Option4", 8, "1000", "1.000"}, // milliliters to a liter
        {"Option1", 0, "Option4", 0, "3.5", "3.500"},
        {"Option2", 3, "Option5", 1, "1", "2.205"},     // kilogram to pounds
        {"Option3", 1, "Option6", 0, "100", "212.000"}, // Centigrade to Fahrenheit
        {"Option3", 0, "Option6", 1, "212", "100.000"},
        {"Option3", 0, "Option6", 0, "-40", "-40.000"},
    };
    for (const auto& c : cases) {
        options(c.from)[c.fromIndex]->click();
        options(c.to)[c.toIndex]->click();
        value->setText(c.value);
        value->setFocus();
        // Return in the box must do what the button does, and it leaves the text selected so that
        // the next value typed replaces it.
        QTest::keyClick(value, Qt::Key_Return);
        EXPECT_EQ(result->text(), c.result) << c.from << c.fromIndex << " " << c.value;
        EXPECT_EQ(value->selectedText(), c.value) << "Enter converts and selects the text";
    }
    EXPECT_TRUE(find<QWidget>("Frame4")->isVisible());
    EXPECT_FALSE(find<QWidget>("Frame2")->isVisible());

    // A weight target was chosen in the kilogram row, but temperatures have been used since. Going
    // back to a weight must start without a target instead of using the old one.
    options("Option2")[1]->click(); // a weight with no weight chosen to convert to
    click("cmdConvert2");
    EXPECT_EQ(t.prompter.texts().last(), "Please select units for the original and converted values.");
    options("Option3")[0]->click();
    click("cmdConvert2");
    EXPECT_EQ(t.prompter.texts().last(), "Please select a temperature type to convert to.");

    // The last message would still be the one from before, so silence is proved by the count
    // staying the same.
    const qsizetype shown = t.prompter.messages().size();
    value->clear();
    click("cmdConvert2");
    EXPECT_EQ(t.prompter.messages().size(), shown) << "an empty value converts nothing";
    value->setText("ten");
    click("cmdConvert2");
    EXPECT_EQ(t.prompter.texts().last(), "The number to convert must be a valid number.");
}

TEST_F(ConversionWindowTest, FactorsAreAddedChangedAndDeleted) {
    tabs()->setCurrentIndex(2);
    QString title;
    answerDialog("frmAddConvItem", {"txtName"}, {"Chef's Cream"}, &title);
    click("cmdConvItemAdd");
    EXPECT_EQ(title, "Add Conversion Factor");
    EXPECT_EQ(t.dir.state.dialogMode, "Add");
    EXPECT_EQ(find<QTreeWidget>("lvConversionItem")->currentItem()->text(0), "Chef's Cream");
    EXPECT_EQ(find<QLabel>("lblItem")->text(), "Chef's Cream");
    // A factor without units shows this row in place of an empty list. It is not a value, so the
    // delete below answers with a notice instead of a question.
    EXPECT_EQ(column("lvConversion", 0), QStringList{"No items"});
    EXPECT_TRUE(column("lvFoodConversion", 0).contains("Chef's Cream")) << "food conversion lists it too";
    choose("lvFoodConversion", "Chef's Cream");
    EXPECT_EQ(find<QListWidget>("lstConv1")->count(), 0) << "a factor without units offers none";

    t.prompter.answerNext(Prompter::Ok);
    click("cmdConvDelete");
    EXPECT_EQ(t.prompter.texts().last(), "No item to delete");

    // Accept refuses the missing multiple and keeps the dialog open, and answerDialog then cancels
    // it, so nothing is added.
    answerDialog("frmAddConv", {"txtMultiple", "txtUnit"}, {"", "cup"});
    click("cmdConvAdd");
    EXPECT_EQ(t.prompter.texts().last(), "Please input values for both multiple and unit.");
    answerDialog("frmAddConv", {"txtMultiple", "txtUnit"}, {"4", "cup"});
    click("cmdConvAdd");
    answerDialog("frmAddConv", {"txtMultiple", "txtUnit"}, {"1", "quart"});
    click("cmdConvAdd");
    // The cup was added first, yet the quart stands above it because 1 sorts before 4.
    EXPECT_EQ(column("lvConversion", 1), QStringList({"quart", "cup"})) << "by multiple";
    EXPECT_EQ(find<QTreeWidget>("lvConversion")->currentItem()->text(1), "quart")
        << "the new value is selected";

    // Change works on the selected row, which is the quart just added. Its 1 becomes 8, so the row
    // also moves below the cup.
    answerDialog("frmAddConv", {"txtMultiple", "txtUnit"}, {"8", "half-cup"}, &title);
    click("cmdConvEdit");
    EXPECT_EQ(title, "Change Conversion Value");
    EXPECT_EQ(column("lvConversion", 0), QStringList({"4", "8"}));
    EXPECT_EQ(column("lvConversion", 1), QStringList({"cup", "half-cup"}));

    // The comma, the accent and the apostrophe check that a name is stored and shown as typed.
    answerDialog("frmAddConvItem", {"txtName"}, {"Crème, O'Neill's"}, &title);
    click("cmdConvItemEdit");
    EXPECT_EQ(title, "Change Conversion Factor");
    EXPECT_EQ(find<QLabel>("lblItem")->text(), "Crème, O'Neill's");

    // The rows are chosen by their multiple, since that is the first column.
    choose("lvConversion", "8");
    t.prompter.answerNext(Prompter::Yes);
    click("cmdConvDelete");
    EXPECT_EQ(t.prompter.texts().last(), "Delete value 8 half-cup from list?");
    // No is the default button, so pressing Enter without reading deletes nothing.
    EXPECT_EQ(t.prompter.messages().last().defaultButton, Prompter::No);
    EXPECT_EQ(column("lvConversion", 1), QStringList{"cup"});

    t.prompter.answerNext(Prompter::No);
    click("cmdConvItemDelete");
    EXPECT_EQ(t.prompter.texts().last(), "Delete factor Crème, O'Neill's from list?");
    EXPECT_TRUE(column("lvConversionItem", 0).contains("Crème, O'Neill's")) << "No keeps it";
    // The same click as before with the other answer. The factor must now leave both the factor
    // list and the food conversion list.
    t.prompter.answerNext(Prompter::Yes);
    click("cmdConvItemDelete");
    EXPECT_FALSE(column("lvConversionItem", 0).contains("Crème, O'Neill's"));
    EXPECT_FALSE(column("lvFoodConversion", 0).contains("Crème, O'Neill's"));
}

TEST_F(ConversionWindowTest, WhatInventoryUsesCannotBeDeleted) {
    tabs()->setCurrentIndex(2);
    // Taken from the kitchen itself, so the test does not depend on which items the sample data
    // holds.
    const auto [factor, unit] = unitInUse();
    choose("lvConversionItem", factor);
    // The unit is in the second column, which `choose` does not search.
    const auto units = find<QTreeWidget>("lvConversion")->findItems(unit, Qt::MatchExactly, 1);
    ASSERT_FALSE(units.isEmpty());
    find<QTreeWidget>("lvConversion")->setCurrentItem(units.first());

    // With Yes queued, a question would be agreed to, so it is the refusal and not the answer that
    // keeps the row. The factor is tried in the same way below.
    t.prompter.answerNext(Prompter::Yes);
    click("cmdConvDelete");
    EXPECT_EQ(t.prompter.texts().last(),
              "A conversion unit cannot be deleted if an inventory item is connected to it.");
    EXPECT_TRUE(column("lvConversion", 1).contains(unit));

    t.prompter.answerNext(Prompter::Yes);
    click("cmdConvItemDelete");
    EXPECT_EQ(t.prompter.texts().last(),
              "A conversion factor cannot be deleted if an inventory item is connected to it.");
    EXPECT_TRUE(column("lvConversionItem", 0).contains(factor));
}

TEST_F(ConversionWindowTest, KeysInTheListsAddChangeAndDelete) {
    tabs()->setCurrentIndex(2);
    choose("lvConversionItem", "Volume");
    auto* units = find<QTreeWidget>("lvConversion");
    // Down adds a value when there is no row below to move to, so the last row has to be current.
    units->setCurrentItem(units->topLevelItem(units->topLevelItemCount() - 1));
    // Rows are ordered by multiple, and 9999 is large enough to put the new one last, where the
    // check looks for it.
    answerDialog("frmAddConv", {"txtMultiple", "txtUnit"}, {"9999", "drop"});
    QTest::keyClick(units, Qt::Key_Down);
    EXPECT_EQ(column("lvConversion", 1).last(), "drop") << "Down on the last row adds";

    t.prompter.answerNext(Prompter::Yes);
    // The new row is the selected one, so Ctrl+D asks about it.
    QTest::keyClick(units, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(t.prompter.texts().last(), "Delete value 9999 drop from list?");
    EXPECT_FALSE(column("lvConversion", 1).contains("drop"));

    answerDialog("frmAddConvItem", {"txtName"}, {"Saffron"});
    QTest::keyClick(find<QTreeWidget>("lvConversionItem"), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(find<QLabel>("lblItem")->text(), "Saffron");
}

TEST_F(ConversionWindowTest, ClosingRefreshesTheWindowsThatShowConversions) {
    auto* inventory = new ListeningWindow;
    // Replaces the maker registered in SetUp. It hands out one ready-made window, so the kind can
    // be opened once in this test.
    t.windows.registerKind(WindowKind::Inventory, [inventory] { return inventory; });
    t.windows.open(WindowKind::Inventory);
    QTest::keyClick(window, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(inventory->refreshes, 1);
    EXPECT_FALSE(t.windows.find(WindowKind::Conversion)) << "the window is forgotten once closed";
    // No opener was waiting, so the return mode must be empty after an ordinary close.
    EXPECT_EQ(t.dir.state.returnMode, "");
}

TEST_F(ConversionWindowTest, AnOpenerGetsItsRefreshAndTheReturnLock) {
    auto* inventory = new ListeningWindow;
    t.windows.registerKind(WindowKind::Inventory, [inventory] { return inventory; });
    t.windows.open(WindowKind::Inventory);

    // Filled from inside the modal run and checked after it, because the lock and mode are put
    // back before openFor returns.
    std::optional<ConversionFactor> returned;
    int refreshes = 0;
    QString lockWhileOpen, modeWhileOpen, shownFactor;
    int tabWhileOpen = -1;
    onNextModal("frmConversion", [&](QWidget* w) {
        lockWhileOpen = t.dir.state.returnLock;
        modeWhileOpen = t.dir.state.returnMode;
        tabWhileOpen = w->findChild<QTabWidget*>("SSTab1")->currentIndex();
        shownFactor = w->findChild<QLabel*>("lblItem")->text();
        auto* factors = w->findChild<QTreeWidget*>("lvConversionItem");
        // Another factor than the one asked for is chosen, so the result shows that the opener
        // gets the current choice and not its own request back.
        factors->setCurrentItem(factors->findItems("Eggs", Qt::MatchExactly, 0).first());
        w->findChild<QPushButton*>("Command4")->click();
    });
    // Closes the window already open, which refreshes the listeners once, then runs a new one
    // modally. When that closes, the opener's callback runs first and the listeners are refreshed
    // a second time. The first argument appears as the return mode, and the name decides which
    // factor is shown at the start.
    ConversionWindow::openFor(
        t.context, {"Return2", std::nullopt, "Butter", [&](std::optional<ConversionFactor> f) {
                        ++refreshes;
                        returned = f;
                        EXPECT_EQ(inventory->refreshes, 1) << "the opener refreshes before the other windows";
                    }});
    EXPECT_FALSE(window) << "the window open before was closed for the opener";
    EXPECT_EQ(lockWhileOpen, "Disable");
    EXPECT_EQ(modeWhileOpen, "Return2");
    EXPECT_EQ(tabWhileOpen, 2);
    EXPECT_EQ(shownFactor, "Butter");
    EXPECT_EQ(refreshes, 1);
    ASSERT_TRUE(returned);
    EXPECT_EQ(returned->name, "Eggs");
    // Both must be put back, or the next window opened would still seem to have an opener waiting.
    EXPECT_EQ(t.dir.state.returnLock, "Enable");
    EXPECT_EQ(t.dir.state.returnMode, "");
    EXPECT_EQ(inventory->refreshes, 2) << "once for the closed window, once for the opener's";
}

// A kitchen's own name for a unit is kept as soon as both halves are typed, and a deleted one is gone.
TEST_F(ConversionWindowTest, UnitAliasesAreEditedAndKeptAsTyped) {
    tabs()->setCurrentIndex(ConversionWindow::Aliases);
    auto* aliases = find<QTableWidget>("lvAliases");
    ASSERT_GT(aliases->rowCount(), 0);
    EXPECT_EQ(aliases->item(0, 0)->text(), "LB");
    EXPECT_EQ(aliases->item(0, 1)->text(), "pound");
    // Opens the kitchen anew at each call, so it tells what is stored and not what the table
    // shows.
    const auto kept = [this] {
        Database db = Database::open(t.dir.kitchenPath());
        return UnitAliases::byAlias(db);
    };

    click("cmdAddAlias");
    // A new alias gets its row at the end of the table.
    const int row = aliases->rowCount() - 1;
    aliases->item(row, 0)->setText("Pfd.");
    EXPECT_FALSE(kept().contains("pfd")) << "half a row waits";
    aliases->item(row, 1)->setText("pound");
    // The alias is kept in lower case and without its period, so "Pfd." is looked up as "pfd". The
    // table goes on showing what was typed.
    EXPECT_EQ(kept().value("pfd"), "pound");

    // Delete works on the current row, so the first one, LB, is chosen again after the new row was
    // edited.
    aliases->setCurrentCell(0, 0);
    click("cmdDeleteAlias");
    EXPECT_FALSE(kept().contains("lb"));
    EXPECT_EQ(kept().value("pfd"), "pound");
}

} // namespace
