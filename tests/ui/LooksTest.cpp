// How the program looks beside the desktop: with a dark palette every text it colours itself still
// reads (its dark blue and red are chosen against the background they sit on), and a command that
// works never wears the grey of one that does not.

#include "app/TextColors.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "store/Database.h"
#include "support/DarkPalette.h"
#include "support/ModalHandler.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"
#include "support/WindowActions.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// The texts of `window` that do not stand out from what they are written on.
QStringList unreadable(QWidget* window) {
    QStringList found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // isVisibleTo also works for a window that is not on screen. Pages behind the current tab
        // count as hidden, so a caller has to choose the tab before asking. Disabled widgets are
        // passed over, as their text is meant to be faint.
        if (!w->isVisibleTo(window) || !w->isEnabled())
            continue;
        const QPalette& p = w->palette();
        const auto check = [&](const QString& what, const QColor& text, const QColor& ground) {
            // The same floor that the last test here asks of TextColors::readable. On this scale
            // black on white is 21.
            if (TextColors::contrast(text, ground) < 4.5)
                found << window->objectName() + "/" + w->objectName() + " " + what + ": " + text.name() +
                             " on " + ground.name();
        };
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty())
            check("label", p.color(QPalette::WindowText), p.color(QPalette::Window));
        if (qobject_cast<QLineEdit*>(w))
            check("box", p.color(QPalette::Text), p.color(QPalette::Base));
        // Only cells with a brush of their own are checked; one without is drawn in the list's
        // ordinary text colour. Child rows are not visited.
        if (auto* list = qobject_cast<QTreeWidget*>(w))
            for (int r = 0; r < list->topLevelItemCount(); ++r)
                for (int c = 0; c < list->columnCount(); ++c)
                    if (const QBrush brush = list->topLevelItem(r)->foreground(c);
                        brush.style() != Qt::NoBrush)
                        check(QStringLiteral("row %1 column %2").arg(r).arg(c), brush.color(),
                              p.color(QPalette::Base));
    }
    return found;
}

// Runs a test under the Fusion style and a dark palette. Both belong to the whole application, so
// the former ones are kept and put back for the tests that follow.
class DarkPaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name is kept and not the pointer, because QApplication deletes the old style when a
        // new one is set.
        style_ = QApplication::style()->name();
        palette_ = QApplication::palette();
        // Style first, palette second: changing the style can set the palette back to its
        // defaults. TearDown keeps the same order.
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QApplication::setPalette(darkPalette());
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
        // An item without a price leaves costs incomplete, so the warnings show.
        Database kitchen = Database::open(t.dir.kitchenPath());
        // Done before any window is opened, so the costs are already incomplete when the recipe
        // window reads them.
        kitchen.exec("UPDATE Inventory SET Price = NULL WHERE Name = 'Kosher salt'");
    }
    void TearDown() override {
        deleteTopLevelWindows();
        QApplication::setStyle(QStyleFactory::create(style_));
        QApplication::setPalette(palette_);
    }

    TestContext t;
    QString style_;
    QPalette palette_;
};

TEST_F(DarkPaletteTest, TheProgramsOwnColoursReadOnADarkPalette) {
    QWidget* recipes = t.windows.open(WindowKind::Recipe);
    ASSERT_TRUE(recipes);
    // The warning label and the cost list are checked on this page; on another tab they would be
    // skipped as hidden.
    recipes->findChild<QTabWidget*>("tbRecipe")->setCurrentIndex(3);
    auto* incomplete = recipes->findChild<QLabel*>("lblIncomplete");
    ASSERT_TRUE(incomplete);
    // Findings from four windows go into one list that is checked at the end, so a single run
    // names them all.
    QStringList found = unreadable(recipes);

    auto* lines = recipes->findChild<QTreeWidget*>("lvFoodCost");
    lines->setCurrentItem(lines->topLevelItem(0));
    // Set before the key press below, since Enter on a cost line opens the finder and returns only
    // when it is closed.
    onNextModal("frmFindInv", [&](QWidget* finder) {
        found << unreadable(finder);
        finder->close();
    });
    QTest::keyClick(lines, Qt::Key_Return);

    QWidget* menus = t.windows.open(WindowKind::Menu);
    triggerAction(menus, "&Menu Detail");
    QWidget* detail = menus->findChild<QWidget*>("frmMenuDetail");
    ASSERT_TRUE(detail);
    found << unreadable(detail);
    auto* portions = detail->findChild<QTreeWidget*>("lvBanquet");
    ASSERT_TRUE(portions);
    portions->setCurrentItem(portions->topLevelItem(0));
    onNextModal("frmAddMenuDetail", [&](QWidget* dialog) {
        found << unreadable(dialog);
        dialog->close();
    });
    QTest::keyClick(portions, Qt::Key_Return);
    EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
}

// An icon drawn only in greys, as a disabled command's is.
bool looksGrey(const QIcon& icon) {
    const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    // One solid, coloured pixel is enough to clear the icon; nearly transparent ones are ignored.
    // Saturation runs from 0 to 255: (100, 100, 110) has about 23 and counts as grey, (60, 90,
    // 160) has about 159 and counts as a colour.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor pixel = image.pixelColor(x, y);
                pixel.alpha() > 128 && pixel.hsvSaturation() > 80)
                return false;
    return true;
}

// Looks at enabled commands with an icon only. One without an icon has no picture that could look
// disabled.
QStringList greyCommands(QWidget* window) {
    QStringList grey;
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (action->isEnabled() && !action->icon().isNull() && looksGrey(action->icon()))
                grey << window->objectName() + ": " + action->iconText();
    return grey;
}

TEST(IconLooksTest, AWorkingCommandNeverLooksDisabled) {
    // Declared first, so the theme is in place before any window loads its icons and is destroyed
    // after `t`.
    const DesktopIconTheme adwaita;
    // Without the theme the icons could be null, greyCommands would skip them, and the test would
    // pass with nothing looked at.
    ASSERT_FALSE(QIcon::fromTheme("document-print").isNull()) << "the Adwaita icon theme is installed";
    TestContext t;
    TipBook(t.dir.kitchenPath()).setAllHidden(true);
    registerProgramWindows(t.context);
    QWidget* inventory = t.windows.open(WindowKind::Inventory);
    triggerAction(inventory, "&Inventory Ordering");
    QWidget* sheet = inventory->findChild<QWidget*>("frmInvOrder");
    ASSERT_TRUE(sheet);
    QStringList grey = greyCommands(sheet);
    QWidget* recipes = t.windows.open(WindowKind::Recipe);
    recipes->findChild<QTabWidget*>("tbRecipe")->setCurrentIndex(5);
    onNextModal("dlgReportPreview", [&](QWidget* preview) {
        grey << greyCommands(preview);
        preview->close();
    });
    // Returns once the handler above has closed the preview, so `grey` is complete at the check
    // below.
    recipes->findChild<QPushButton*>("cmdPrint")->click();
    EXPECT_TRUE(grey.isEmpty()) << grey.join("\n").toStdString();
    deleteTopLevelWindows();
}

TEST(TextColorsTest, AColourIsKeptWhereItReadsAndShadedWhereItDoesNot) {
    const QColor navy(0, 0, 128);
    EXPECT_EQ(TextColors::readable(navy, Qt::white), navy);
    // Navy is about as dark as this ground, so it has to be lightened a good deal to reach 4.5.
    const QColor onDark = TextColors::readable(navy, QColor(35, 35, 35));
    EXPECT_GE(TextColors::contrast(onDark, QColor(35, 35, 35)), 4.5);
    // Plain white would meet the contrast too, but its blue and red are equal; this check makes
    // the hue survive.
    EXPECT_GT(onDark.blue(), onDark.red()) << "still a blue";
    EXPECT_DOUBLE_EQ(TextColors::contrast(Qt::black, Qt::white), 21.0);
    // A line needs less than a text: the chart's grey axis on a dark base.
    const QColor axis = TextColors::visible(QColor(40, 40, 40), QColor(35, 35, 35));
    // The two bounds belong together: the line must be seen at 3.0, yet stay below the 4.5 of a
    // text, so it is not lightened as far as one.
    EXPECT_GE(TextColors::contrast(axis, QColor(35, 35, 35)), 3.0);
    EXPECT_LT(TextColors::contrast(axis, QColor(35, 35, 35)), 4.5);
}

} // namespace
