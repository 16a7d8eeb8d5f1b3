// What a chef does without the mouse: the small dialogs take Enter, Tab goes down a form as it is
// shown, and no two entries of a menu answer to one Alt key.

#include "framework/PictureFrame.h"
#include "framework/RecordWindow.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"
#include "support/ModalHandler.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"
#include "support/WindowActions.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// Plays a chef who uses only the keyboard, sending simulated key presses to the program's real
// windows and checking focus, stored rows and menu captions afterwards. The fixture prepares a
// kitchen and registers the windows, and a test then opens the ones it needs. A modal dialog holds
// up the click that opens it, so the tests hand their key presses to onNextModal first and click
// second. Two helpers at the end collect the Alt keys menu by menu for the last test.
class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
    }
    // Runs before the fixture's members are destroyed, so the windows go while the context they
    // were registered with still exists.
    void TearDown() override { deleteTopLevelWindows(); }

    // `tab` counts from 0, so 1 is the second tab. The tab widget is looked up by type alone, and
    // one directly inside the window is preferred to one nested deeper.
    QWidget* open(WindowKind kind, int tab) {
        QWidget* window = t.windows.open(kind);
        EXPECT_TRUE(window);
        window->findChild<QTabWidget*>()->setCurrentIndex(tab);
        return window;
    }
    // Opens the kitchen file anew on each call, so the number comes from what is stored and not
    // from what a window holds. -1 stands for a query that gave no row.
    qint64 count(const QString& sql) {
        Database kitchen = Database::open(t.dir.kitchenPath());
        Statement query = kitchen.prepare(sql);
        return query.step() ? query.integer(0) : -1;
    }

    // GoogleTest builds a new fixture for each test, so no rows or windows carry over through this
    // member.
    TestContext t;
};

// Types `text` into the dialog's box `field` and presses Enter there: the dialog must accept.
std::function<void(QWidget*)> typeAndEnter(const QString& field, const QString& text, bool* accepted) {
    // The handler runs after this function has returned, so it holds copies of the texts.
    // `accepted` is copied as a pointer only: the caller's bool must live until the dialog is
    // done.
    return [=](QWidget* dialog) {
        auto* box = dialog->findChild<QWidget*>(field);
        // A failed assertion leaves only this lambda, and `*accepted` then keeps the value the
        // caller gave it.
        ASSERT_TRUE(box) << field.toStdString();
        box->setFocus();
        // The keys go to the field itself: under a loaded machine the dialog may not be the active
        // window yet, and the application then has no focus widget to send them to.
        QWidget* typed = box;
        // An editable combo box takes its typing in an inner line edit. The old text is cleared in
        // either kind of field, or the new text would be added to it.
        if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->isEditable()) {
            combo->lineEdit()->clear();
            typed = combo->lineEdit();
        } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
            line->clear();
        }
        QTest::keyClicks(typed, text);
        QTest::keyClick(typed, Qt::Key_Return);
        *accepted = static_cast<QDialog*>(dialog)->result() == QDialog::Accepted && !dialog->isVisible();
        // Closed only after the result has been read, and only if Enter did not do it. A dialog
        // left open would keep the click that opened it from returning.
        if (dialog->isVisible())
            dialog->close();
    };
}

TEST_F(KeyboardTest, EnterAcceptsASmallDialogFromAnyOneLineField) {
    QWidget* inventory = open(WindowKind::Inventory, 1);
    QWidget* recipes = open(WindowKind::Recipe, 2);
    // One row for each field to try. Enter ends the dialog, so a second field of the same dialog
    // needs a row and an opening of its own.
    const struct {
        const char* dialog;
        const char* field;
        const char* text;
        std::function<void()> open;
    } cases[] = {
        {"frmAddPriceConv", "txtPrice", "3.45",
         [&] { inventory->findChild<QPushButton*>("cmdAddPriceConv")->click(); }},
        {"frmAddPriceConv", "txtDate", "12/1/2026",
         [&] { inventory->findChild<QPushButton*>("cmdAddPriceConv")->click(); }},
        {"frmAddPrice", "txtUnit", "pound",
         [&] { inventory->findChild<QPushButton*>("cmdAddPrice")->click(); }},
        {"frmPar", "txtParPercent", "50", [&] { triggerAction(inventory, "&Par Calculations"); }},
        // The beginning of the one menu it begins is enough.
        {"frmAddMenuRec", "cboMenu", "aut", [&] { recipes->findChild<QPushButton*>("cmdMenuAdd")->click(); }},
    };
    // Lines without a recipe are left out, so the count rises only if "aut" was completed to the
    // full menu name and the recipe itself was stored.
    const QString onMenu = "SELECT count(*) FROM MenuCompile JOIN Menu ON ID_Menu = Menu_ID "
                           "WHERE Name = 'Autumn Tasting Menu' AND Recipe_ID IS NOT NULL";
    // Taken before the loop, so the test depends on the change and not on how many recipes the
    // menu starts with.
    const qint64 before = count(onMenu);
    for (const auto& c : cases) {
        bool accepted = false;
        // Must come before c.open(), which returns only when the dialog has closed. That is also
        // why `accepted` can be checked straight after it.
        onNextModal(c.dialog, typeAndEnter(c.field, c.text, &accepted));
        c.open();
        EXPECT_TRUE(accepted) << c.dialog << " " << c.field;
    }
    // Just the last case adds to a menu, so the whole loop must add exactly one line.
    EXPECT_EQ(count(onMenu), before + 1) << "the recipe is put on the menu completed";

    // A beginning of several names completes to the first and waits for a second Enter.
    {
        // The extra block closes this connection before the dialog opens. From here on "autumn"
        // begins two names, Autumn Brunch and Autumn Tasting Menu.
        Database kitchen = Database::open(t.dir.kitchenPath());
        insertRow(kitchen, "Menu", {{"Name", "Autumn Brunch"}});
    }
    QString shown;
    onNextModal("frmAddMenuRec", [&](QWidget* dialog) {
        auto* list = dialog->findChild<QComboBox*>("cboMenu");
        list->setFocus();
        list->lineEdit()->clear();
        QTest::keyClicks(list->lineEdit(), "autumn");
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        // Read between the two presses: the first Enter must have filled in the name and left the
        // dialog open, the second must close it.
        shown = list->currentText();
        EXPECT_TRUE(dialog->isVisible());
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
    });
    recipes->findChild<QPushButton*>("cmdMenuAdd")->click();
    EXPECT_EQ(shown, "Autumn Brunch");
}

TEST_F(KeyboardTest, TabGoesDownThePrimaryPriceDialogAsItIsShown) {
    QWidget* inventory = open(WindowKind::Inventory, 1);
    QStringList reached;
    onNextModal("frmAddPriceConv", [&](QWidget* dialog) {
        dialog->findChild<QWidget*>("txtPrice")->setFocus();
        for (int i = 0; i < 5; ++i) {
            // The name is noted before Tab is pressed, so the first entry is the starting field
            // and five rounds record four moves.
            reached << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        dialog->close();
    });
    inventory->findChild<QPushButton*>("cmdAddPriceConv")->click();
    EXPECT_EQ(reached, QStringList({"txtPrice", "cboConversion", "cboConvUnit", "txtDate", "cboPurveyor"}));
}

TEST_F(KeyboardTest, TheCostingButtonsNameTheKeysTheirMenuEntriesAnswerTo) {
    QWidget* recipes = open(WindowKind::Recipe, 3);
    const QHash<QString, QString> entryOf{{"cmdAddIngredient", "&Add Ingredient"},
                                          {"cmdChangeIngredient", "&Edit Ingredient"},
                                          {"cmdDeleteIngredient", "D&elete Ingredient"}};
    for (auto it = entryOf.cbegin(); it != entryOf.cend(); ++it) {
        auto* button = recipes->findChild<QPushButton*>(it.key());
        ASSERT_TRUE(button) << it.key().toStdString();
        QAction* entry = nullptr;
        // Goes through the actions at any depth below the window. The caption must match with its
        // ampersand, so moving the Alt key in a caption means changing it here too.
        for (QAction* a : recipes->findChildren<QAction*>())
            if (a->text() == it.value())
                entry = a;
        ASSERT_TRUE(entry) << it.value().toStdString();
        // Read from the menu entry and not written out here. With a shortcut of Ctrl+N, the
        // button's tool tip and accessible name would both have to end in two spaces and "Ctrl+N".
        const QString key = entry->shortcut().toString();
        EXPECT_TRUE(button->toolTip().endsWith("  " + key)) << button->toolTip().toStdString();
        EXPECT_TRUE(button->accessibleName().endsWith("  " + key)) << button->accessibleName().toStdString();
    }
}

TEST_F(KeyboardTest, TabReachesThePriceChart) {
    QWidget* inventory = open(WindowKind::Inventory, 1);
    inventory->show();
    inventory->activateWindow();
    // Until a window of the program is active, QApplication::focusWidget() is null and there is
    // nothing to send Tab to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(inventory));
    QWidget* chart = inventory->findChild<QWidget*>("chtPriceHistory");
    ASSERT_TRUE(chart);
    inventory->findChild<QWidget*>("lvPrimaryPrice")->setFocus();
    // The limit of 40 ends the loop if Tab goes round without meeting the chart; the check below
    // then fails.
    for (int i = 0; i < 40 && QApplication::focusWidget() != chart; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), chart);
}

TEST_F(KeyboardTest, EscapeClosesThePictureWindowAndTheMenuDetail) {
    QWidget* menus = open(WindowKind::Menu, 1);
    triggerAction(menus, "&Menu Detail");
    QWidget* detail = menus->findChild<QWidget*>("frmMenuDetail");
    ASSERT_TRUE(detail);
    auto* picture = new PictureWindow("frmPictureRec", "Recipe Picture - Pantrio", nullptr);
    // The window has no parent to delete it, so closing it must. The deletion waits for the event
    // loop, which lets the loop below still ask whether it is visible.
    picture->setAttribute(Qt::WA_DeleteOnClose);
    picture->show();
    // The cast gives both entries the type QWidget*, without which the list has no single type to
    // loop over.
    for (QWidget* window : {detail, static_cast<QWidget*>(picture)}) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << window->objectName().toStdString();
        // Escape goes to the focused child if there is one, as a real key would, and must close
        // the window from there.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }
}

// Entries whose captions, with their Alt keys, are the program's own fixed texts and share a key by
// those texts alone; the menu cycles through them on the key. Any entry added beside them must keep
// clear of their keys.
const QSet<QString> fixedClashes{
    "&Paste / &Previous Record",
    "&Paste / &Previous Record / &Pricing",
    "Export &Picture... / &Print...",
    "&Export Information... / &Export Attached File...",
    "&Export Menu... / &Export Attached File...",
    "&Edit Ingredient / D&elete Ingredient",
    "I&nformation / &Note",
    "&Purveyor / &Prep List",
    "&Purveyor / &Par Calculations",
    "&Inventory / &Ingredients",
    "&Clear Filter / &Combine Recipes...",
};

// The Alt keys of one menu, with the entries that answer to each one more than once.
QStringList clashesIn(const QString& where, const QList<QAction*>& entries) {
    // Captions are grouped by lower-case key in menu order. The texts in fixedClashes must
    // therefore list their entries in that order, joined by " / ".
    QHash<QChar, QStringList> byKey;
    for (QAction* entry : entries) {
        const QString text = entry->text();
        // A doubled ampersand is a literal one and is stepped over as a pair. In "Salt && &Pepper"
        // the search stops at 5, goes on from 7, finds 8 and takes p. Separators have no text and
        // never enter the loop.
        for (qsizetype i = text.indexOf('&'); i >= 0 && i + 1 < text.size(); i = text.indexOf('&', i + 2))
            if (text[i + 1] != '&') {
                byKey[text[i + 1].toLower()] << text;
                break;
            }
    }
    QStringList clashes;
    // A known clash is excused by its whole text. A third entry on the same key makes a different
    // text and is reported, unless that one is listed too.
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (it.value().size() > 1 && !fixedClashes.contains(it.value().join(" / ")))
            clashes << where + ": " + it.value().join(" / ");
    return clashes;
}

QStringList clashesOf(QWidget* window) {
    QStringList clashes;
    // The titles on the bar form one group and each menu another, since a key has to be unique
    // only among entries offered together.
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        clashes << clashesIn(window->objectName(), bar->actions());
        for (QMenu* menu : bar->findChildren<QMenu*>())
            clashes << clashesIn(window->objectName() + " > " + menu->title(), menu->actions());
    }
    return clashes;
}

TEST_F(KeyboardTest, NoTwoEntriesOfAMenuShareAnAltKey) {
    for (WindowKind kind : {WindowKind::Recipe, WindowKind::Inventory, WindowKind::Menu, WindowKind::Wine,
                            WindowKind::Information, WindowKind::Purveyor, WindowKind::Conversion,
                            WindowKind::Notes, WindowKind::Help})
        ASSERT_TRUE(t.windows.open(kind));
    QWidget* recipes = t.windows.find(WindowKind::Recipe);
    for (const char* companion : {"&Details", "D&escription", "&Ingredients", "&Prep List"})
        triggerAction(recipes, companion);
    triggerAction(t.windows.find(WindowKind::Menu), "&Menu Detail");
    triggerAction(t.windows.find(WindowKind::Inventory), "&Inventory Ordering");
    QStringList clashes;
    int windows = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() || !top->findChildren<QMenuBar*>().isEmpty()) {
            // The search goes down through inner windows as well, so a clash in one of those can
            // be listed more than once. The test only asks that the list be empty.
            clashes << clashesOf(top);
            for (QWidget* inner : top->findChildren<QMainWindow*>())
                clashes << clashesOf(inner);
            ++windows;
        }
    // Nine kinds were opened, so ten means that at least one further window was looked at. Without
    // this an empty search would pass.
    EXPECT_GE(windows, 10);
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join("\n").toStdString();
}

} // namespace
