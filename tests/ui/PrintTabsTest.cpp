// The print commands driven as a user drives them: what they preview or export, what they refuse,
// and that the pointer and the status panel come back however the command ends.

#include "app/WindowManager.h"
#include "framework/ReportPreview.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "support/ModalHandler.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// Each test opens a window first: open() sets the window that find(), choose(), panel1(),
// preview() and refused() then search. A second open() in the same test points them all at the new
// window.
class PrintTabsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to run before a window is opened, so that no tip gets in the way of the dialogs a
        // test waits for.
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
    }
    // Runs before the fixture's members are destroyed, so the windows go while the context they
    // were registered with still exists.
    void TearDown() override { deleteTopLevelWindows(); }

    QWidget* open(WindowKind kind, const QString& tabs, int printTab) {
        window = t.windows.open(kind);
        EXPECT_TRUE(window);
        window->findChild<QTabWidget*>(tabs)->setCurrentIndex(printTab);
        return window;
    }
    // Several widgets may share one object name, and index picks among them from 0: index 2 needs
    // at least three matches. With too few, the failure is recorded with the name and value()
    // yields null.
    template <class T> T* find(const QString& name, int index = 0) {
        const QList<T*> all = window->findChildren<T*>(name);
        EXPECT_GT(all.size(), index) << name;
        return all.value(index);
    }
    void choose(const QString& option, int index = 0) { find<QRadioButton>(option, index)->setChecked(true); }
    QString panel1() { return find<QLabel>("sbStatusPanel1")->text(); }
    // Gives -1 when the query has no row, which cannot be mistaken for a count of 0.
    int count(const QString& sql) {
        Database db = Database::open(t.dir.kitchenPath());
        Statement row = db.prepare(sql);
        return row.step() ? int(row.integer(0)) : -1;
    }

    // Presses a print button and reads the preview it opens: its title and page count.
    QPair<QString, int> preview(const QString& button) {
        QPair<QString, int> seen;
        // The handler is set before the click because the click has to run it: seen is returned
        // straight afterwards. It reads title, pages and texts while the dialog is open, then
        // rejects it so that the click can return. If no preview opens, seen stays an empty title
        // with 0 pages and matches no expected report, while printed still holds the texts of the
        // report before.
        onNextModal("dlgReportPreview", [&seen, this](QWidget* dialog) {
            seen = {dialog->windowTitle(), static_cast<ReportPreview*>(dialog)->pageCount()};
            printed = texts(static_cast<ReportPreview*>(dialog));
            static_cast<QDialog*>(dialog)->reject();
        });
        const QString before = panel1();
        find<QPushButton>(button)->click();
        EXPECT_EQ(panel1(), before) << "the status panel is put back";
        // A null override cursor means that Qt's stack of them is empty, so every wait pointer
        // that was set has also been restored.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the pointer is put back";
        return seen;
    }

    // Presses a print button that must not get as far as a preview.
    void refused(const QString& button) {
        const QString before = panel1();
        find<QPushButton>(button)->click();
        EXPECT_EQ(panel1(), before);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    // Texts are listed page by page, and the page boundaries are lost. Each entry is one whole
    // placed text, so contains() on the list needs an exact match: "Brûlée" would not find "Crème
    // Brûlée".
    static QStringList texts(const ReportPreview* preview) {
        QStringList all;
        for (const ReportPage& page : preview->model().pages)
            for (const PlacedText& text : page.texts)
                all << text.text;
        return all;
    }

    TestContext t;
    // Not owned here; deleteTopLevelWindows() disposes of it in TearDown.
    QWidget* window = nullptr;
    QStringList printed; // every text of the last report previewed
};

TEST_F(PrintTabsTest, RecipesPreviewOnePagePerRecipeOfTheFilterAndTheirTableOfContents) {
    open(WindowKind::Recipe, "tbRecipe", 5);
    const int recipes = count("SELECT count(*) FROM Recipe");
    // With a single recipe, the one page of the single report and the page count of the multiple
    // report would be the same, and the test would prove nothing.
    ASSERT_GT(recipes, 1);
    // No option has been chosen yet, so this also pins the single recipe as the default.
    EXPECT_EQ(preview("cmdPrint"), qMakePair(QString("Single Recipe Report"), 1));

    t.prompter.clear();
    // Clicked directly, since preview() would wait for a dialog that is not meant to open.
    find<QPushButton>("cmdPrintTOC")->click();
    EXPECT_EQ(t.prompter.texts(), QStringList({"Table of Contents not necessary for a single recipe"}));
    EXPECT_EQ(t.prompter.messages().value(0).icon, Prompter::Icon::Warning);

    choose("chkMultiple");
    // The third of the buttons that share this name.
    choose("optSortPrint", 2);
    choose("optFCIngr");
    // The filter is expected to let every recipe through, so with 12 recipes the report has 12
    // pages.
    EXPECT_EQ(preview("cmdPrint"), qMakePair(QString("Recipe Report"), recipes));
    EXPECT_EQ(preview("cmdPrintTOC").first, "Recipe Table of Contents");
    EXPECT_EQ(count("SELECT count(*) FROM RecipePrint"), 0) << "the rows printed are the window's own";
    EXPECT_EQ(preview("cmdPrintPrep").first, "Prep Report");
    // The one message is the table of contents warning from above: none of the three previews
    // since then has added another.
    EXPECT_TRUE(t.prompter.texts().size() == 1) << t.prompter.texts().join('\n').toStdString();
}

TEST_F(PrintTabsTest, ExportingWritesAPdfWhoseTextReadsBack) {
    QTemporaryDir out;
    open(WindowKind::Inventory, "tbInventory", 4);
    choose("chkPurchase");
    const QString path = out.filePath("purchases.pdf");
    // The answer is queued before the click, because the save dialog is asked for during it.
    t.dialogs.answerSave(path);
    find<QPushButton>("cmdExportPdf")->click();
    // Only the last part of the proposed path is compared, so the folder it suggests is left open.
    EXPECT_EQ(t.dialogs.requests().value(0).proposedName.section('/', -1), "Purchase List - with prices.pdf");
    QProcess text;
    // Needs the pdftotext program on the search path; "-" sends the text to standard output. If it
    // cannot be started, waitForFinished() returns false and the test stops here.
    text.start("pdftotext", {"-layout", path, "-"});
    ASSERT_TRUE(text.waitForFinished(20000));
    // This string hides the fixture's list of the same name, so contains() below looks for a part
    // of the text, not for a whole entry.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("Purchase List")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("1 of 1")) << printed.toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A folder that cannot be written is told as such, and no file is left.
    const QString blocked = out.filePath("missing/purchases.pdf");
    t.dialogs.answerSave(blocked);
    find<QPushButton>("cmdExportPdf")->click();
    // Exactly one message also shows that the successful export before it raised none. It is an
    // ASSERT because the next check reads entry 0.
    ASSERT_EQ(t.prompter.texts().size(), 1);
    EXPECT_TRUE(t.prompter.texts()[0].startsWith("The report could not be exported. Cannot write " + blocked))
        << t.prompter.texts()[0].toStdString();
    EXPECT_FALSE(QFile::exists(blocked));
}

TEST_F(PrintTabsTest, InventoryPrintingRefusesUnderTheReturnLockAndTellsAFailedFill) {
    open(WindowKind::Inventory, "tbInventory", 4);
    EXPECT_EQ(preview("cmdPrint"), qMakePair(QString("Inventory List"), 1));

    // The lock is state shared through the context, so it takes effect on the window that is
    // already open.
    t.context.state.returnLock = "Disable";
    refused("cmdPrint");
    EXPECT_EQ(t.prompter.texts(), QStringList({"You must return to the Recipe window before proceeding"}));
    // Lifted again so that the next refusal can come only from the dropped table.
    t.context.state.returnLock = "Enable";

    // A table the list reads is gone: the data cannot be retrieved, and nothing half done is shown.
    Database::open(t.dir.kitchenPath()).exec("DROP TABLE Purveyor");
    t.prompter.clear();
    // Besides the missing preview, this checks that the pointer and panel are put back on the
    // failure path too.
    refused("cmdPrint");
    EXPECT_EQ(
        t.prompter.texts(),
        QStringList({"Data retrieval failed. Please contact Pantrio technical support for help with this "
                     "problem."}));
    EXPECT_EQ(t.prompter.messages().value(0).icon, Prompter::Icon::Critical);
}

TEST_F(PrintTabsTest, ThePrepWindowsToolBarPrintsTheShownRecipesList) {
    open(WindowKind::Recipe, "tbRecipe", 5);
    // Chosen so that the tool bar has something to override: the check for chkSingle below would
    // mean little if it were still at its default.
    choose("chkMultiple");
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == "&Prep List")
            action->trigger();
    QWidget* prep = window->findChild<QWidget*>("frmPrep");
    ASSERT_TRUE(prep);
    QPair<QString, int> seen;
    // Set by hand because preview() presses a push button, while this report starts from a tool
    // bar action.
    onNextModal("dlgReportPreview", [&seen, this](QWidget* dialog) {
        seen.first = dialog->windowTitle();
        printed = texts(static_cast<ReportPreview*>(dialog));
        static_cast<QDialog*>(dialog)->reject();
    });
    for (QAction* action : prep->findChild<QToolBar*>("Toolbar1")->actions())
        if (action->text() == "Print")
            action->trigger();
    EXPECT_EQ(seen.first, "Prep Report") << t.prompter.texts().join(" / ").toStdString();
    EXPECT_TRUE(find<QRadioButton>("chkSingle")->isChecked()) << "the tool bar prints this recipe's list";
    Database db = Database::open(t.dir.kitchenPath());
    Statement recipes = db.prepare("SELECT Name FROM Recipe");
    // Collects every stored recipe whose name was printed. The result must be just the name in
    // txtName, so a second recipe on the list would add an entry and fail the comparison.
    QStringList named;
    while (recipes.step())
        if (printed.contains(recipes.text(0)))
            named << recipes.text(0);
    EXPECT_EQ(named, QStringList({window->findChild<QLineEdit*>("txtName")->text()}));
}

TEST_F(PrintTabsTest, WinesPrintTheirListMenusTheirCostingAndTheMenuTabOnlyAMessage) {
    open(WindowKind::Wine, "tbWine", 4);
    EXPECT_EQ(preview("cmdPrint"), qMakePair(QString("Wine Report"), 1));
    Database db = Database::open(t.dir.kitchenPath());
    Statement wines = db.prepare("SELECT Name FROM Wine");
    while (wines.step())
        EXPECT_TRUE(printed.contains(wines.text(0))) << wines.text(0).toStdString();

    // From here on the helpers search the menu window, not the wine window.
    open(WindowKind::Menu, "tbMenu", 5);
    EXPECT_TRUE(window->findChildren<QPushButton*>("cmdExportPdf").isEmpty()) << "a menu prints nothing";
    find<QPushButton>("cmdPrint")->click();
    // The messages were not cleared, so this equality also shows that printing the wines raised
    // none.
    EXPECT_EQ(t.prompter.texts(),
              QStringList({"Menu printing features are not available with this version of Pantrio.\n"
                           "Use the File/Export Menu... menu command as an alternative.\n\n"
                           "Please see the Help/About menu choice for information on Pantrio updates."}));

    // The grid of what the menu's dishes contain prints from the same tab.
    EXPECT_EQ(preview("cmdPrintAllergens"), qMakePair(QString("Allergens by Dish"), 1));
    EXPECT_TRUE(printed.contains("Autumn Tasting Menu"));
    EXPECT_TRUE(printed.contains("Crème Brûlée")) << printed.join('\n').toStdString();

    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == "&Menu Detail")
            action->trigger();
    QWidget* detail = window->findChild<QWidget*>("frmMenuDetail");
    ASSERT_TRUE(detail);
    // Both tabs give a preview with the same title, so only the heading among the printed texts
    // tells which list was printed.
    for (int tab : {0, 1}) {
        detail->findChild<QTabWidget*>()->setCurrentIndex(tab);
        // Fresh for each tab, so a preview that fails to open on the second cannot pass on the
        // title of the first.
        QString seen;
        onNextModal("dlgReportPreview", [&seen, this](QWidget* dialog) {
            seen = dialog->windowTitle();
            printed = texts(static_cast<ReportPreview*>(dialog));
            static_cast<QDialog*>(dialog)->reject();
        });
        // Text and shortcut must both match, which leaves out other actions that are merely called
        // Print.
        for (QAction* action : detail->findChildren<QAction*>())
            if (action->text() == "&Print" && action->shortcut() == QKeySequence("Ctrl+P"))
                action->trigger();
        EXPECT_EQ(seen, "Menu Detail Report");
        EXPECT_TRUE(
            printed.contains(tab == 0 ? "Menu Detail - A La Carte" : "Menu Detail - Banquet / Prix Fixe"))
            << "tab " << tab;
        EXPECT_GT(printed.size(), 12) << "with its lines";
    }
}

TEST_F(PrintTabsTest, ThePreviewMovesPageByPage) {
    open(WindowKind::Recipe, "tbRecipe", 5);
    choose("chkMultiple");
    const int recipes = count("SELECT count(*) FROM Recipe");
    QStringList pages;
    // Collects "1" on opening, "2" after Next Page, "3" after typing a page number, and "1 of" the
    // recipe count after First Page. The list is compared after the click, so a preview that never
    // opens leaves it empty and fails.
    onNextModal("dlgReportPreview", [&pages](QWidget* dialog) {
        auto* preview = static_cast<ReportPreview*>(dialog);
        auto* number = preview->findChild<QLineEdit*>("txtPage");
        pages << number->text();
        for (QAction* action : preview->findChildren<QAction*>())
            if (action->text() == "Next Page")
                action->trigger();
        pages << number->text();
        number->setText("3");
        // Setting the text alone does not commit it; the Return key does. The report needs at
        // least three pages for this step.
        QTest::keyClick(number, Qt::Key_Return);
        // Asked of the preview, since the box would read "3" even if no page had been turned.
        // currentPage() counts from 0, so the third page is 2 + 1.
        pages << QString::number(preview->currentPage() + 1);
        for (QAction* action : preview->findChildren<QAction*>())
            if (action->text() == "First Page")
                action->trigger();
        pages << number->text() + " " + preview->findChild<QLabel*>("lblPageCount")->text().trimmed();
        preview->reject();
    });
    find<QPushButton>("cmdPrint")->click();
    EXPECT_EQ(pages, QStringList({"1", "2", "3", "1 of " + QString::number(recipes)}));
}

} // namespace
