// Every input of every window can be found by its name, as a screen reader or an automation tool
// finds it: its buddy label's text, or a name of its own where it has no label.

#include "framework/RecordWindow.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "support/ModalHandler.h"
#include "support/ScratchFiles.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// Decides which widgets unnamedInputs holds to a name. The exclusions have to come first: a scroll
// bar is a QAbstractSlider and a header view is a QAbstractItemView, so the last test alone would
// take both for inputs.
bool isInput(QWidget* w) {
    if (qobject_cast<QScrollBar*>(w) || qobject_cast<QHeaderView*>(w))
        return false;
    // Parts of a composite speak through it: a spin box's text, a combo box's drop-down list.
    if (qobject_cast<QLineEdit*>(w) && qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
        return false;
    // The whole parent chain is searched, since a drop-down's view sits inside a popup container
    // and not directly under its combo box.
    if (qobject_cast<QAbstractItemView*>(w))
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (qobject_cast<QComboBox*>(p))
                return false;
    // The line edit of an editable combo box is not excluded above, so it counts as an input of
    // its own.
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QTextEdit*>(w) ||
           qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractSlider*>(w);
}

// Builds the path from the widget upwards, prepending, so it reads from the window down. Nameless
// widgets on the way are skipped, but the topmost one is kept under its class name. A nameless
// QLineEdit inside "box" in window "frm" gives "frm/box (QLineEdit)".
QString pathOf(QWidget* w) {
    QStringList names;
    for (QWidget* p = w; p; p = p->parentWidget())
        if (!p->objectName().isEmpty() || !p->parentWidget())
            names.prepend(p->objectName().isEmpty() ? p->metaObject()->className() : p->objectName());
    return names.join('/') + " (" + w->metaObject()->className() + ")";
}

// The inputs of a window that no one could find by name.
bool isOperated(QAccessible::Role role) {
    // Roles that fall to the default, such as panes and labels, are not reported themselves, yet
    // walkAccessible still descends through them.
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
        return true;
    default:
        return false;
    }
}

// What a screen reader walks: the accessible tree below the window, where a control without a widget
// of its own (a tool bar's extension button) shows as well.
void walkAccessible(QAccessibleInterface* node, QStringList& unnamed, int depth = 0) {
    // A window without an accessible interface arrives here as null. The depth limit ends the
    // recursion even if the tree should loop; whatever lies deeper is not looked at.
    if (!node || depth > 40)
        return;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        // An invisible child is skipped with everything below it, so controls on a tab page not in
        // front are left to the widget pass in unnamedInputs.
        if (!child || child->state().invisible)
            continue;
        // On this desktop a drop-down list speaks its choice as its name, so only a label says
        // what it is for.
        const bool unlabelled =
            child->role() == QAccessible::ComboBox && child->relations(QAccessible::Label).isEmpty();
        // A name of blanks counts as none. A combo box without a label relation is reported
        // whatever its name says: one showing "pound" would otherwise pass on its current choice.
        if (isOperated(child->role()) && (unlabelled || child->text(QAccessible::Name).trimmed().isEmpty())) {
            // The accessible object may be missing or no widget at all; then only the number of
            // its role can be given.
            QWidget* w = qobject_cast<QWidget*>(child->object());
            unnamed << (w ? pathOf(w) : QStringLiteral("a control of role %1").arg(child->role()));
        }
        // An item view's rows and cells are its own; the view speaks for them.
        if (child->role() != QAccessible::List && child->role() != QAccessible::Tree &&
            child->role() != QAccessible::Table && child->role() != QAccessible::ComboBox)
            walkAccessible(child, unnamed, depth + 1);
    }
}

// Joins two searches. The widget pass also sees inputs on hidden tab pages and in companion
// windows parented to this one; the accessible pass adds buttons and controls that have no widget.
QStringList unnamedInputs(QWidget* window) {
    QStringList unnamed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!isInput(w))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
        // An input with no accessible interface is as unreachable as one with an empty name, so it
        // is reported too.
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << pathOf(w);
    }
    walkAccessible(QAccessible::queryAccessibleInterface(window), unnamed);
    // Both passes can report the same widget with the same path. Two widgets sharing a path also
    // become one entry, which leaves the verdict alone, since expectNamed asks only whether the
    // list is empty.
    unnamed.removeDuplicates();
    return unnamed;
}

class AccessibleNamesTest : public ::testing::Test {
public:
    // Runs before the test body opens its first window, so the tips are already set and the
    // windows registered by then.
    void SetUp() override {
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
    }
    // GoogleTest calls this before it destroys the fixture, so the windows go while the context in
    // `t` still exists.
    void TearDown() override { deleteTopLevelWindows(); }
    // A failed expectation does not stop the test, so one run reports the unnamed inputs of every
    // window it reaches. The window is counted either way, and again if it is checked again.
    void expectNamed(QWidget* window) {
        const QStringList unnamed = unnamedInputs(window);
        EXPECT_TRUE(unnamed.isEmpty())
            << window->objectName().toStdString() << ":\n  " << unnamed.join("\n  ").toStdString();
        ++walked;
    }
    // Call this before the step that opens the dialog: exec() does not return until the dialog
    // closes, and it is this handler that closes it.
    void whenShown(const QString& name) {
        onNextModal(name, [this](QWidget* dialog) {
            expectNamed(dialog);
            dialog->close();
        });
    }
    // The assertion leaves only this helper when the button is missing; the test itself goes on.
    // It finds QPushButtons only, so tool buttons are looked up directly where they are needed.
    static void click(QWidget* window, const QString& button) {
        auto* b = window->findChild<QPushButton*>(button);
        ASSERT_TRUE(b) << button.toStdString();
        b->click();
    }
    // The text must match exactly, with its "&" and dots. Disabled actions are passed over, and
    // the return keeps a second action with the same text from running as well.
    static void trigger(QWidget* window, const QString& text) {
        for (QAction* a : window->findChildren<QAction*>())
            if (a->text() == text && a->isEnabled()) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no action " << text.toStdString();
    }

    TestContext t;
    int walked = 0;
};

TEST_F(AccessibleNamesTest, EveryInputOfEveryWindowHasAName) {
    for (WindowKind kind : {WindowKind::Switchboard, WindowKind::Recipe, WindowKind::Inventory,
                            WindowKind::Menu, WindowKind::Wine, WindowKind::Purveyor, WindowKind::Conversion,
                            WindowKind::Notes, WindowKind::Help})
        ASSERT_TRUE(t.windows.open(kind));
    // Narrowed until its tool bar has no room for every command.
    t.windows.find(WindowKind::Notes)->resize(160, 300);
    // Lets the resize and its layout take effect, so the tool bar has already folded commands away
    // when the tree is walked.
    QApplication::processEvents();
    QWidget* menus = t.windows.find(WindowKind::Menu);
    trigger(menus, "&Menu Detail");
    trigger(menus, "Menu &List...");
    QWidget* recipes = t.windows.find(WindowKind::Recipe);
    for (const char* companion : {"&Details", "D&escription", "&Ingredients", "&Prep List"})
        trigger(recipes, companion);
    trigger(t.windows.find(WindowKind::Inventory), "&Details");
    // The companion windows opened above are top-level and visible as well, so this loop checks
    // them together with the main windows.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            expectNamed(window);

    // The dialogs, each while it is on screen.
    auto* tabs = recipes->findChild<QTabWidget*>("tbRecipe");
    tabs->setCurrentIndex(3);
    auto* lines = recipes->findChild<QTreeWidget*>("lvFoodCost");
    // The key presses below act on the current line, so one is chosen first; the sample recipe
    // must have at least one.
    lines->setCurrentItem(lines->topLevelItem(0));
    // Has a handler of its own because it also pins the exact name of the search box.
    onNextModal("frmFindInv", [this](QWidget* finder) {
        expectNamed(finder);
        EXPECT_EQ(finder->findChild<QLineEdit*>("txtFind")->accessibleName(), "Search Text");
        finder->close();
    });
    QTest::keyClick(lines, Qt::Key_Return);
    whenShown("frmConvQuantity");
    // On the same line, Return alone opened the finder; with Ctrl it opens the quantity
    // conversion.
    QTest::keyClick(lines, Qt::Key_Return, Qt::ControlModifier);
    tabs->setCurrentIndex(2);
    whenShown("frmAddMenuRec");
    click(recipes, "cmdMenuAdd");

    QWidget* inventory = t.windows.find(WindowKind::Inventory);
    inventory->findChild<QTabWidget*>()->setCurrentIndex(1);
    for (const auto& [button, dialog] :
         {std::pair{"cmdAddPriceConv", "frmAddPriceConv"}, std::pair{"cmdAddPrice", "frmAddPrice"}}) {
        // A handler serves one window only, so each round sets a new one before its click.
        whenShown(dialog);
        click(inventory, button);
    }
    whenShown("frmPar");
    trigger(inventory, "&Par Calculations");
    whenShown("frmAllergens");
    trigger(inventory, "A&llergens...");
    trigger(inventory, "&Inventory Ordering");
    // The order sheet is not modal: the command returns with it open, so it is found as a child
    // and checked without a handler.
    QWidget* sheet = inventory->findChild<QWidget*>("frmInvOrder");
    expectNamed(sheet);
    QAbstractItemModel* orders = sheet->findChild<QTableView*>("DBGrid1")->model();
    // Enters a quantity of 2 in the first row through the model, as an edit in the grid would,
    // before the sheet marks orders received.
    orders->setData(orders->index(0, 3), "2", Qt::EditRole);
    whenShown("frmReceived");
    trigger(sheet, "Mark &Received...");
    QWidget* conversion = t.windows.find(WindowKind::Conversion);
    conversion->findChild<QTabWidget*>()->setCurrentIndex(2);
    for (const auto& [button, dialog] :
         {std::pair{"cmdConvItemAdd", "frmAddConvItem"}, std::pair{"cmdConvAdd", "frmAddConv"}}) {
        whenShown(dialog);
        click(conversion, button);
    }
    menus->findChild<QTabWidget*>("tbMenu")->setCurrentIndex(2);
    whenShown("frmAddRecipe");
    click(menus, "cmdRecipeAdd");
    auto* portions = menus->findChild<QTreeWidget*>("lvBanquet");
    portions->setCurrentItem(portions->topLevelItem(0));
    whenShown("frmAddMenuDetail");
    QTest::keyClick(portions, Qt::Key_Return);
    QWidget* wines = t.windows.find(WindowKind::Wine);
    wines->findChild<QTabWidget*>("tbWine")->setCurrentIndex(2);
    whenShown("frmAddMenuWin");
    click(wines, "cmdMenuAdd");
    QWidget* prep = recipes->findChild<QWidget*>("frmPrep");
    whenShown("frmAddPrep");
    trigger(prep, "&Add Item");
    tabs->setCurrentIndex(3);
    whenShown("frmMultiply");
    click(recipes, "cmdMultiply");
    tabs->setCurrentIndex(5);
    whenShown("dlgReportPreview");
    click(recipes, "cmdPrint");
    trigger(recipes, "&Combine Recipes...");
    expectNamed(recipes->findChild<QWidget*>("frmCombineRecipe"));
    tabs->setCurrentIndex(6);
    onNextModal("frmExeList", [this](QWidget* list) {
        expectNamed(list);
        // Set from inside the list's handler, as the second dialog opens on top of the first and
        // must close before the list can.
        whenShown("frmExeChoice");
        list->findChild<QToolButton*>("cmdAdd")->click();
        list->close();
    });
    click(recipes, "cmdAssociation");
    trigger(recipes, "&Kitchen Check...");
    expectNamed(recipes->findChild<QWidget*>("frmKitchenCheck"));
    QWidget* stock = t.windows.find(WindowKind::Inventory);
    // Holds the files to import, apart from the program's directory; it must last until the final
    // import has read its file.
    QTemporaryDir outside;
    // The answer is queued before the command runs, because ScriptedDialogs fails the test when a
    // file is asked for with none waiting.
    t.dialogs.answerOpen(writeScratchFile(outside.filePath("list.csv"), flourPriceList));
    onNextModal("frmImportPrices", [this](QWidget* import) {
        expectNamed(import);
        auto* purveyor = import->findChild<QComboBox*>("cboPurveyor");
        // The purveyor is chosen before the impact button is clicked. findText gives -1 for an
        // unknown name, which would leave nothing selected.
        purveyor->setCurrentIndex(purveyor->findText("Harbor Produce Co."));
        whenShown("frmPriceImpact");
        click(import, "cmdImpact");
        import->close();
    });
    trigger(stock, "Import Price &List...");
    t.dialogs.answerOpen(writeScratchFile(outside.filePath("facts.csv"), "name,yield_percent\nCarrots,85\n"));
    whenShown("frmItemFacts");
    trigger(stock, "Import Item &Facts...");
    t.dialogs.answerOpen(
        writeScratchFile(outside.filePath("pos.csv"), "date,dish,quantity\n2026-12-07,101,3\n"));
    whenShown("frmImportSales");
    trigger(recipes, "Import Sa&les...");
    whenShown("frmCloseCount");
    trigger(stock, "Close Co&unt...");
    whenShown("frmFoodCostVariance");
    trigger(stock, "Food Cost &Variance...");
    whenShown("frmMenuEngineering");
    trigger(t.windows.open(WindowKind::Menu), "Menu &Engineering...");
    whenShown("frmTryPrice");
    trigger(stock, "Price Change &Impact...");
    whenShown("frmHistory");
    trigger(stock, "&History...");
    whenShown("frmKitchenTablets");
    trigger(stock, "Kitchen &Tablets...");
    onNextModal("frmAbout", [this](QWidget* about) {
        whenShown("frmSystemInfo");
        click(about, "cmdSysInfo");
        about->close();
    });
    trigger(recipes, "&About...");
    QWidget* utility = t.windows.open(WindowKind::DataUtilities);
    expectNamed(utility);
    whenShown("frmData");
    utility->findChild<QToolButton*>("cmdDataGrid")->click();
    // Guards against a walk that quietly shrinks. The explicit checks and handlers after the loop
    // over visible windows make 34, so that loop must add at least five.
    EXPECT_GE(walked, 39);
}

} // namespace
