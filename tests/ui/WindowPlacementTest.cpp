// Every window opens on the screen, no smaller than its contents, and where the user last left a
// window of its kind.

#include "app/WindowPlacement.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "store/OptionsRecord.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// Opens real program windows and plain Qt ones under the same application-wide filter, so
// placement is tested for both. The filter is installed before any window opens and removed before
// the windows are deleted.
class WindowPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
        qApp->installEventFilter(&placement);
    }
    void TearDown() override {
        qApp->removeEventFilter(&placement);
        deleteTopLevelWindows();
    }
    static QRect freeArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    TestContext t;
    WindowPlacement placement{t.dir.optionsPath()};
};

TEST_F(WindowPlacementTest, AWindowOpensOnTheScreenAndNoSmallerThanItsContents) {
    // A window's own size larger than the screen, as a large window is on a small or scaled one.
    QWidget large;
    large.setObjectName("frmLarge");
    // Three times the free area each way: on 800x600 that asks for 2400x1800, which can fit only
    // if the window is made smaller as it opens.
    large.resize(freeArea().size() * 3);
    large.show();
    EXPECT_TRUE(freeArea().contains(large.frameGeometry()));

    auto* notes = new QMainWindow;
    notes->setObjectName("frmNarrow");
    QToolBar* bar = notes->addToolBar("Tools");
    for (const char* command : {"New", "Save", "Delete", "Previous", "Next", "Undo", "Exit"})
        bar->addAction(command);
    // Far narrower than seven commands need, so the window has to be widened on opening for the
    // check below to hold.
    notes->resize(120, 200);
    notes->show();
    QApplication::processEvents();
    EXPECT_GE(notes->width(), bar->sizeHint().width()) << "the tool bar is not cut to its overflow button";
    // The check above is an EXPECT, so this line is reached even when it fails.
    delete notes;
}

TEST_F(WindowPlacementTest, AWindowReturnsWhereItWasLeftAndBackOntoAScreenThatIsThere) {
    QWidget* wines = t.windows.open(WindowKind::Wine);
    ASSERT_TRUE(wines);
    const QRect area = freeArea();
    // Slightly above the minimum size and off the corner, so that coming back to exactly this
    // place is no accident.
    wines->setGeometry(QRect(area.topLeft() + QPoint(40, 30), wines->minimumSize() + QSize(30, 20)));
    const QRect left = wines->geometry();
    wines->close();
    QApplication::processEvents();

    wines = t.windows.open(WindowKind::Wine);
    EXPECT_EQ(wines->geometry(), left);
    // Closed before a place is written by hand below, so that this closing cannot come after it.
    wines->close();
    QApplication::processEvents();

    // Left on a screen since unplugged.
    QWidget gone;
    // Never shown: it only borrows the wine window's name and produces a saved geometry that lies
    // beyond the right edge of the screen.
    gone.setObjectName("frmWine");
    gone.setGeometry(QRect(area.topRight() + QPoint(3000, 2000), left.size()));
    OptionsRecord(t.dir.optionsPath()).setWindowPlace("frmWine", gone.saveGeometry());
    wines = t.windows.open(WindowKind::Wine);
    EXPECT_TRUE(area.intersects(wines->frameGeometry()));
    // Overlapping the screen is not enough; the top left corner must be on it too, so the window
    // can be reached.
    EXPECT_TRUE(area.contains(wines->geometry().topLeft()));
}

TEST_F(WindowPlacementTest, ADialogCentresOverItsWindowAtTheSizeItWasLeft) {
    QWidget owner;
    owner.setObjectName("frmOwner");
    owner.setGeometry(QRect(freeArea().topLeft() + QPoint(100, 100), QSize(600, 400)));
    owner.show();
    QSize left;
    // The first pass opens at 200x100 and leaves the dialog at 260x140. The second asks for
    // 200x100 again and must get 260x140, still centred.
    for (int opening = 0; opening < 2; ++opening) {
        QDialog dialog(&owner);
        dialog.setObjectName("frmSmall");
        dialog.resize(200, 100);
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(dialog.frameGeometry().center(), owner.frameGeometry().center()) << opening;
        if (opening == 1) {
            EXPECT_EQ(dialog.size(), left);
        }
        dialog.resize(260, 140);
        left = dialog.size();
    }
}

} // namespace
