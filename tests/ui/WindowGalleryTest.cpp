// Every kind of window and dialog of the program, opened as a user opens it, fits the screen it opens
// on. With PANTRIO_GALLERY naming a folder the test also leaves a picture of each there, to be looked
// at (run it under QT_SCALE_FACTOR=2 for a scaled screen, with PANTRIO_GALLERY_DARK=1 for a dark
// palette).

#include "app/WindowPlacement.h"
#include "framework/RecordWindow.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "store/Database.h"
#include "tablet/TabletService.h"
#include "support/DarkPalette.h"
#include "support/ModalHandler.h"
#include "support/ScratchFiles.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"
#include "support/WindowActions.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// Holds the program's windows, the placement filter and the running count of windows looked at.
// Modal dialogs are handled by a callback set before the step that opens them; other windows are
// fetched and passed to look directly.
class WindowGalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Left empty when the variable is not set; the fit is then still checked, but no picture
        // is written.
        folder_ = qEnvironmentVariable("PANTRIO_GALLERY");
        if (!folder_.isEmpty())
            QDir().mkpath(folder_);
        if (qEnvironmentVariableIsSet("PANTRIO_GALLERY_DARK")) {
            // The name is kept and not the style itself, because setStyle deletes the style it
            // replaces. TearDown makes a new one from the name.
            style_ = QApplication::style()->name();
            palette_ = QApplication::palette();
            QApplication::setStyle(QStyleFactory::create("Fusion"));
            QApplication::setPalette(darkPalette());
        }
        // A helpful tip is a modal window too; with all of them hidden, none can come between a
        // step and the dialog it waits for.
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        t.dir.state.helpDir = PANTRIO_HELP_DIR;
        registerProgramWindows(t.context);
        // Has to be in place before the first window opens, so that every window of the test
        // passes through it.
        qApp->installEventFilter(&placement_);
    }
    void TearDown() override {
        // The filter comes off first, so placement_ sees nothing of the windows being deleted.
        qApp->removeEventFilter(&placement_);
        deleteTopLevelWindows();
        // Filled only when SetUp switched to the dark palette, so it also tells whether there is
        // anything to restore.
        if (!style_.isEmpty()) {
            QApplication::setStyle(QStyleFactory::create(style_));
            QApplication::setPalette(palette_);
        }
    }

    // The window on screen fits the screen's free area; its picture goes to the gallery.
    void look(QWidget* window, const QString& name) {
        // A failed ASSERT leaves only this function; the calling test goes on to its next step.
        ASSERT_TRUE(window) << name.toStdString();
        // Lets pending show and layout events run, so that the frame measured below is the settled
        // one.
        QApplication::processEvents();
        const QRect area = window->screen()->availableGeometry();
        // Measures the frame, title bar included, against the area left free by panels on the
        // window's own screen.
        EXPECT_TRUE(area.contains(window->frameGeometry()))
            << name.toStdString() << " " << window->width() << "x" << window->height() << " on "
            << area.width() << "x" << area.height();
        ++looked_;
        if (!folder_.isEmpty())
            window->grab().save(folder_ + '/' + name + ".png");
    }
    // Each tab of the window's tab strip in turn.
    void lookAtTabs(QWidget* window, const QString& name) {
        // Takes the first tab strip found at any depth, so the window's main strip has to be the
        // one that is met first.
        auto* tabs = window->findChild<QTabWidget*>();
        ASSERT_TRUE(tabs);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (!tabs->isTabEnabled(tab))
                continue;
            tabs->setCurrentIndex(tab);
            // The index keeps names apart when labels repeat, and a slash is dropped because it
            // would point into a subfolder. For frmMenu, tab 2 labelled "&Cost / Price" gives
            // "frmMenu-2-Cost__Price".
            look(window, name + '-' + QString::number(tab) + '-' +
                             tabs->tabText(tab).remove('&').remove('/').replace(' ', '_'));
        }
    }
    // Call this before the action that opens the dialog, since that action does not return until
    // the dialog closes. The name and `then` are captured by value because the handler runs after
    // this function has returned. The dialog is looked at first, then handed to `then`, then
    // closed.
    void whenShown(const QString& dialog, std::function<void(QWidget*)> then = {}) {
        onNextModal(dialog, [this, dialog, then](QWidget* shown) {
            look(shown, dialog);
            if (then)
                then(shown);
            shown->close();
        });
    }
    // A window the program shows beside another, by its name.
    static QWidget* shown(const QString& name) {
        // Goes through all widgets, so the window test keeps out child widgets and the visibility
        // test keeps out closed windows of the same name. The result is null when none is left,
        // which look reports as a failure.
        for (QWidget* w : QApplication::allWidgets())
            if (w->isWindow() && w->isVisible() && w->objectName() == name)
                return w;
        return nullptr;
    }

    const DesktopIconTheme adwaita_;
    TestContext t;
    // Declared after t because it is built from t's options path; members are destroyed in reverse
    // order, so it also goes before t.
    WindowPlacement placement_{t.dir.optionsPath()};
    QString folder_, style_;
    QPalette palette_;
    int looked_ = 0;
};

TEST_F(WindowGalleryTest, EveryKindOfWindowFitsTheScreenItOpensOn) {
    look(t.windows.open(WindowKind::Switchboard), "frmSwitch");
    t.windows.find(WindowKind::Switchboard)->close();
    // These windows have tab strips and stay open: the steps further down fetch them again with
    // find.
    for (const auto& [kind, name] :
         {std::pair{WindowKind::Recipe, "frmRecipe"}, std::pair{WindowKind::Inventory, "frmInventory"},
          std::pair{WindowKind::Menu, "frmMenu"}, std::pair{WindowKind::Wine, "frmWine"},
          std::pair{WindowKind::Information, "frmInformation"},
          std::pair{WindowKind::Purveyor, "frmPurveyor"}, std::pair{WindowKind::Conversion, "frmConversion"}})
        lookAtTabs(t.windows.open(kind), name);
    look(t.windows.open(WindowKind::Notes), "frmNote");
    look(t.windows.open(WindowKind::Help), "frmHelp");

    QWidget* recipes = t.windows.find(WindowKind::Recipe);
    auto* tabs = recipes->findChild<QTabWidget*>("tbRecipe");
    triggerAction(recipes, "&Prep List");
    look(recipes->findChild<QWidget*>("frmPrep"), "frmPrep");
    triggerAction(recipes, "Recipe &List...");
    look(shown("frmListRecipe"), "frmListRecipe");
    triggerAction(recipes, "&Kitchen Check...");
    look(recipes->findChild<QWidget*>("frmKitchenCheck"), "frmKitchenCheck");
    tabs->setCurrentIndex(3);
    auto* lines = recipes->findChild<QTreeWidget*>("lvFoodCost");
    // Return acts on the current line, so one is chosen before the key is sent.
    lines->setCurrentItem(lines->topLevelItem(0));
    whenShown("frmFindInv");
    QTest::keyClick(lines, Qt::Key_Return);
    tabs->setCurrentIndex(2);
    whenShown("frmAddMenuRec");
    recipes->findChild<QPushButton*>("cmdMenuAdd")->click();
    tabs->setCurrentIndex(5);
    whenShown("dlgReportPreview");
    recipes->findChild<QPushButton*>("cmdPrint")->click();
    // Written out instead of using whenShown because a second dialog opens from the first. Its
    // handler is set only once frmAbout is up, so that it meets frmSystemInfo as the next modal.
    onNextModal("frmAbout", [this](QWidget* about) {
        look(about, "frmAbout");
        whenShown("frmSystemInfo");
        about->findChild<QPushButton*>("cmdSysInfo")->click();
        about->close();
    });
    triggerAction(recipes, "&About...");

    QWidget* inventory = t.windows.find(WindowKind::Inventory);
    inventory->findChild<QTabWidget*>()->setCurrentIndex(1);
    whenShown("frmAddPriceConv");
    inventory->findChild<QPushButton*>("cmdAddPriceConv")->click();
    whenShown("frmAddPrice");
    inventory->findChild<QPushButton*>("cmdAddPrice")->click();
    whenShown("frmPar");
    triggerAction(inventory, "&Par Calculations");
    whenShown("frmAllergens");
    triggerAction(inventory, "A&llergens...");
    // Lives to the end of the test, as the import files written below are read from it.
    QTemporaryDir outside;
    // The answer to the file dialog is given before the action that asks for it. Each optional
    // column is empty in one row: Carrots has a yield but no allergens, Celery two allergens but
    // no yield.
    t.dialogs.answerOpen(
        writeScratchFile(outside.filePath("facts.csv"),
                         "name,yield_percent,allergens\nCarrots,85,\nCelery,,Celery;Sulfites\n"));
    whenShown("frmItemFacts");
    triggerAction(inventory, "Import Item &Facts...");
    // One sale gives its dish as 101 and the other as Pie, and the second has no revenue.
    t.dialogs.answerOpen(writeScratchFile(outside.filePath("pos.csv"), "Date,Dish,Quantity,Revenue\n"
                                                                       "12/7/2026,101,20,150\n12/7/2026,Pie,3,\n"));
    whenShown("frmCloseCount");
    triggerAction(inventory, "Close Co&unt...");
    whenShown("frmFoodCostVariance");
    triggerAction(inventory, "Food Cost &Variance...");
    whenShown("frmMenuEngineering");
    triggerAction(t.windows.open(WindowKind::Menu), "Menu &Engineering...");
    whenShown("frmImportSales");
    triggerAction(t.windows.find(WindowKind::Recipe), "Import Sa&les...");
    // A broadline order guide: a pack counted apart from the size of each.
    t.dialogs.answerOpen(writeScratchFile(outside.filePath("guide.csv"),
                                          "Item Description,Pack,Size,Unit,Case Price,Last Invoice Date\n"
                                          "HEAVY CREAM,4,1 GAL,CS,$38.00,12/28/2026\n"
                                          "BUTTER UNSALTED,36,1 LB,CS,$118.80,12/28/2026\n"));
    // Looked at twice: whenShown takes the dialog as it opens, and this callback takes it again
    // with a purveyor chosen, under a longer name so that the first picture is not overwritten.
    whenShown("frmImportPrices", [this](QWidget* prices) {
        auto* purveyor = prices->findChild<QComboBox*>("cboPurveyor");
        purveyor->setCurrentIndex(purveyor->findText("Valley Dairy"));
        look(prices, "frmImportPrices-Valley_Dairy");
    });
    triggerAction(inventory, "Import Price &List...");
    {
        // A price changed twice, so that the history has rows to show.
        Database kitchen = Database::open(t.dir.kitchenPath());
        // Needs the inventory window to be on a saved record, whose key picks the row to change.
        // The connection belongs to this block and is gone before the history opens.
        const qint64 item = *static_cast<RecordWindow*>(inventory)->currentKey();
        for (const char* price : {"0.45", "0.49"})
            kitchen.exec(QString("UPDATE Inventory SET Price = %1 WHERE ID_Inventory = %2").arg(price).arg(item));
    }
    whenShown("frmHistory");
    triggerAction(inventory, "&History...");
    // whenShown would take its picture before the server runs, so the start button is pressed
    // first and look called afterwards.
    onNextModal("frmKitchenTablets", [this](QWidget* tablets) {
        // Serving, so that the address, its QR code and the pairing code show.
        tablets->findChild<QLineEdit*>("txtPort")->setText("0");
        tablets->findChild<QPushButton*>("cmdStart")->click();
        look(tablets, "frmKitchenTablets");
        tablets->close();
    });
    triggerAction(inventory, "Kitchen &Tablets...");
    // One service serves the whole process and TearDown does not stop it, so it is stopped here or
    // it would run on into later tests.
    TabletService::instance().stop();
    triggerAction(inventory, "&Inventory Ordering");
    look(inventory->findChild<QWidget*>("frmInvOrder"), "frmInvOrder");

    QWidget* menus = t.windows.find(WindowKind::Menu);
    triggerAction(menus, "&Menu Detail");
    QWidget* detail = menus->findChild<QWidget*>("frmMenuDetail");
    look(detail, "frmMenuDetail");
    auto* portions = detail->findChild<QTreeWidget*>("lvBanquet");
    portions->setCurrentItem(portions->topLevelItem(0));
    whenShown("frmAddMenuDetail");
    QTest::keyClick(portions, Qt::Key_Return);

    QWidget* utility = t.windows.open(WindowKind::DataUtilities);
    look(utility, "frmDataUtility");
    whenShown("frmData");
    utility->findChild<QToolButton*>("cmdDataGrid")->click();
    utility->close();
    // A floor under the whole tour: a handler that never runs adds nothing to the count, so
    // dialogs that fail to appear pull it down.
    EXPECT_GE(looked_, 50);
}

} // namespace
