/*
 * Drives the switchboard with simulated clicks and keys and checks which windows it opens, then
 * tests the wait window by itself. The destinations are bare widgets from factories registered in
 * SetUp; each factory appends its kind to a shared list, which tells a test what was created and
 * in what order. Tip eleven comes up before a destination opens unless the tip book has it hidden,
 * so tests that are not about the tip hide it first. Windows that delete themselves are held by
 * QPointer, and their end is awaited through the event loop.
 */
#include "app/ProductLabels.h"
#include "app/WaitWindow.h"
#include "notes/TipBook.h"
#include "shell/SwitchboardWindow.h"
#include "support/ModalHandler.h"
#include "support/TestProgramDir.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// A hidden widget of the same name does not count and does not end the search.
bool isShown(const QString& objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == objectName && w->isVisible())
            return true;
    return false;
}

class SwitchboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Just these three kinds can be opened; the first test relies on the others being
        // unregistered to find their buttons disabled.
        for (WindowKind kind : {WindowKind::Recipe, WindowKind::Conversion, WindowKind::Notes})
            t.windows.registerKind(kind, [this, kind] {
                auto* w = new QWidget;
                w->setObjectName(QStringLiteral("target%1").arg(int(kind)));
                // Runs when a window is created, not when an existing one is shown again, so the
                // list's size reveals reuse.
                created << kind;
                return w;
            });
        switchboard = new SwitchboardWindow(t.context);
        t.windows.adopt(WindowKind::Switchboard, switchboard);
        switchboard->show();
    }
    void TearDown() override {
        // Closes whatever a test left open, then lets queued events run while the context still
        // exists, as members are destroyed after TearDown.
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QApplication::processEvents();
    }

    QToolButton* button(const QString& name) { return switchboard->findChild<QToolButton*>(name); }
    bool tipHidden(int number) { return !TipBook(t.dir.kitchenPath()).tipToShow(number); }

    TestContext t;
    // Becomes null when the switchboard is deleted, which tests use as the sign that it has
    // closed.
    QPointer<SwitchboardWindow> switchboard;
    QList<WindowKind> created;
};

} // namespace

TEST_F(SwitchboardTest, EveryButtonHasItsToolTipAndLabel) {
    const struct {
        const char* button;
        const char* toolTip;
        const char* label;
    } expected[] = {
        {"cmdShRecipe", "Show Recipes", "Recipes"},
        {"cmdShInventory", "Show Inventory", "Inventory"},
        {"cmdShMenu", "Show Menu", "Menus"},
        {"cmdShWine", "Show Wine", "Wine"},
        {"cmdShInformation", "Show Information", "Information"},
        {"cmdShPurveyor", "Show Purveyor", "Purveyors"},
        {"cmdShConversion", "Show Conversion", "Conversion"},
        {"Command1", "Show Notes", "Notes"},
        {"cmdShDataUtility", "Show Data Utilities", "Data Utilities"},
    };
    for (const auto& e : expected) {
        QToolButton* b = button(e.button);
        ASSERT_TRUE(b) << e.button;
        EXPECT_EQ(b->toolTip(), e.toolTip);
        // A label is named after its button with "lbl" in front, so "Command1" has "lblCommand1".
        EXPECT_EQ(switchboard->findChild<QLabel*>(QString("lbl") + e.button)->text(), e.label);
    }
    EXPECT_EQ(switchboard->windowTitle(), "Pantrio");
    EXPECT_EQ(switchboard->findChild<QPushButton*>("cmdOK")->toolTip(), "Close");
    EXPECT_EQ(switchboard->findChild<QLabel*>("lblVersion")->text(), "Version 6.8");
    EXPECT_EQ(switchboard->findChild<QLabel*>("lblTitle")->text(), "Pantrio");
    EXPECT_EQ(switchboard->findChild<QLabel*>("lblCaption")->text(), "Where do you want to go today?");

    // Only windows this build can open are offered.
    EXPECT_TRUE(button("cmdShRecipe")->isEnabled());
    EXPECT_FALSE(button("cmdShInventory")->isEnabled());
    EXPECT_FALSE(button("cmdShDataUtility")->isEnabled());
}

TEST_F(SwitchboardTest, ARecordWindowOpensAfterTipElevenAndReplacesTheSwitchboard) {
    QString tipText;
    // Set before the click, because the modal tip runs inside it: the handler must close the tip
    // for mouseClick() to return. The text is copied out, as the tip may be gone afterwards.
    onNextModal("frmTip", [&](QWidget* tip) {
        tipText = tip->findChild<QPlainTextEdit*>("txtTip")->toPlainText();
        EXPECT_TRUE(created.isEmpty()) << "the tip comes before the window";
        QTest::mouseClick(tip->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
    });
    QTest::mouseClick(button("cmdShRecipe"), Qt::LeftButton);

    EXPECT_TRUE(tipText.startsWith("Every window can reach every other one"));
    // Closing the tip once is enough for it not to be shown again.
    EXPECT_TRUE(tipHidden(11));
    ASSERT_EQ(created, QList<WindowKind>{WindowKind::Recipe});
    QWidget* recipe = t.windows.find(WindowKind::Recipe);
    EXPECT_TRUE(recipe->isVisible());
    // The switchboard is not necessarily gone when the click returns, so the test keeps events
    // running until the pointer is null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !switchboard; }));
    // The wait window goes, with its busy cursor, once the opened window has painted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isShown("frmWait"); }));
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(SwitchboardTest, ConversionAndNotesLeaveTheSwitchboardOpenAndNotesAsksNoTip) {
    TipBook(t.dir.kitchenPath()).setHidden(11, true);
    QTest::mouseClick(button("cmdShConversion"), Qt::LeftButton);
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(created, (QList<WindowKind>{WindowKind::Conversion, WindowKind::Notes}));
    QApplication::processEvents();
    EXPECT_TRUE(switchboard && switchboard->isVisible());

    // Opening again reuses the window.
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    EXPECT_EQ(created.size(), 2);
}

TEST_F(SwitchboardTest, EnterAndSpaceGoToTheFocusedDestinationAndEscapeDoesNotEndTheProgram) {
    TipBook(t.dir.kitchenPath()).setHidden(11, true);
    switchboard->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the key
    // clicks below need this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(switchboard));
    button("cmdShConversion")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    button("Command1")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(created, (QList<WindowKind>{WindowKind::Conversion, WindowKind::Notes}));

    // The windows just opened may have taken the activation, so it is brought back before Escape
    // is sent.
    switchboard->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(switchboard));
    QTest::keyClick(switchboard, Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_TRUE(switchboard && switchboard->isVisible()) << "a record window can still be opened from it";

    auto* close = switchboard->findChild<QPushButton*>("cmdOK");
    close->setFocus();
    // Unlike Escape, Enter on the focused close button does end the switchboard.
    QTest::keyClick(close, Qt::Key_Enter);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !switchboard; }));
}

TEST(WaitWindowTest, ItCoversTheOpeningWithTheBusyCursorUntilTheTargetPaints) {
    // The wait window deletes itself once its target has painted; the QPointer lets the test see
    // that.
    QPointer<WaitWindow> wait = new WaitWindow;
    EXPECT_EQ(wait->findChild<QLabel*>("Label1")->text(), "Loading...Please Be Patient");
    EXPECT_EQ(wait->findChild<QLabel*>("lblVersion")->text(), ProductLabels::shortVersion());
    wait->setText("Loading Recipes... Please Be Patient!");
    wait->show();
    // Asserted, not just expected, because the next line dereferences the cursor.
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    QWidget target;
    // The target is still hidden and cannot paint, so processing events here must leave the wait
    // window open. Showing the target is what releases it, and the override cursor has to go with
    // it.
    wait->closeWhenPainted(&target);
    QApplication::processEvents();
    EXPECT_TRUE(wait) << "nothing has painted yet";
    target.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !wait; }));
    EXPECT_FALSE(QApplication::overrideCursor());
}
