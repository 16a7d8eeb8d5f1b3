/*
 * Checks the ways to help and program information: the help window, the Help menu, the About box
 * and the F1 key. The first help test writes a one-page help folder of its own, while the F1 test
 * reads the real pages, so its expected names and fragments must match what those pages and the
 * windows' tabs use. F1 is tried first through the windows' own menus and then through an event
 * filter on the whole application, for windows that have no such menu.
 */
#include "Version.h"
#include "app/AboutDialog.h"
#include "app/HelpKey.h"
#include "app/HelpMenu.h"
#include "app/HelpWindow.h"
#include "app/WindowManager.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "store/Database.h"
#include "support/ModalHandler.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"
#include "support/WindowActions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pantrio;

TEST(HelpTest, TheHelpOpensInItsWindowOrSaysItCannotBeFound) {
    TestContext t;
    registerProgramWindows(t.context);

    // No help folder exists yet, so this must end in a message and open no window. The folder is
    // made afterwards for the second attempt.
    HelpWindow::showContents(t.context);
    EXPECT_EQ(
        t.prompter.texts(),
        QStringList{"The help file engine 'hh.exe' or the Pantrio help file 'RecHelp.chm' cannot be found"});
    EXPECT_FALSE(t.windows.find(WindowKind::Help));

    QDir(t.dir.path()).mkdir("help");
    QFile index(t.dir.path() + "help/index.html");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // The page's title is what the window puts before " - Pantrio Help".
    index.write("<html><head><title>Contents</title></head><body>Welcome</body></html>");
    // Closing writes the buffered text out before the help window reads the file.
    index.close();
    HelpWindow::showContents(t.context);
    QWidget* help = t.windows.find(WindowKind::Help);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->windowTitle(), "Contents - Pantrio Help");
    help->activateWindow();
    // The key is sent once the window is active, since a shortcut does not fire in an inactive
    // one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible()) << "Esc closes the help";
}

TEST(HelpTest, TheHelpMenuOffersContentsTipsAndAbout) {
    TestContext t;
    // A bare window is enough: the menu needs a menu bar, the context and a parent, no record
    // window.
    QMainWindow window;
    addHelpMenu(window.menuBar(), t.context, &window);
    QMenu* help = window.findChild<QMenu*>("mnuHelp");
    ASSERT_TRUE(help);
    QStringList texts;
    for (QAction* a : help->actions())
        if (!a->isSeparator())
            texts << a->text();
    EXPECT_EQ(texts, (QStringList{"&Table of Contents...", "Help on This &Window", "&Show All Tips",
                                  "&Hide All Tips", "&About..."}));

    window.findChild<QAction*>("mnuHideTips")->trigger();
    EXPECT_EQ(t.prompter.texts(),
              QStringList{"All of our annoying but perhaps useful 'Helpful Tips' have been hidden!"});
}

TEST(AboutTest, AboutShowsTheProgramAndItsSystemInformation) {
    TestContext t;
    AboutDialog about(t.context);
    EXPECT_EQ(about.objectName(), "frmAbout");
    EXPECT_EQ(about.windowTitle(), "About Pantrio");
    EXPECT_TRUE(about.isModal());
    EXPECT_EQ(about.findChild<QLabel*>("lblTitle")->text(), "Pantrio");
    EXPECT_EQ(about.findChild<QLabel*>("lblVersion")->text(), "Version 6.8.0");
    EXPECT_EQ(about.findChild<QLabel*>("lblDescription")->text(),
              "A chef-designed program to make the culinary arts just a touch simpler!");
    // Only the addresses the build was given show; no made-up ones.
    for (const auto& [box, address] :
         {std::pair{"txtWeb", version::webAddress}, std::pair{"txtSupport", version::supportAddress}}) {
        // findChild() gives null when the box was not made. `*address` is the first character,
        // zero for an empty address, so the box must exist exactly when an address was given.
        auto* shown = about.findChild<QLineEdit*>(box);
        EXPECT_EQ(shown != nullptr, *address != 0) << box;
        if (shown) {
            EXPECT_TRUE(shown->isReadOnly());
            EXPECT_EQ(shown->text(), address);
        }
    }

    QStringList items;
    // The rows are copied while the dialog is open and compared after it has closed. Closing it
    // here lets the click below return.
    onNextModal("frmSystemInfo", [&](QWidget* info) {
        auto* list = info->findChild<QTreeWidget*>("lvSystemInfo");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            items << list->topLevelItem(i)->text(0) + "=" + list->topLevelItem(i)->text(1);
        info->close();
    });
    QTest::mouseClick(about.findChild<QPushButton*>("cmdSysInfo"), Qt::LeftButton);
    EXPECT_TRUE(items.contains("SQLite=" + Database::engineVersion()));
    EXPECT_TRUE(items.contains("Program directory=" + t.dir.path()));
    EXPECT_TRUE(items.contains("Qt=" + QString(qVersion())));
}

// F1 opens the page about the window it is pressed in, and the tab it shows.
TEST(HelpTest, F1TellsAboutTheWindowAndTabItIsPressedIn) {
    TestContext t;
    t.dir.state.helpDir = PANTRIO_HELP_DIR;
    TipBook(t.dir.kitchenPath()).setAllHidden(true);
    registerProgramWindows(t.context);
    // Gives the page and the place in it as "page#fragment", or an empty string when no help
    // window is open. The key goes to the widget with the focus, as a real one would; a page
    // opened without a fragment still ends in '#', as in "notes.html#".
    const auto pressF1 = [&](QWidget* window) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_F1);
        auto* help = t.windows.find(WindowKind::Help);
        return help ? help->findChild<QTextBrowser*>("txtHelp")->source().fileName() + '#' +
                          help->findChild<QTextBrowser*>("txtHelp")->source().fragment()
                    : QString();
    };
    QWidget* recipes = t.windows.open(WindowKind::Recipe);
    auto* tabs = recipes->findChild<QTabWidget*>("tbRecipe");
    tabs->setCurrentIndex(3);
    EXPECT_EQ(pressF1(recipes), "record-windows.html#food-cost");
    tabs->setCurrentIndex(4);
    EXPECT_EQ(pressF1(recipes), "record-windows.html#filtering");
    QWidget* conversion = t.windows.open(WindowKind::Conversion);
    conversion->findChild<QTabWidget*>()->setCurrentIndex(3);
    EXPECT_EQ(pressF1(conversion), "conversions.html#unit-aliases");
    EXPECT_EQ(pressF1(t.windows.open(WindowKind::Notes)), "notes.html#");

    // A window without a Help menu, and a dialog that holds the program, answer F1 all the same.
    HelpKey helpKey(t.context);
    // A filter on the application sees events before the widgets they are meant for, so F1 is
    // caught even in a window with no action for it.
    qApp->installEventFilter(&helpKey);
    QWidget* inventory = t.windows.open(WindowKind::Inventory);
    triggerAction(inventory, "&Inventory Ordering");
    EXPECT_EQ(pressF1(inventory->findChild<QWidget*>("frmInvOrder")), "record-windows.html#ordering");
    tabs->setCurrentIndex(3);
    auto* lines = recipes->findChild<QTreeWidget*>("lvFoodCost");
    lines->setCurrentItem(lines->topLevelItem(0));
    // Filled in while the finder is open and compared after it has closed, when neither window can
    // be asked any more.
    QString fromFinder;
    bool helpUsable = false;
    onNextModal("frmFindInv", [&](QWidget* finder) {
        // The finder is modal and waiting, so the help has to come up as the active modal window
        // itself, or it could not be used. It is closed before the finder, the reverse of their
        // opening.
        QTest::keyClick(finder, Qt::Key_F1);
        auto* help = t.windows.find(WindowKind::Help);
        fromFinder = help->findChild<QTextBrowser*>("txtHelp")->source().fragment();
        helpUsable = QApplication::activeModalWidget() == help;
        help->close();
        finder->close();
    });
    QTest::keyClick(lines, Qt::Key_Return);
    qApp->removeEventFilter(&helpKey);
    // The finder was opened from the Costing tab, and its F1 leads to the same fragment as that
    // tab's own.
    EXPECT_EQ(fromFinder, "food-cost");
    EXPECT_TRUE(helpUsable) << "above the dialog that holds the program";
    deleteTopLevelWindows();
}
