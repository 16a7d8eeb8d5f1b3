// What a chef does without the mouse: the small dialogs take Enter, Tab goes down a form as it is
// shown, and no two entries of a menu answer to one Alt key.

#include "framework/RecordWindow.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"
#include "support/ModalHandler.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
    }
    void TearDown() override { deleteTopLevelWindows(); }

    QWidget* open(WindowKind kind, int tab) {
        QWidget* window = t.windows.open(kind);
        EXPECT_TRUE(window);
        window->findChild<QTabWidget*>()->setCurrentIndex(tab);
        return window;
    }
    static void trigger(QWidget* window, const QString& text) {
        for (QAction* a : window->findChildren<QAction*>())
            if (a->text() == text)
                return a->trigger();
        ADD_FAILURE() << "no action " << text.toStdString();
    }
    qint64 count(const QString& sql) {
        Database kitchen = Database::open(t.dir.kitchenPath());
        Statement query = kitchen.prepare(sql);
        return query.step() ? query.integer(0) : -1;
    }

    TestContext t;
};

// Types `text` into the dialog's box `field` and presses Enter there: the dialog must accept.
std::function<void(QWidget*)> typeAndEnter(const QString& field, const QString& text, bool* accepted) {
    return [=](QWidget* dialog) {
        auto* box = dialog->findChild<QWidget*>(field);
        ASSERT_TRUE(box) << field.toStdString();
        box->setFocus();
        if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->isEditable())
            combo->lineEdit()->clear();
        else if (auto* line = qobject_cast<QLineEdit*>(box))
            line->clear();
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        *accepted = static_cast<QDialog*>(dialog)->result() == QDialog::Accepted && !dialog->isVisible();
        if (dialog->isVisible())
            dialog->close();
    };
}

TEST_F(KeyboardTest, EnterAcceptsASmallDialogFromAnyOneLineField) {
    QWidget* inventory = open(WindowKind::Inventory, 1);
    QWidget* recipes = open(WindowKind::Recipe, 2);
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
        {"frmPar", "txtParPercent", "50", [&] { trigger(inventory, "&Par Calculations"); }},
        // The beginning of the one menu it begins is enough.
        {"frmAddMenuRec", "cboMenu", "aut", [&] { recipes->findChild<QPushButton*>("cmdMenuAdd")->click(); }},
    };
    const QString onMenu = "SELECT count(*) FROM MenuCompile JOIN Menu ON ID_Menu = Menu_ID "
                           "WHERE Name = 'Autumn Tasting Menu' AND Recipe_ID IS NOT NULL";
    const qint64 before = count(onMenu);
    for (const auto& c : cases) {
        bool accepted = false;
        onNextModal(c.dialog, typeAndEnter(c.field, c.text, &accepted));
        c.open();
        EXPECT_TRUE(accepted) << c.dialog << " " << c.field;
    }
    EXPECT_EQ(count(onMenu), before + 1) << "the recipe is put on the menu completed";

    // A beginning of several names completes to the first and waits for a second Enter.
    {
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
            reached << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        dialog->close();
    });
    inventory->findChild<QPushButton*>("cmdAddPriceConv")->click();
    EXPECT_EQ(reached, QStringList({"txtPrice", "cboConversion", "cboConvUnit", "txtDate", "cboPurveyor"}));
}

} // namespace
