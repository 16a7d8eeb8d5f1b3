/*
 * Drives the helpful tip window and the message boxes as a user would, then checks both what they
 * show and what stays recorded in the kitchen database. The load helper sets a handler for the
 * next modal window before it calls Tips::load, and the handler works the window while that call
 * is still running. What is hidden is read back through a new TipBook each time, and messages are
 * collected by the test context's prompter. The last test uses a real QtPrompter instead, since
 * there the icons are what is checked.
 */
#include "app/HelpfulTipTexts.h"
#include "app/QtPrompter.h"
#include "app/Tips.h"
#include "notes/TipBook.h"
#include "support/ModalHandler.h"
#include "support/TestProgramDir.h"

#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

class TipWindowTest : public ::testing::Test {
protected:
    QString kitchen() const { return t.dir.kitchenPath(); }
    // Opens the book anew for each question, so the answer is what the database holds at that
    // moment and not something an earlier TipBook remembers.
    bool shows(int number) { return TipBook(kitchen()).tipToShow(number).has_value(); }
    QString tipText(int number) {
        for (const auto& [n, text] : helpfulTipTexts())
            if (n == number)
                return text;
        // A number without a tip gives an empty text, so an expectation built on it compares with
        // an empty string.
        return {};
    }

    // Loads a tip and runs `drive` on the tip window; false when no window appeared.
    bool load(int number, const std::function<void(QWidget*)>& drive) {
        bool shown = false;
        onNextModal("frmTip", [&](QWidget* w) {
            shown = true;
            drive(w);
            // `drive` may have closed the window already, as ticking the turn-off-all box does.
            // Otherwise it must be closed here, or the call to Tips::load below would not return.
            if (w->isVisible())
                QTest::mouseClick(w->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
        });
        Tips::load(kitchen(), number, t.prompter, nullptr);
        return shown;
    }
    // A tip that must not appear. Should one appear anyway, the guard closes it and fails the test
    // rather than leave the test waiting on a modal window.
    void loadExpectingNothing(int number) {
        QTimer guard;
        guard.setSingleShot(true);
        // This fires only if a modal window keeps events running for 200 ms. When no window
        // appears, load returns at once, the guard is destroyed with its timer stopped, and the
        // test loses no time waiting.
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "unexpected " << modal->objectName().toStdString();
                modal->close();
            }
        });
        guard.start(200);
        Tips::load(kitchen(), number, t.prompter, nullptr);
    }

    TestContext t;
};

} // namespace

TEST_F(TipWindowTest, ATipIsShownOnceWithItsTextAndMarkedAtOnce) {
    bool hiddenWhileShown = false;
    ASSERT_TRUE(load(18, [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Helpful Tip");
        EXPECT_EQ(w->findChild<QPlainTextEdit*>("txtTip")->toPlainText(), tipText(18));
        EXPECT_TRUE(w->findChild<QCheckBox*>("chkDoNotShow")->isChecked());
        EXPECT_FALSE(w->findChild<QCheckBox*>("chkTurnOffAll")->isChecked());
        // Read while the window is still open: the tip must be marked when it is shown, not when
        // it is closed. A check after load could not tell the two apart.
        hiddenWhileShown = !shows(18);
    }));
    EXPECT_TRUE(hiddenWhileShown);
    loadExpectingNothing(18);
    EXPECT_TRUE(t.prompter.messages().isEmpty());
}

TEST_F(TipWindowTest, UntickingTheBoxBringsTheTipBackNextTime) {
    ASSERT_TRUE(load(18, [](QWidget* w) { w->findChild<QCheckBox*>("chkDoNotShow")->setChecked(false); }));
    EXPECT_TRUE(shows(18));
    // The empty `drive` leaves the closing to load; only the fact that the window came back
    // matters here.
    EXPECT_TRUE(load(18, [](QWidget*) {}));
}

TEST_F(TipWindowTest, AMissingTipShowsAndReportsNothing) {
    // Two ways to have nothing to show: a number that brings up no tip, and a database path with
    // no kitchen behind it. Both must pass without a message.
    loadExpectingNothing(2);
    Tips::load(t.dir.path() + "missing.mdb", 18, t.prompter, nullptr);
    EXPECT_TRUE(t.prompter.messages().isEmpty());
}

TEST_F(TipWindowTest, NextTipPagesRoundAndShowsEachTipsOwnFlag) {
    // Tip 1 is hidden beforehand so that the box has to change on the way: from 85 the first click
    // wraps round to 1, which is ticked, and the second goes to 11, which is not.
    TipBook(kitchen()).setHidden(1, true);
    ASSERT_TRUE(load(85, [&](QWidget* w) {
        auto* box = w->findChild<QCheckBox*>("chkDoNotShow");
        QTest::mouseClick(w->findChild<QPushButton*>("cmdNext"), Qt::LeftButton);
        EXPECT_EQ(w->findChild<QPlainTextEdit*>("txtTip")->toPlainText(), tipText(1))
            << "after the last comes the first";
        EXPECT_TRUE(box->isChecked());
        QTest::mouseClick(w->findChild<QPushButton*>("cmdNext"), Qt::LeftButton);
        EXPECT_EQ(w->findChild<QPlainTextEdit*>("txtTip")->toPlainText(), tipText(11));
        EXPECT_FALSE(box->isChecked());
    }));
    // 85 was marked by being loaded and 1 by the line at the start; 11 was only paged to.
    EXPECT_FALSE(shows(85));
    EXPECT_FALSE(shows(1));
    EXPECT_TRUE(shows(11)) << "paging past a tip leaves its flag as it was";
}

TEST_F(TipWindowTest, TurningOffAllTipsHidesThemAndCloses) {
    bool closed = false;
    ASSERT_TRUE(load(30, [&](QWidget* w) {
        w->findChild<QCheckBox*>("chkTurnOffAll")->setChecked(true);
        // Taken inside the handler, before load gets its chance to click the close button, so it
        // proves that ticking the box closed the window.
        closed = !w->isVisible();
    }));
    EXPECT_TRUE(closed);
    for (const auto& tip : helpfulTipTexts())
        EXPECT_FALSE(shows(tip.first));
    EXPECT_EQ(t.prompter.texts(),
              QStringList{"All of our annoying but perhaps useful 'Helpful Tips' have been hidden!"});
}

TEST_F(TipWindowTest, ShowAllAndHideAllSayWhatTheyDid) {
    Tips::hideAll(kitchen(), t.prompter);
    EXPECT_FALSE(shows(15));
    Tips::showAll(kitchen(), t.prompter);
    for (const auto& tip : helpfulTipTexts())
        EXPECT_TRUE(shows(tip.first));
    EXPECT_EQ(t.prompter.texts(),
              (QStringList{"All of our annoying but perhaps useful 'Helpful Tips' have been hidden!",
                           "All of our 'Helpful Tips' have been reactivated!"}));
}

// A message that tells a result shows the information mark, not the helpful tip's light bulb; a
// question shows the question mark.
TEST(MessageIconTest, AResultIsInformationAndAQuestionAQuestion) {
    QtPrompter prompter;
    QImage shown;
    QMessageBox::Icon questionIcon = QMessageBox::NoIcon;
    onNextModal("dlgMessage", [&](QWidget* box) {
        // Copied while the box is open, because the comparisons come after it has closed.
        shown = static_cast<QMessageBox*>(box)->iconPixmap().toImage();
        static_cast<QMessageBox*>(box)->accept();
    });
    prompter.inform("The data directory has been changed to /srv/kitchen");
    const QImage bulb = QIcon::fromTheme("dialog-information").pixmap(48).toImage();
    // An empty picture would differ from the bulb as well, so the comparison below means something
    // only when this holds.
    EXPECT_FALSE(shown.isNull());
    EXPECT_NE(shown.convertToFormat(QImage::Format_ARGB32), bulb.convertToFormat(QImage::Format_ARGB32));
    // The expected icon is drawn at the size that was shown, and both are brought to one pixel
    // format, since images of different size or format never compare equal.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), QIcon(":/images/information.svg")
                                                                .pixmap(shown.size())
                                                                .toImage()
                                                                .convertToFormat(QImage::Format_ARGB32));

    onNextModal("dlgMessage", [&](QWidget* box) {
        questionIcon = static_cast<QMessageBox*>(box)->icon();
        static_cast<QMessageBox*>(box)->reject();
    });
    prompter.confirm("Clear the current order?", "Delete Order");
    EXPECT_EQ(questionIcon, QMessageBox::Question);
}
