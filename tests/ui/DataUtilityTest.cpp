// The data utilities driven from the switchboard: the data view's lists and deletes, and compacting.

#include "app/WindowManager.h"
#include "framework/ReportList.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/OptionsRecord.h"
#include "store/Statement.h"
#include "support/ModalHandler.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"
#include "support/WindowActions.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// Starts each test with the utilities window already open, reached by the switchboard's button as
// a user would. Tests then click its buttons, and where a modal view opens, the handler for it is
// set before the click.
class DataUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
        QWidget* switchboard = t.windows.open(WindowKind::Switchboard);
        ASSERT_TRUE(switchboard);
        switchboard->findChild<QToolButton*>("cmdShDataUtility")->click();
        utility = t.windows.find(WindowKind::DataUtilities);
        ASSERT_TRUE(utility);
    }
    // Runs before the fixture's members are destroyed, so the windows go while the context they
    // were opened with still exists.
    void TearDown() override { deleteTopLevelWindows(); }

    // Opens a connection of its own and closes it on return, so it reads what has reached the file
    // and leaves no hold on the kitchen that could hinder compacting or restoring. Gives -1 when
    // the query yields no row.
    qint64 count(const QString& sql) {
        Database db = Database::open(t.dir.kitchenPath());
        Statement row = db.prepare(sql);
        return row.step() ? row.integer(0) : -1;
    }
    // The cells in the order the list's model now has them, so a changed sorting shows in the
    // result.
    static QStringList column(QTreeView* list, int column) {
        QStringList cells;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            cells << list->model()->index(r, column).data().toString();
        return cells;
    }
    static void deleteSelected(QWidget* view) {
        for (QAction* action : view->findChildren<QAction*>())
            if (action->text() == "&Delete Records")
                action->trigger();
    }

    TestContext t;
    QWidget* utility = nullptr;
};

TEST_F(DataUtilityTest, TheDataViewListsSortsAndDeletesButNeverEveryRecord) {
    EXPECT_EQ(utility->windowModality(), Qt::ApplicationModal);
    {
        // The block closes this connection before the view opens and deletes from the same file.
        Database db = Database::open(t.dir.kitchenPath());
        db.exec("DELETE FROM Wine");
        // The dates are out of order on purpose, so that neither the order of insertion nor its
        // reverse passes for sorting by date. The names carry the date to tell the rows apart
        // later.
        for (const char* date : {"2021-05-01", "2025-01-20", "2019-11-30"})
            insertRow(db, "Wine", {{"Name", QString("Wine of %1").arg(date)}, {"Date", date}});
        // The long name tests the column width, and its date is the oldest, so it sorts below the
        // three rows compared further down. That makes four wines.
        insertRow(db, "Wine",
                  {{"Name", "Château Pichon Longueville Comtesse de Lalande"}, {"Date", "2016-06-01"}});
        db.exec("DELETE FROM Information");
    }
    const qint64 wines = count("SELECT count(*) FROM Wine");
    onNextModal("frmData", [&](QWidget* view) {
        auto* recipes = view->findChild<QTreeView*>("lvDataRec");
        EXPECT_EQ(recipes->model()->rowCount(), count("SELECT count(*) FROM Recipe"));
        // The view opens on the recipes; the wines are at tab index 3.
        view->findChild<QTabWidget*>("tbData")->setCurrentIndex(3);
        auto* list = view->findChild<QTreeView*>("lvDataWin");
        ASSERT_EQ(list->model()->rowCount(), wines);
        EXPECT_GT(list->columnWidth(0),
                  list->fontMetrics().horizontalAdvance("Château Pichon Longueville Comtesse de Lalande"))
            << "names are not cut where there is room";
        list->header()->setSortIndicator(1, Qt::DescendingOrder);
        // Dates are shown with a two-digit year, so 2025-01-20 reads 25/01/20. The fourth row, of
        // 2016, is cut off by mid(0, 3).
        EXPECT_EQ(column(list, 1).mid(0, 3), QStringList({"25/01/20", "21/05/01", "19/11/30"}))
            << "newest first, by date";

        // Rows 0 and 2 are the wines of 2025 and 2019, with a gap between them, so the deletion
        // has to cope with separate rows. Select adds to the selection, and Rows widens each index
        // to its whole row.
        list->selectionModel()->select(list->model()->index(0, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        list->selectionModel()->select(list->model()->index(2, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        t.prompter.answerNext(Prompter::Yes);
        deleteSelected(view);
        // Four less two leaves the wines of 2021 and 2016.
        EXPECT_EQ(list->model()->rowCount(), wines - 2);
        EXPECT_FALSE(column(list, 0).contains("Wine of 2025-01-20"));

        // Now the selection covers both remaining rows, and deleting them would empty the table.
        // The refusal must keep both, not merely one, so the count stays at two.
        list->selectAll();
        t.prompter.answerNext(Prompter::Yes);
        deleteSelected(view);
        EXPECT_EQ(t.prompter.texts().last(), "Cannot delete the last record!");
        EXPECT_EQ(list->model()->rowCount(), wines - 2);

        // A table without rows says so in one line across the list.
        view->findChild<QTabWidget*>("tbData")->setCurrentIndex(4);
        auto* articles = view->findChild<QTreeView*>("lvDataInf");
        // The notice is itself a row of the model, so in an empty table the row count is 1 and not
        // the number of records.
        EXPECT_EQ(column(articles, 0), QStringList{"No information items"});
        EXPECT_TRUE(articles->isFirstColumnSpanned(0, {}));
        // Ends the modal run; the click that opened the view returns only after this.
        static_cast<QDialog*>(view)->accept();
    });
    utility->findChild<QToolButton*>("cmdDataGrid")->click();
    // Counted through a separate connection, which shows that the two deletions were written to
    // the file and not just taken off the list.
    EXPECT_EQ(count("SELECT count(*) FROM Wine"), wines - 2);
    EXPECT_EQ(t.prompter.texts().first(), "Delete selected items?");
}

TEST_F(DataUtilityTest, CompactingSaysWhetherItDidAndWhySomeoneElseStoppedIt) {
    utility->findChild<QToolButton*>("cmdCompact")->click();
    EXPECT_EQ(t.prompter.texts(), QStringList({"The database has been successfully compacted."}));
    // A null cursor means that any waiting cursor set during the work has been taken back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    Database reader = Database::open(t.dir.kitchenPath());
    Statement reading = reader.prepare("SELECT Name FROM Recipe");
    // One step without finishing leaves the SELECT active, and with it SQLite's read lock on the
    // file. Both the statement and its connection must live until after the click, or nothing
    // would be in the way of compacting.
    ASSERT_TRUE(reading.step());
    t.prompter.clear();
    utility->findChild<QToolButton*>("cmdCompact")->click();
    ASSERT_EQ(t.prompter.texts().size(), 1);
    EXPECT_TRUE(t.prompter.texts()[0].contains("is busy")) << t.prompter.texts()[0].toStdString();
}

TEST_F(DataUtilityTest, ABackupMadeHereIsListedAndRestoresTheKitchen) {
    auto* backups = utility->findChild<ReportList*>("lvBackups");
    ASSERT_TRUE(backups);
    EXPECT_EQ(backups->notice(), "No backup has been made yet");
    utility->findChild<QPushButton*>("cmdBackUp")->click();
    ASSERT_EQ(t.prompter.texts().size(), 1);
    EXPECT_TRUE(t.prompter.texts()[0].startsWith("The kitchen was backed up to "))
        << t.prompter.texts()[0].toStdString();
    // The list is refreshed by the backup itself, without the window being opened again.
    ASSERT_EQ(backups->topLevelItemCount(), 1);
    EXPECT_EQ(backups->topLevelItem(0)->text(2), "By hand");

    // Changed after the backup, so the new name can vanish only by a restore. The temporary
    // connection closes at the end of the statement and does not hold the kitchen.
    Database::open(t.dir.kitchenPath()).exec("UPDATE Recipe SET Name = 'Brown Stock' WHERE ID_Recipe = 1");
    backups->setCurrentItem(backups->topLevelItem(0));
    t.prompter.clear();
    t.prompter.answerNext(Prompter::Yes);
    utility->findChild<QPushButton*>("cmdRestore")->click();
    // Two messages: the question answered with Yes, then the outcome.
    ASSERT_EQ(t.prompter.texts().size(), 2) << t.prompter.texts().join('\n').toStdString();
    EXPECT_TRUE(t.prompter.texts()[1].startsWith("The kitchen was restored."))
        << t.prompter.texts()[1].toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM Recipe WHERE Name = 'Brown Stock'"), 0);
    // One backup made by hand and one of the kitchen just before the restore make two.
    EXPECT_EQ(backups->topLevelItemCount(), 2) << "the kitchen as it was is listed too";

    utility->findChild<QSpinBox*>("spnDaysKept")->setValue(3);
    // Read back from the options file, which shows that the new number is stored as soon as the
    // box changes.
    EXPECT_EQ(OptionsRecord(t.dir.optionsPath()).backupKeeping().days, 3);
}

} // namespace

namespace {

// The utilities opened from a record window restore all the same: the program's own windows close
// first, asking to save, and only another program's hold of the kitchen stops the restore.
TEST(DataUtilityAfterTheSwitchboard, ARestoreClosesTheProgramsOwnWindowsFirst) {
    // Set up without the fixture, which would open the switchboard first; here the recipe window
    // has to be the way in.
    TestContext t;
    TipBook(t.dir.kitchenPath()).setAllHidden(true);
    registerProgramWindows(t.context);
    // A QPointer, because the restore deletes this window and the test asks about it afterwards.
    QPointer<QWidget> recipes = t.windows.open(WindowKind::Recipe);
    ASSERT_TRUE(recipes);
    triggerAction(recipes, "&Data Utilities...");
    QWidget* utility = t.windows.find(WindowKind::DataUtilities);
    ASSERT_TRUE(utility);
    utility->findChild<QPushButton*>("cmdBackUp")->click();
    auto* backups = utility->findChild<ReportList*>("lvBackups");
    backups->setCurrentItem(backups->topLevelItem(0));
    QTest::keyClicks(recipes->findChild<QLineEdit*>("txtName"), " brown"); // typed, not saved
    t.prompter.clear();
    // The answers are used up in the order given, so they must follow the order of the questions:
    // first whether to restore, then whether to save.
    t.prompter.answerNext(Prompter::Yes); // restore
    t.prompter.answerNext(Prompter::No);  // without saving the recipe
    utility->findChild<QPushButton*>("cmdRestore")->click();
    // Three messages: the question about restoring, the one about saving and the outcome.
    ASSERT_EQ(t.prompter.texts().size(), 3) << t.prompter.texts().join('\n').toStdString();
    EXPECT_EQ(t.prompter.texts()[1], "Save changes before exiting?");
    EXPECT_TRUE(t.prompter.texts()[2].startsWith("The kitchen was restored."))
        << t.prompter.texts()[2].toStdString();
    EXPECT_FALSE(recipes) << "closed, and its connection with it";
    EXPECT_TRUE(t.windows.find(WindowKind::Switchboard))
        << "where the program starts from, once the utilities close";

    // Another program's hold is named as such.
    Database elsewhere = Database::open(t.dir.kitchenPath());
    t.prompter.clear();
    t.prompter.answerNext(Prompter::Yes);
    // The restore has changed what is listed, so a backup is selected again. One answer is enough
    // this time, as no changed record is left to ask about.
    backups->setCurrentItem(backups->topLevelItem(0));
    utility->findChild<QPushButton*>("cmdRestore")->click();
    ASSERT_FALSE(t.prompter.texts().isEmpty());
    EXPECT_TRUE(t.prompter.texts().last().startsWith("Another program or terminal has the kitchen "))
        << t.prompter.texts().last().toStdString();
    deleteTopLevelWindows();
}

// Once the switchboard has gone, a record window leads to the utilities.
TEST(DataUtilityAfterTheSwitchboard, ARecordWindowOpensTheUtilities) {
    TestContext t;
    TipBook(t.dir.kitchenPath()).setAllHidden(true);
    registerProgramWindows(t.context);
    // No switchboard is opened in this test, so the utilities can be reached from the Wine window
    // alone.
    QWidget* wines = t.windows.open(WindowKind::Wine);
    ASSERT_TRUE(wines);
    triggerAction(wines, "&Data Utilities...");
    QWidget* utility = t.windows.find(WindowKind::DataUtilities);
    ASSERT_TRUE(utility);
    EXPECT_TRUE(utility->isVisible());
    EXPECT_TRUE(wines->isVisible()) << "the window option is not applied for a utility";
    deleteTopLevelWindows();
}

} // namespace
