/*
 * Works the Inventory window, its dialogs and its order sheet as a user would, and compares what
 * they show with what reaches the kitchen database. SetUp just registers the windows; a test calls
 * open() itself, after writing any rows the window should find. Controls are reached by object
 * name. A modal dialog is handled by a callback given to onNextModal before the action that raises
 * it, and answers for t.prompter and t.dialogs are queued ahead in the same way. Results are read
 * back with stored(), which asks the database and not the widgets.
 */
#include "windows/inventory/InventoryWindow.h"
#include "costing/RecipePricedItems.h"
#include "framework/AllergenChecks.h"
#include "framework/ReportList.h"
#include "notes/TipBook.h"
#include "records/Allergens.h"
#include "shell/ProgramStart.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/OptionsRecord.h"
#include "store/Statement.h"
#include "support/ModalHandler.h"
#include "support/ScratchFiles.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"
#include "windows/inventory/OrderWindow.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

class InventoryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
    }
    // Runs before the fixture's members are destroyed, so the windows go while the context they
    // were registered with is still there.
    void TearDown() override { deleteTopLevelWindows(); }

    // Kept apart from SetUp for the tests that change recipes or menus first. The cast is
    // unchecked and relies on the Inventory kind being registered for InventoryWindow.
    void open() {
        window = static_cast<InventoryWindow*>(t.windows.open(WindowKind::Inventory));
        ASSERT_TRUE(window);
    }
    template <class T> T* find(const QString& name) {
        T* child = window->findChild<T*>(name);
        EXPECT_TRUE(child) << name;
        return child;
    }
    // Gives the cells of one list row as text, or an empty list if there is no such row. Callers
    // therefore read cells with value() or mid(), which give an empty result for a missing cell
    // where an index would run out of range.
    QStringList row(const QString& list, int index) {
        QStringList cells;
        QTreeWidgetItem* item = find<QTreeWidget>(list)->topLevelItem(index);
        for (int c = 0; item && c < item->columnCount(); ++c)
            cells << item->text(c);
        return cells;
    }
    int rows(const QString& list) { return find<QTreeWidget>(list)->topLevelItemCount(); }
    // The names in order on the Sort/Filter tab, as its list shows them there.
    QStringList shown() {
        // The tab is looked up by its caption, so a change in tab order does not matter, and it is
        // made current before the list's model is read.
        auto* tabs = find<QTabWidget>("tbInventory");
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (tabs->tabText(tab) == "Sort/Filter")
                tabs->setCurrentIndex(tab);
        QStringList names;
        QAbstractItemModel* list = find<QListView>("lstSortOrder")->model();
        for (int r = 0; r < list->rowCount(); ++r)
            names << list->index(r, 0).data().toString();
        return names;
    }
    QString panel(int i) { return find<QLabel>(QStringLiteral("sbStatusPanel%1").arg(i))->text(); }
    // Returns the first column of the first row, or an invalid QVariant when there is no row. A
    // statement with a question mark needs a key; without one nothing is bound. Tests compare with
    // QVariant() to say that a column holds NULL, which is not the same as 0 or an empty text.
    QVariant stored(const QString& sql, const QVariant& key = {}) {
        Database db = Database::open(t.dir.kitchenPath());
        Statement query = db.prepare(sql);
        if (key.isValid())
            query.bind(1, key);
        return query.step() ? query.value(0) : QVariant();
    }
    // Compares the whole text including the ampersand of the mnemonic, so a caption must be
    // written here just as the menu has it. The search goes through all descendants and the first
    // match wins. A miss is recorded as a failure and gives null.
    QAction* action(const QString& text) {
        for (QAction* a : window->findChildren<QAction*>())
            if (a->text() == text)
                return a;
        ADD_FAILURE() << text;
        return nullptr;
    }

    TestContext t;
    QPointer<InventoryWindow> window;
};

TEST_F(InventoryWindowTest, OpensOnTheFirstItemWithItsPricesAndRecipes) {
    open();
    EXPECT_EQ(window->windowTitle(), "Inventory - Pantrio");
    auto* tabs = find<QTabWidget>("tbInventory");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions, QStringList({"Index", "Inventory", "Detail", "Sort/Filter", "Print", "Options"}));
    EXPECT_EQ(find<QLineEdit>("txtName")->text(), "Butter, unsalted");
    EXPECT_EQ(panel(1), "Butter, unsalted : Walk-in");
    // Cells 1 to 4 are the price, its unit, the purveyor and the date. The primary price and the
    // alternate ones stand in two separate lists with the same layout.
    EXPECT_EQ(row("lvPrimaryPrice", 0).mid(1, 4),
              QStringList({"$3.20", "pound", "Valley Dairy", "11/2/2026"}));
    EXPECT_EQ(row("lvPrice", 0).mid(1, 4), QStringList({"$3.05", "pound", "Valley Dairy", "8/20/2026"}));
    EXPECT_EQ(find<QLabel>("lblCountUnit")->text(), "pound") << "counted in the unit it is priced in";
    EXPECT_EQ(find<QComboBox>("cboConvName")->currentText(), "Butter");
    EXPECT_GE(rows("lvRecipe"), 1);
    EXPECT_NE(row("lvRecipe", 0).value(2), "") << "each recipe row carries its key";
}

TEST_F(InventoryWindowTest, ThePurveyorTreeListsItemsWithoutOneFirst) {
    open();
    // The sort buttons share one object name, so a search by name alone would give just the first.
    // They are told apart by their place among the children, and place 3 is the order by purveyor.
    window->findChildren<QRadioButton*>("optSort1")[3]->click();
    window->applySort();
    EXPECT_EQ(panel(2), "Sort by Purveyor, Name");
    const QAbstractItemModel* tree = find<QTreeView>("tvInventory")->model();
    ASSERT_GE(tree->rowCount(), 2);
    // A purveyor is a top row and its items are the children of that row, so index(0, 0, parent)
    // is the first item under "(None)".
    EXPECT_EQ(tree->index(0, 0).data(), "(None)");
    EXPECT_EQ(tree->index(0, 0, tree->index(0, 0)).data(), "Chicken stock");
    EXPECT_EQ(tree->index(1, 0).data(), "Harbor Produce Co.");
    // Applying a sort also writes it to the options, as the column list of the ordering and not as
    // the caption shown in the panel.
    EXPECT_EQ(OptionsRecord(t.dir.optionsPath()).sortOrder(RecordKind::Inventory), "Purveyor_ID, Name");
}

TEST_F(InventoryWindowTest, FilterByMenuOrNameFindsEither) {
    {
        // The inner block closes this connection before the window is opened and reads the new
        // menu. The menu holds a single recipe, Chicken Stock, so its ingredients are what the
        // menu filter should find.
        Database db = Database::open(t.dir.kitchenPath());
        const qint64 menu = insertRow(db, "Menu", {{"Name", "Harvest Supper"}});
        const QVariant stock = stored("SELECT ID_Recipe FROM Recipe WHERE Name = 'Chicken Stock'");
        insertRow(db, "MenuCompile", {{"Menu_ID", menu}, {"Recipe_ID", stock}});
    }
    open();
    // Typed in lower case and in part, and still expected to match the menu "Harvest Supper".
    find<QComboBox>("cboFtMenu")->setCurrentText("harvest");
    find<QLineEdit>("txtFtName")->setText("Butter");
    // Button 1 joins the two conditions with "or". The name brings in the butter and the menu
    // brings in the five ingredients of the stock, which makes the six names expected below.
    window->findChildren<QRadioButton*>("Option1")[1]->setChecked(true);
    window->applyFilter();
    EXPECT_EQ(shown(), QStringList({"Butter, unsalted", "Carrots", "Celery", "Chicken bones", "Thyme, fresh",
                                    "Yellow onions"}));

    // Button 0 asks for both conditions at once. Butter is no ingredient of the stock, so nothing
    // is left and the window says so.
    window->findChildren<QRadioButton*>("Option1")[0]->setChecked(true);
    window->applyFilter();
    EXPECT_EQ(t.prompter.texts().last(), "There are no matches to your search") << "no stock item is butter";
}

TEST_F(InventoryWindowTest, APrimaryPriceIsSavedAndRecipePricesRecalculated) {
    open();
    const QVariant butter = *window->currentKey();
    Database kitchen = Database::open(t.dir.kitchenPath());
    // Starts from prices marked as current. If saving the new price merely marked them stale
    // without working them out again, the isStale() check at the end would catch it.
    RecipePricedItems::markCurrent(kitchen);
    // The handler has to be in place before the click, because a modal dialog keeps the click from
    // returning until it is closed. For the same reason the handler ends by pressing a button that
    // closes it.
    onNextModal("frmAddPriceConv", [](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLabel*>("lblName")->text(), "Butter, unsalted");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtPrice")->text(), "$3.20");
        EXPECT_EQ(dialog->findChild<QComboBox*>("cboConvUnit")->currentText(), "pound");
        EXPECT_TRUE(dialog->findChild<QCheckBox*>("chkSaveAlt")->isChecked());
        dialog->findChild<QLineEdit*>("txtPrice")->setText("3.40");
        dialog->findChild<QPushButton*>("cmdAccept")->click();
    });
    find<QPushButton>("cmdAddPriceConv")->click();
    // The box accepts "3.40" without a currency sign, the table keeps the plain number 3.4, and
    // the list shows it as "$3.40".
    EXPECT_EQ(stored("SELECT Price FROM Inventory WHERE ID_Inventory = ?", butter), 3.4);
    EXPECT_EQ(row("lvPrimaryPrice", 0).value(1), "$3.40");
    // The old primary price moves here because the dialog's chkSaveAlt was ticked. It is dated
    // 11/2/2026, so it stands above the $3.05 of 8/20/2026.
    EXPECT_EQ(row("lvPrice", 0).value(1), "$3.20") << "the previous price is kept as an alternate one";
    EXPECT_FALSE(RecipePricedItems::isStale(kitchen)) << "recipe prices were recalculated";
    EXPECT_EQ(panel(2), "Sort by Name");
}

TEST_F(InventoryWindowTest, AlternatePricesAreAddedChangedAndDeleted) {
    open();
    // No row is selected yet, so a message is expected and no dialog. That is why no modal handler
    // is set up for this click.
    find<QPushButton>("cmdChangePrice")->click();
    EXPECT_EQ(t.prompter.texts().last(), "Please select a price to change.");

    onNextModal("frmAddPrice", [](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Add Price");
        dialog->findChild<QLineEdit*>("txtPrice")->setText("3.15");
        dialog->findChild<QLineEdit*>("txtUnit")->setText("pound");
        dialog->findChild<QLineEdit*>("txtDate")->setText("12/1/2026");
        dialog->findChild<QPushButton*>("cmdAccept")->click();
    });
    find<QPushButton>("cmdAddPrice")->click();
    ASSERT_EQ(rows("lvPrice"), 2);
    // The purveyor was left blank in the dialog and stays blank in the list. The date 12/1/2026
    // puts the new row above the price of 8/20/2026 that was there before.
    EXPECT_EQ(row("lvPrice", 0).mid(1, 4), QStringList({"$3.15", "pound", "", "12/1/2026"}))
        << "newest first";

    auto* list = find<QTreeWidget>("lvPrice");
    // Deleting works on the current row. Row 0 is the price just added, so the first deletion
    // leaves the sample's own price, and the second one empties the list.
    list->setCurrentItem(list->topLevelItem(0));
    t.prompter.answerNext(Prompter::Yes);
    find<QPushButton>("cmdDeletePrice")->click();
    EXPECT_EQ(t.prompter.messages().last().text, "Delete the price '$3.15 pound' ?");
    EXPECT_EQ(rows("lvPrice"), 1);

    list->setCurrentItem(list->topLevelItem(0));
    t.prompter.answerNext(Prompter::Yes);
    find<QPushButton>("cmdDeletePrice")->click();
    // An empty list shows a notice in place of rows, so the text is read from the list itself and
    // not from a cell.
    EXPECT_EQ(find<ReportList>("lvPrice")->notice(), "No prices for this item");
}

TEST_F(InventoryWindowTest, AnItemSaysWhichAllergensItContains) {
    open();
    const qint64 butter = *window->currentKey();
    auto* allergens = find<AllergenChecks>("lstAllergens");
    ASSERT_EQ(allergens->count(), 14);
    EXPECT_EQ(allergens->item(0)->text(), "Cereals containing gluten");
    // The ticks are collected by name, so that a failure prints which allergens were wrongly
    // ticked or missed.
    QStringList ticked;
    for (int row = 0; row < allergens->count(); ++row)
        if (allergens->item(row)->checkState() == Qt::Checked)
            ticked << allergens->item(row)->text();
    EXPECT_EQ(ticked, QStringList{"Milk"});
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Browse) << "showing them is no edit";

    // QListWidget reports a check state set by code just as it reports a click, so this stands for
    // the user's edit and should move the window out of Browse.
    allergens->item(2)->setCheckState(Qt::Checked); // Eggs, as a click ticks it
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Changed);
    ASSERT_TRUE(window->save());
    Database kitchen = Database::open(t.dir.kitchenPath());
    EXPECT_EQ(Allergens::ofItem(kitchen, butter).size(), 2);
    // Called on the spot, so that roast can be const. If the recipe is not in the list the result
    // is empty, and the comparison below fails with a readable difference.
    const QStringList roast = [&] {
        for (const DishAllergens& r : Allergens::ofRecipes(kitchen))
            if (r.recipe == "Roast Chicken Breast")
                return r.allergens;
        return QStringList();
    }();
    EXPECT_EQ(roast, QStringList({"Eggs", "Milk"})) << "the recipes made with it contain them too";

    // The kitchen's own list, changed from the Tools menu: the ticks follow.
    onNextModal("frmAllergens", [&](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("txtAllergen");
        name->setText("Garlic");
        dialog->findChild<QPushButton*>("cmdAddAllergen")->click();
        // Differs from the listed "Milk" in case alone and has to be refused. The count of 15
        // below depends on it: 14 to begin with, plus Garlic.
        name->setText("milk");
        dialog->findChild<QPushButton*>("cmdAddAllergen")->click();
        EXPECT_EQ(t.prompter.texts().last(), "The kitchen already lists the allergen \"Milk\".");
        auto* list = dialog->findChild<QListWidget*>("lstAllergenList");
        // Row 6 is Milk, counted from 0 and in the same order as the window's own list, where the
        // new name is looked for at item 6 further down.
        list->setCurrentRow(6);
        name->setText("Milk and dairy");
        dialog->findChild<QPushButton*>("cmdRenameAllergen")->click();
        dialog->close();
    });
    action("A&llergens...")->trigger();
    ASSERT_EQ(allergens->count(), 15);
    EXPECT_EQ(allergens->item(14)->text(), "Garlic");
    EXPECT_EQ(allergens->item(6)->text(), "Milk and dairy");
    EXPECT_EQ(allergens->item(6)->checkState(), Qt::Checked) << "still ticked under its new name";
    // Refilling the ticks after the list of allergens changed must not count as an edit of the
    // item, or the window would have something to save that nobody entered.
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Browse);
}

TEST_F(InventoryWindowTest, AnItemCarriesItsYieldAndWhat100GramsOfItHold) {
    open();
    const qint64 butter = *window->currentKey();
    auto* yield = find<QLineEdit>("txtYieldPercent");
    EXPECT_EQ(yield->text(), "") << "all of the butter is used";
    EXPECT_EQ(find<QLineEdit>("txtEnergyKcal")->text(), "717");
    EXPECT_EQ(find<QLineEdit>("txtSaturatesG")->text(), "51.4");

    // Empties the box and then sends real key strokes, since setText() does not raise textEdited
    // as typing does. With an empty text no keys are sent and the box is simply left cleared.
    const auto type = [](QLineEdit* box, const QString& text) {
        box->selectAll();
        box->del();
        QTest::keyClicks(box, text);
    };
    type(yield, "0");
    EXPECT_FALSE(window->save());
    EXPECT_TRUE(t.prompter.texts().last().startsWith("The usable yield must be a number from 1 to 100"));
    type(find<QLineEdit>("txtSaltG"), "120");
    // The yield is made valid before the next save, so that the refusal can come from the salt
    // alone: 95 lies within 1 to 100, while 120 g in 100 g is too much.
    type(yield, "95");
    EXPECT_FALSE(window->save()) << "100 g hold no more than 100 g of salt";
    EXPECT_EQ(
        t.prompter.texts().last(),
        "The figure for Salt (g) must be a number from 0 to 100: what 100 g of the usable product hold.");
    type(find<QLineEdit>("txtSaltG"), "");
    ASSERT_TRUE(window->save());
    EXPECT_EQ(stored("SELECT YieldPercent FROM Inventory WHERE ID_Inventory = ?", butter), 95.0);
    // A cleared figure is stored as NULL and not as 0: nothing is known of the salt, which differs
    // from there being none.
    EXPECT_EQ(stored("SELECT SaltG FROM Inventory WHERE ID_Inventory = ?", butter), QVariant());
    Database kitchen = Database::open(t.dir.kitchenPath());
    // Saving a yield leaves the recipe prices stale, whereas accepting a new primary price in its
    // dialog works them out again at once.
    EXPECT_TRUE(RecipePricedItems::isStale(kitchen)) << "the recipes that use it cost more now";
}

TEST_F(InventoryWindowTest, AProductSheetIsPreviewedAndWrittenOnlyOnApply) {
    open();
    const qint64 butter = *window->currentKey();
    QTemporaryDir outside;
    // The butter's name is in quotes because it contains the comma that separates the fields. Ghee
    // matches no item and has no figures, so it tests a row that cannot be used.
    const QString sheet =
        writeScratchFile(outside.filePath("dairy.csv"), "name,yield_percent,allergens,salt_g\n"
                                                        "\"Butter, unsalted\",98,Milk,0.02\n"
                                                        "Ghee,,,\n");
    // Goes through one whole import. The file dialog's answer and the preview's handler are both
    // queued before the action is triggered. The preview must look the same on both runs, because
    // the first one is cancelled and may change nothing.
    const auto importing = [&](bool apply) {
        t.dialogs.answerOpen(sheet);
        onNextModal("frmItemFacts", [&, apply](QWidget* dialog) {
            auto* rows = dialog->findChild<QTreeWidget*>("lvItemFacts");
            ASSERT_EQ(rows->topLevelItemCount(), 2);
            EXPECT_EQ(rows->topLevelItem(0)->text(2), "yield 98%, allergens Milk, nutrition");
            EXPECT_EQ(rows->topLevelItem(1)->text(2), "Not used: no one item has the name \"Ghee\"");
            EXPECT_EQ(dialog->findChild<QLabel*>("lblItemFactsSummary")->text(),
                      "1 of 2 rows can be used. Nothing changes until Apply.");
            dialog->findChild<QPushButton*>(apply ? "cmdApply" : "cmdCancel")->click();
        });
        action("Import Item &Facts...")->trigger();
    };
    importing(false);
    // The preview had read a yield of 98 from the sheet, yet after Cancel the column is still
    // NULL.
    EXPECT_EQ(stored("SELECT YieldPercent FROM Inventory WHERE ID_Inventory = ?", butter), QVariant());
    importing(true);
    EXPECT_EQ(t.prompter.texts().last(), "1 item was given its facts from the sheet.");
    EXPECT_EQ(stored("SELECT YieldPercent FROM Inventory WHERE ID_Inventory = ?", butter), 98.0);
    EXPECT_EQ(find<QLineEdit>("txtYieldPercent")->text(), "98") << "the shown item is shown anew";
    EXPECT_EQ(find<QLineEdit>("txtSaltG")->text(), "0.02");
}

TEST_F(InventoryWindowTest, TheCountIsClosedAsTheCountOfADay) {
    open();
    onNextModal("frmCloseCount", [](QWidget* dialog) {
        EXPECT_TRUE(dialog->findChild<QLabel*>("lblCounted")->text().startsWith("13 items have a count."));
        EXPECT_EQ(dialog->findChild<QLabel*>("lblClosedBefore")->text(),
                  "Closed before: 11/29/2026 (13 items), 11/22/2026 (13 items)")
            << "the sample kitchen's week";
        auto* date = dialog->findChild<QLineEdit*>("txtCountDate");
        // Typed as m/d/yyyy and stored as 2026-12-06, the form the query below looks for. One line
        // is written for each counted item, hence 13.
        date->setText("12/6/2026");
        dialog->findChild<QPushButton*>("cmdAccept")->click();
    });
    action("Close Co&unt...")->trigger();
    EXPECT_EQ(t.prompter.texts().last(), "The count was closed: 13 items.");
    EXPECT_EQ(stored("SELECT count(*) FROM CountLine WHERE CountDate = '2026-12-06'"), 13);
    // The dialog is opened again to see the count just closed at the head of the earlier ones,
    // newest first.
    onNextModal("frmCloseCount", [](QWidget* dialog) {
        EXPECT_TRUE(dialog->findChild<QLabel*>("lblClosedBefore")
                        ->text()
                        .startsWith("Closed before: 12/6/2026 (13 items), 11/29/2026"));
        dialog->findChild<QLineEdit*>("txtCountDate")->setText("12/40/2026");
        dialog->findChild<QPushButton*>("cmdAccept")->click();
        // The fortieth of December is refused, so Accept leaves the dialog open and the handler
        // has to close it itself to let the action return.
        EXPECT_TRUE(dialog->isVisible()) << "no day, no count";
        dialog->close();
    });
    action("Close Co&unt...")->trigger();
}

TEST_F(InventoryWindowTest, TheFoodCostVarianceOfTheSampleWeekIsShown) {
    open();
    onNextModal("frmFoodCostVariance", [](QWidget* dialog) {
        // With two closed counts in the sample, the dialog proposes the earlier as the opening
        // count and the later as the closing one.
        EXPECT_EQ(dialog->findChild<QComboBox*>("cboFromCount")->currentText(), "11/22/2026")
            << "the last period";
        EXPECT_EQ(dialog->findChild<QComboBox*>("cboToCount")->currentText(), "11/29/2026");
        EXPECT_TRUE(
            dialog->findChild<QLabel*>("lblVarianceSummary")->text().startsWith("Revenue $6,075.50; "))
            << dialog->findChild<QLabel*>("lblVarianceSummary")->text().toStdString();
        auto* items = dialog->findChild<QTreeWidget*>("lvVariance");
        ASSERT_GT(items->topLevelItemCount(), 5);
        EXPECT_EQ(items->topLevelItem(0)->text(0), "Chicken breast") << "the largest variance first";
        // The chart is drawn, so it is checked through its accessible description, which should
        // begin with the same item as the list.
        EXPECT_TRUE(dialog->findChild<QWidget*>("chtVariance")
                        ->accessibleDescription()
                        .startsWith("Chicken breast: $"));
        // A period the wrong way round says so where its figures would be.
        dialog->findChild<QComboBox*>("cboFromCount")->setCurrentIndex(0);
        // Moving the opening count off 11/22/2026 puts 11/29/2026 at both ends. A closing count on
        // the same day as the opening one does not come after it, so there is no period to report.
        EXPECT_EQ(dialog->findChild<QLabel*>("lblVarianceSummary")->text(),
                  "The closing count must come after the opening one.");
        EXPECT_EQ(dialog->findChild<ReportList*>("lvVariance")->notice(), "No period between these counts");
        dialog->close();
    });
    action("Food Cost &Variance...")->trigger();
}

TEST_F(InventoryWindowTest, AnOrderIsMarkedReceivedAtWhatCameAndWhatItCost) {
    open();
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == "&Inventory Ordering")
            action->trigger();
    QWidget* sheet = window->findChild<QWidget*>("frmInvOrder");
    ASSERT_TRUE(sheet);
    QAbstractItemModel* rows = sheet->findChild<QTableView*>("DBGrid1")->model();
    // Finds a row by the name in column 0, or gives -1, for which the model has no valid index.
    // Looking the row up keeps the test free of the sheet's sort order.
    const auto rowOf = [&](const QString& name) {
        for (int r = 0; r < rows->rowCount(); ++r)
            if (rows->index(r, 0).data().toString() == name)
                return r;
        return -1;
    };
    // Orders stand in model column 3 and the record key in column 11. An order is free text, so
    // "10" and "1 case" are both accepted; the dialog below treats them differently.
    rows->setData(rows->index(rowOf("Butter, unsalted"), 3), "10", Qt::EditRole);
    rows->setData(rows->index(rowOf("Carrots"), 3), "1 case", Qt::EditRole);
    const qint64 butter = rows->index(rowOf("Butter, unsalted"), 11).data().toLongLong();
    onNextModal("frmReceived", [](QWidget* dialog) {
        auto* lines = dialog->findChild<QTableWidget*>("tblReceived");
        ASSERT_EQ(lines->rowCount(), 2) << "the items ordered";
        // The order of the two lines is not taken for granted. With rows 0 and 1, 1 - butterRow is
        // always the other one, the carrots.
        const int butterRow = lines->item(0, 0)->text() == "Butter, unsalted" ? 0 : 1;
        EXPECT_EQ(lines->item(butterRow, 3)->text(), "10") << "the order, as expected";
        EXPECT_EQ(lines->item(butterRow, 4)->text(), "$3.20");
        EXPECT_EQ(lines->item(1 - butterRow, 3)->text(), "") << "a case is the cook's to count";
        lines->item(butterRow, 3)->setText("8"); // two short
        lines->item(butterRow, 4)->setText("3.05");
        dialog->findChild<QLineEdit*>("txtReceivedDate")->setText("12/8/2026");
        dialog->findChild<QPushButton*>("cmdAccept")->click();
    });
    for (QAction* action : sheet->findChildren<QAction*>())
        if (action->text() == "Mark &Received...")
            action->trigger();
    // The carrots' received quantity was left empty, so of the two ordered lines just the butter
    // is kept.
    EXPECT_EQ(sheet->findChild<QStatusBar*>()->currentMessage(), "1 line kept as received on 12/8/2026.");
    EXPECT_EQ(stored("SELECT Quantity FROM Purchase WHERE Inventory_ID = ? AND PurchaseDate = '2026-12-08'",
                     butter),
              8.0);
    // The value is what came times what it cost: 8 at $3.05 make $24.40, not the 10 at $3.20 that
    // were ordered. It is compared as a floating-point result, which may differ from 24.4 in the
    // last bits.
    EXPECT_DOUBLE_EQ(
        stored("SELECT Value FROM Purchase WHERE Inventory_ID = ? AND PurchaseDate = '2026-12-08'", butter)
            .toDouble(),
        24.4);
}

TEST_F(InventoryWindowTest, UnderTheReturnLockOtherWindowsAreRefused) {
    open();
    // The lock is set straight in the shared program state after the window is open. While it says
    // "Disable", both ways to the Recipe window, the menu and a double-click in the recipe list,
    // have to be refused.
    t.dir.state.returnLock = "Disable";
    action("&Recipe")->trigger();
    EXPECT_EQ(t.prompter.texts().last(), "You must return to the Recipe window before proceeding");
    EXPECT_FALSE(t.windows.find(WindowKind::Recipe));

    auto* recipes = find<QTreeWidget>("lvRecipe");
    recipes->setCurrentItem(recipes->topLevelItem(0));
    // The signal is raised directly, which spares the test from working out where on the screen
    // the row lies.
    Q_EMIT recipes->itemDoubleClicked(recipes->topLevelItem(0), 0);
    EXPECT_FALSE(t.windows.find(WindowKind::Recipe));

    // The conversion dialog is still allowed under the lock. It is modal and hands control back to
    // this window when it closes.
    onNextModal("frmConversion", [](QWidget* conversion) {
        EXPECT_EQ(conversion->findChild<QLabel*>("lblItem")->text(), "Butter") << "on the item's factor";
        conversion->close();
    });
    action("&Conversion")->trigger();
    EXPECT_EQ(t.dir.state.returnLock, "Disable") << "the finder keeps its hold on this window";

    t.dir.state.returnLock = "Enable";
    recipes->setCurrentItem(recipes->topLevelItem(0)); // the list was refilled as the factors changed
    Q_EMIT recipes->itemDoubleClicked(recipes->topLevelItem(0), 0);
    auto* recipe = t.windows.find(WindowKind::Recipe);
    ASSERT_TRUE(recipe);
    // With the lock released the same double-click opens the Recipe window, on the recipe named in
    // the first cell of the row.
    EXPECT_EQ(recipe->findChild<QLineEdit*>("txtName")->text(), row("lvRecipe", 0).value(0));
}

TEST_F(InventoryWindowTest, SaveAsNewKeepsThePriceOfTheOriginal) {
    open();
    // The name is changed but not saved, so it should go to the copy alone. The original must keep
    // its own name and its row.
    find<QLineEdit>("txtName")->setText("Butter, cultured");
    window->saveAsNew();
    const QVariant copy = *window->currentKey();
    EXPECT_EQ(stored("SELECT Price FROM Inventory WHERE ID_Inventory = ?", copy), 3.2);
    // The SQL expression gives 1 when the copy has a purveyor, so the test need not know which one
    // it is.
    EXPECT_EQ(stored("SELECT Purveyor_ID IS NOT NULL FROM Inventory WHERE ID_Inventory = ?", copy), 1);
    EXPECT_EQ(row("lvPrimaryPrice", 0).value(1), "$3.20");
    // Two names begin with Butter, the original and the copy. Had the original been overwritten,
    // there would be one.
    EXPECT_EQ(stored("SELECT count(*) FROM Inventory WHERE Name LIKE 'Butter%'"), 2);
}

// A new item starts with nothing chosen for it: the first or last value of a list would be a guess
// saved as a choice.
TEST_F(InventoryWindowTest, ANewItemProposesNoFactorSectionOrRestaurant) {
    open();
    find<QComboBox>("cboSection")->showPopup(); // the lists are filled, as once looked at
    find<QComboBox>("cboSection")->hidePopup();
    // Comes after the section list was filled, because a QComboBox that receives its first entries
    // may select one by itself. The new record has to clear that choice again.
    window->newRecord();
    for (const char* list : {"cboConvName", "cboSection", "cboRestaurant"})
        EXPECT_EQ(find<QComboBox>(list)->currentText(), "") << list;
    find<QLineEdit>("txtName")->setText("Quince");
    ASSERT_TRUE(window->save());
    // An empty choice must reach the table as NULL. An empty text or the key of some entry would
    // count as a choice.
    EXPECT_EQ(stored("SELECT ConversionItem_ID FROM Inventory WHERE ID_Inventory = ?", *window->currentKey()),
              QVariant());
    EXPECT_EQ(stored("SELECT Section FROM Inventory WHERE ID_Inventory = ?", *window->currentKey()),
              QVariant());
    EXPECT_EQ(stored("SELECT Restaurant FROM Inventory WHERE ID_Inventory = ?", *window->currentKey()),
              QVariant());
}

} // namespace

namespace {

TEST_F(InventoryWindowTest, UseRecipeCostWithoutAYieldProposesNothing) {
    {
        // Done in a block of its own before open(), so that the connection is closed and the
        // window finds the recipe already without a yield.
        Database db = Database::open(t.dir.kitchenPath());
        db.exec("UPDATE Recipe SET YieldQuantity = NULL WHERE Name = 'Chicken Stock'");
    }
    open();
    // The stock item and the recipe it is made by differ in the case of one letter: "Chicken
    // stock" is the item looked up here, "Chicken Stock" the recipe the dialog shows.
    ASSERT_TRUE(window->findRecord(
        stored("SELECT ID_Inventory FROM Inventory WHERE Name = 'Chicken stock'").toLongLong()));
    onNextModal("frmAddPriceConv", [](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QComboBox*>("cboRecipeCost")->currentText(), "Chicken Stock");
        // A recipe's cost is spread over its yield. Without one there is no cost per unit, so the
        // dialog leaves the price at zero and a message tells the user where to enter the yield.
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtPrice")->text(), "$0.00");
        dialog->findChild<QPushButton*>("cmdCancel")->click();
    });
    find<QPushButton>("cmdAddPriceConv")->click();
    EXPECT_TRUE(t.prompter.texts().contains(
        "A Yield must be specified in the Detail tab of the attached recipe to complete foodcosting"));
}

} // namespace

namespace {

TEST_F(InventoryWindowTest, WhatWasTypedIsSavedBeforeThePriceDialogWritesTheRow) {
    open();
    const QVariant butter = *window->currentKey();
    auto* stockNumber = find<QLineEdit>("txtStockNo");
    stockNumber->selectAll();
    // Selecting the old text first makes the typed number replace it. The mode is asserted next,
    // so the test is sure there was an unsaved edit when the dialog opened.
    QTest::keyClicks(stockNumber, "B-7");
    ASSERT_EQ(window->mode(), RecordWindow::Mode::Changed);
    onNextModal("frmAddPriceConv",
                [](QWidget* dialog) { dialog->findChild<QPushButton*>("cmdCancel")->click(); });
    find<QPushButton>("cmdAddPriceConv")->click();
    // The dialog was cancelled and wrote nothing itself, so the stock number can only have been
    // saved by the window on the way to opening it.
    EXPECT_EQ(stored("SELECT StockNo FROM Inventory WHERE ID_Inventory = ?", butter), "B-7");
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Browse);
}

} // namespace

namespace {

TEST_F(InventoryWindowTest, ParCalculationsStoreTheMultipleOfTheThreeNumbers) {
    open();
    const qint64 item = *window->currentKey();
    onNextModal("frmPar", [this](QWidget* dialog) {
        auto* status = dialog->findChild<QLabel*>("lblParMultiple");
        dialog->findChild<QLineEdit*>("txtParInventory")->setText("4");
        dialog->findChild<QLineEdit*>("txtParProduct")->setText("15");
        dialog->findChild<QLineEdit*>("txtParPercent")->setText("50");
        // The multiple is the inventory times the percentage, divided by the finished products: 4
        // x 0.50 / 15 = 0.1333, shown to three places. It follows the boxes as they are filled,
        // without an Accept.
        EXPECT_EQ(status->text(), "The 'Par Multiple' for this inventory item is: 0.133");
        dialog->findChild<QLineEdit*>("txtParPercent")->setText("150");
        // A percentage of 150 is refused and the dialog stays open, so the handler can correct the
        // value and go on with the same dialog.
        dialog->findChild<QPushButton*>("cmdAccept")->click();
        EXPECT_EQ(t.prompter.texts().last(), "The percentage must lie between 0 and 100");
        dialog->findChild<QLineEdit*>("txtParPercent")->setText("50");
        QTest::keyClick(dialog->findChild<QLineEdit*>("txtParPercent"), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(dialog->isVisible()) << "Ctrl+S saves and stays";
        dialog->findChild<QPushButton*>("cmdAccept")->click();
    });
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == "&Par Calculations")
            action->trigger();
    // The multiple is kept as text with its three decimals, while the percentage is kept as a
    // number; the two comparisons differ for that reason.
    EXPECT_EQ(stored("SELECT ParMultiple FROM Inventory WHERE ID_Inventory = ?", item), "0.133");
    EXPECT_EQ(stored("SELECT ParPercent FROM Inventory WHERE ID_Inventory = ?", item), 50.0);
}

TEST_F(InventoryWindowTest, ParCalculationsWriteOnlyWhatTheUserChanged) {
    open();
    const qint64 item = *window->currentKey();
    // Sets up an item that has a multiple but none of the three numbers behind it. If Accept
    // worked the multiple out again from the empty boxes, the "0.050" would be lost.
    Database::open(t.dir.kitchenPath())
        .prepare(
            "UPDATE Inventory SET ParInventory = NULL, ParProduct = NULL, ParPercent = NULL, ParMultiple = "
            "'0.050' WHERE ID_Inventory = ?")
        .bindAll({item})
        .execute();
    const auto parCalculations = [&](const std::function<void(QWidget*)>& use) {
        onNextModal("frmPar", use);
        action("&Par Calculations")->trigger();
    };
    parCalculations([](QWidget* dialog) { dialog->findChild<QPushButton*>("cmdAccept")->click(); });
    const QString multiple = "SELECT ParMultiple FROM Inventory WHERE ID_Inventory = ?";
    EXPECT_EQ(stored(multiple, item), "0.050") << "an Accept of untouched boxes writes nothing";

    // A batch yield of 0 divides nothing: the multiple worked out before in the window is saved.
    parCalculations([](QWidget* dialog) {
        auto* status = dialog->findChild<QLabel*>("lblParMultiple");
        dialog->findChild<QLineEdit*>("txtParInventory")->setText("2");
        dialog->findChild<QLineEdit*>("txtParPercent")->setText("100");
        EXPECT_EQ(status->text(), "");
        // With 2 and 100 entered, the multiple needs this third number: 2 x 1.00 / 10 = 0.200. The
        // 0 typed straight after cannot be divided by, so the 0.200 stays in place.
        dialog->findChild<QLineEdit*>("txtParProduct")->setText("10");
        dialog->findChild<QLineEdit*>("txtParProduct")->setText("0");
        EXPECT_EQ(status->text(),
                  "No par multiple can be worked out from 0 finished products: it stays 0.200");
        dialog->findChild<QPushButton*>("cmdAccept")->click();
    });
    EXPECT_EQ(stored(multiple, item), "0.200");
    // The typed 0 is itself saved as a number, although it could not be used for the multiple. It
    // must not turn into NULL.
    EXPECT_EQ(stored("SELECT ParProduct FROM Inventory WHERE ID_Inventory = ?", item), 0.0);
}

} // namespace

namespace {

TEST_F(InventoryWindowTest, TheOrderSheetCountsOrdersAndBecomesANote) {
    open();
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == "&Inventory Ordering")
            action->trigger();
    QWidget* sheet = window->findChild<QWidget*>("frmInvOrder");
    ASSERT_TRUE(sheet);
    auto* grid = sheet->findChild<QTableView*>("DBGrid1");
    QAbstractItemModel* rows = grid->model();
    // The sheet covers the records the Inventory window currently holds, so its row count has to
    // agree with the window's.
    ASSERT_EQ(rows->rowCount(), window->recordCount());
    const auto rowOf = [&](const QString& name) {
        for (int r = 0; r < rows->rowCount(); ++r)
            if (rows->index(r, 0).data().toString() == name)
                return r;
        return -1;
    };
    const int butter = rowOf("Butter, unsalted");
    ASSERT_GE(butter, 0);
    EXPECT_FALSE(rows->flags(rows->index(butter, 0)) & Qt::ItemIsEditable) << "names are not written back";
    rows->setData(rows->index(butter, 3), "", Qt::EditRole);
    // The grid must be on screen and scrolled to the cell before visualRect() gives a place the
    // mouse events can hit.
    sheet->show();
    grid->scrollTo(rows->index(butter, 3));
    const QPoint cell = grid->visualRect(rows->index(butter, 3)).center();
    for (int click = 0; click < 2; ++click) { // as the platform delivers a double-click
        // Qt delivers the second press of a double-click as an event of its own, so the sequence
        // is press, release, double-click, release. One pass of the loop raises the order by 1,
        // and two passes make it 2.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell);
    }
    EXPECT_EQ(rows->index(butter, 3).data().toString(), "2") << "empty, then 1, then 2";
    for (const QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
        EXPECT_FALSE(editor->isVisible())
            << "a double-click raises the order rather than opening it for typing";
    // Column 10 is the count. It is typed but not saved here, so that finding 6 in the table later
    // shows that copying to the notepad saved the sheet first.
    rows->setData(rows->index(butter, 10), "6", Qt::EditRole);

    // Copying to the notepad saves first and hands over an unsaved note under Ordering.
    for (QAction* action : sheet->findChildren<QAction*>())
        if (action->iconText() == "Copy to Notepad")
            action->trigger();
    const qint64 key = rows->index(butter, 11).data().toLongLong();
    EXPECT_EQ(stored("SELECT OrderAmount FROM Inventory WHERE ID_Inventory = ?", key), "2");
    EXPECT_EQ(stored("SELECT Count FROM Inventory WHERE ID_Inventory = ?", key), 6.0);
    auto* notes = t.windows.find(WindowKind::Notes);
    ASSERT_TRUE(notes);
    const QString note = notes->findChild<QTextEdit*>("txtNote")->toPlainText();
    // The note's line carries the order, its unit and the item's name, set apart with spaces into
    // columns.
    EXPECT_TRUE(note.contains("     2 pound     Butter, unsalted")) << note.toStdString();
    EXPECT_EQ(notes->findChild<QLabel*>("lblCategory")->text(), "Ordering");

    // Covers make pars of the items that have a multiple.
    Database db = Database::open(t.dir.kitchenPath());
    // Written past the open sheet, which is why the table has to be refreshed before the covers
    // are entered.
    db.prepare("UPDATE Inventory SET ParInventory = NULL, ParProduct = NULL, ParPercent = NULL, "
               "ParMultiple = '0.125' WHERE ID_Inventory = ?")
        .bindAll({key})
        .execute();
    for (QAction* action : sheet->findChildren<QAction*>())
        if (action->iconText() == "Refresh the table")
            action->trigger();
    sheet->findChild<QLineEdit*>("txtCovers")->setText("40");
    // The par in column 1 is the covers times the multiple: 40 x 0.125 = 5.
    EXPECT_EQ(rows->index(butter, 1).data().toString(), "5");

    // Find, and the same text again for the next match.
    auto* order = static_cast<OrderWindow*>(sheet);
    // A search makes the matching row current in the order column. Asking again for the same text
    // goes on from there, so the second match must lie further down than the first.
    order->find("e");
    const int first = grid->currentIndex().row();
    EXPECT_EQ(grid->currentIndex().column(), 3) << "ready to type the order";
    order->find("e");
    EXPECT_GT(grid->currentIndex().row(), first);
    order->find("no such item");
    EXPECT_EQ(t.prompter.texts().last(), "There are no matches to your search.");

    // The Inventory window does not close under its sheet without asking.
    t.prompter.answerNext(Prompter::Cancel);
    // Cancel was queued for the question this raises, so the close is given up and the window has
    // to stay visible with its sheet.
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(t.prompter.messages().last().title, "Close Inventory");
}

TEST_F(InventoryWindowTest, TheOrderSheetIsWorkedFromTheKeyboardAndSaysWhatItSaved) {
    open();
    action("&Inventory Ordering")->trigger();
    auto* sheet = window->findChild<OrderWindow*>("frmInvOrder");
    ASSERT_TRUE(sheet);
    sheet->show();
    sheet->activateWindow();
    // Key strokes go to the widget that has the focus, and QApplication::focusWidget() needs an
    // active window. Without this wait the typing below could go nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    auto* grid = sheet->findChild<QTableView*>("DBGrid1");
    QAbstractItemModel* rows = grid->model();
    QStringList captions;
    for (int c = 0; c < rows->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            captions << rows->headerData(c, Qt::Horizontal).toString();
    // A set drops duplicates, so equal sizes prove that no two visible columns share a caption.
    EXPECT_EQ(captions.size(), QSet<QString>(captions.cbegin(), captions.cend()).size())
        << captions.join(", ").toStdString();
    EXPECT_FALSE(captions.contains("ID_Inventory"));
    EXPECT_EQ(sheet->findChild<QLabel*>("lblCoverage")->text(),
              QString::number(rows->rowCount()) + " items: the Inventory window's current selection");

    // Typing into the grid opens an editor on the current cell. The Return therefore goes to
    // whatever has the focus by then, which is the editor, and not to the grid.
    const auto type = [&](int row, int column, const QString& text) {
        grid->setFocus();
        grid->setCurrentIndex(rows->index(row, column));
        QTest::keyClicks(grid, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    type(0, 10, "4");
    type(1, 10, "5");
    type(1, 3, "2");
    // Brings the focus back from the last cell's editor. Ctrl+S is then pressed in the grid and
    // should report the two counts in column 10 and the one order in column 3.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(sheet->isChanged());
    EXPECT_EQ(sheet->statusBar()->currentMessage(), "2 counts and 1 order saved");
    EXPECT_EQ(stored("SELECT Count FROM Inventory WHERE ID_Inventory = ?", rows->index(0, 11).data()), 4.0);

    // Every tool bar command is in a menu with a key, so none needs the mouse.
    for (QAction* command : sheet->findChild<QToolBar*>("Toolbar1")->actions()) {
        if (command->isSeparator())
            continue;
        // An action is associated with the widgets it was added to. The tool bar is one, so at
        // least two means that it is in a menu as well.
        EXPECT_FALSE(command->associatedObjects().size() < 2) << command->iconText().toStdString();
        EXPECT_TRUE(command->text().contains('&')) << command->iconText().toStdString();
    }
    // The find dialog is not modal: the key press returns while it is open, so it is looked up
    // afterwards and needs no modal handler.
    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
    auto* find = sheet->findChild<QDialog*>("frmInvOrderFind");
    ASSERT_TRUE(find);
    EXPECT_TRUE(find->isVisible());
}

// Another terminal, or the Inventory window, changes items after the sheet was built.
TEST_F(InventoryWindowTest, TheSheetWritesOnlyWhatWasTypedAndAsksBeforeOverwritingAChange) {
    open();
    action("&Inventory Ordering")->trigger();
    auto* sheet = window->findChild<OrderWindow*>("frmInvOrder");
    ASSERT_TRUE(sheet);
    QAbstractItemModel* rows = sheet->findChild<QTableView*>("DBGrid1")->model();
    ASSERT_GT(rows->rowCount(), 1);
    // Row 0 is remembered by its key. The sheet has read its values by now, so a change written
    // from here on is one it does not know of.
    const qint64 first = rows->index(0, 11).data().toLongLong();
    // Plays the other terminal: it writes the order straight to the database, past the sheet.
    const auto setOrder = [&](const QString& order) {
        Database::open(t.dir.kitchenPath())
            .prepare("UPDATE Inventory SET OrderAmount = ? WHERE ID_Inventory = ?")
            .bindAll({order, first})
            .execute();
    };
    const QString orderSql = "SELECT OrderAmount FROM Inventory WHERE ID_Inventory = ?";

    setOrder("7");
    rows->setData(rows->index(0, 10), "3", Qt::EditRole);
    // The sheet still shows the old order, but just the count was typed. Saving must write the
    // count alone, leave the 7 standing and ask nothing.
    ASSERT_TRUE(sheet->save());
    EXPECT_EQ(stored(orderSql, first), "7") << "a count typed leaves the order written elsewhere";
    EXPECT_TRUE(t.prompter.texts().isEmpty());

    // Now both sides have changed the same field: 8 is stored and 12 is typed. Cancel has to leave
    // both as they are and report that nothing was saved.
    setOrder("8");
    rows->setData(rows->index(0, 3), "12", Qt::EditRole);
    t.prompter.answerNext(Prompter::Cancel);
    EXPECT_FALSE(sheet->save());
    EXPECT_EQ(t.prompter.messages().last().title, "Order Changed");
    EXPECT_EQ(stored(orderSql, first), "8");
    EXPECT_TRUE(sheet->isChanged()) << "kept as typed";

    t.prompter.answerNext(Prompter::Yes); // Show Stored
    // The 12 is still waiting in the sheet, so this save asks again. Choosing the stored value
    // puts 8 back in the cell, drops the 12 and counts as a completed save.
    EXPECT_TRUE(sheet->save());
    EXPECT_EQ(rows->index(0, 3).data().toString(), "8");
    EXPECT_EQ(stored(orderSql, first), "8");

    // After the last answer the sheet knows the 8, so the 9 is a fresh conflict. This time the
    // typed 12 replaces it.
    setOrder("9");
    rows->setData(rows->index(0, 3), "12", Qt::EditRole);
    t.prompter.answerNext(Prompter::No); // Overwrite
    EXPECT_TRUE(sheet->save());
    EXPECT_EQ(stored(orderSql, first), "12");
}

} // namespace
