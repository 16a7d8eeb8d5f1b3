/*
 * Drives the purveyor window through its controls and methods, then compares what the widgets
 * show, what the prompter was asked and what the kitchen database holds. A test prepares rows or
 * options first, opens the window, and queues each answer before the step that asks the question.
 * Database checks go through a connection opened for that check, not through the window, so they
 * show what was really stored. Names sorted by the database serve as the expected order of the
 * records.
 */
#include "windows/purveyor/PurveyorWindow.h"
#include "framework/NavigationButtons.h"
#include "framework/RichTextBox.h"
#include "framework/TocTree.h"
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

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

class PurveyorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
    }
    void TearDown() override { deleteTopLevelWindows(); }

    PurveyorWindow* open() {
        // The cast relies on registerProgramWindows() having been called, as SetUp does, and on
        // this kind being made as a PurveyorWindow.
        window = static_cast<PurveyorWindow*>(t.windows.open(WindowKind::Purveyor));
        return window;
    }
    template <class T> T* find(const QString& name) {
        T* child = window->findChild<T*>(name);
        EXPECT_TRUE(child) << name;
        return child;
    }
    QLineEdit* name() { return find<QLineEdit>("txtName"); }
    QString panel(int i) { return find<QLabel>(QStringLiteral("sbStatusPanel%1").arg(i))->text(); }
    // The navigation buttons share one object name and are read in child order. On the first
    // record the result is false, false, true, true: the two that lead backwards are off and the
    // two that lead forwards are on.
    QList<bool> navigation() {
        QList<bool> enabled;
        for (QPushButton* b : window->findChildren<QPushButton*>("cmdButton1"))
            enabled << b->isEnabled();
        return enabled;
    }
    // Selecting everything first makes the typed text replace the old. Real key events are sent
    // because a QLineEdit reports them as edits by the user, which setText() does not.
    void type(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // Parameters are bound from 1. A missing row gives an invalid QVariant, for which isNull() is
    // true just as for a stored Null, so a test for Null needs another check that the row exists.
    QVariant stored(const QString& sql, const QVariant& key) {
        Database db = Database::open(t.dir.kitchenPath());
        Statement row = db.prepare(sql);
        row.bind(1, key);
        return row.step() ? row.value(0) : QVariant();
    }
    QStringList purveyorNames() {
        Database db = Database::open(t.dir.kitchenPath());
        Statement rows = db.prepare("SELECT Name FROM Purveyor ORDER BY Name");
        QStringList names;
        while (rows.step())
            names << rows.text(0);
        return names;
    }

    TestContext t;
    // Becomes null by itself when the window is deleted, which lets a test see that a window is
    // really gone.
    QPointer<PurveyorWindow> window;
};

TEST_F(PurveyorWindowTest, OpensOnTheFirstPurveyorByName) {
    open();
    const QStringList names = purveyorNames();
    EXPECT_EQ(window->windowTitle(), "Purveyor - Pantrio");
    EXPECT_EQ(name()->text(), names.first());
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Browse);
    EXPECT_EQ(panel(2), "Sort by Name");
    EXPECT_EQ(navigation(), QList<bool>({false, false, true, true}));
    auto* tabs = find<QTabWidget>("tbPurveyor");
    EXPECT_EQ((QStringList{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2)}),
              QStringList({"Index", "Purveyor", "Options"}));
    auto* tree = find<TocTree>("tvPurveyor");
    // One top-level row for each letter from A to Z, in keeping with the rule that a purveyor's
    // name begins with one of them.
    EXPECT_EQ(tree->model()->rowCount(), 26);
    // Tree keys are "ID" followed by the record's key, so record 7 is "ID7".
    EXPECT_EQ(tree->currentKey(), "ID" + QString::number(*window->currentKey()));
}

TEST_F(PurveyorWindowTest, EditsSaveAndAreValidated) {
    open();
    const qint64 key = *window->currentKey();
    type(find<QLineEdit>("txtPhoneNumber"), "(503) 555-0199");
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Changed);
    EXPECT_EQ(navigation(), QList<bool>({false, false, true, true}));

    // The digit in front is what makes the save fail. The record stays open for editing, with the
    // phone number typed before still pending.
    type(name(), "9 Bakers");
    EXPECT_FALSE(window->save());
    EXPECT_EQ(t.prompter.texts().last(),
              "The first letter of a Purveyor name must begin with the letters A through Z");
    name()->clear();
    EXPECT_FALSE(window->save());
    EXPECT_EQ(t.prompter.texts().last(), "Please enter the name of the purveyor.");

    // A small letter passes the first-letter rule, and the name is stored as typed, without being
    // capitalised.
    type(name(), "aardvark Farms");
    find<QLineEdit>("txtFaxNumber")->clear();
    ASSERT_TRUE(window->save());
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Browse);
    // The number was typed before the two refused saves, so finding it here shows that they lost
    // nothing.
    EXPECT_EQ(stored("SELECT PhoneNumber FROM Purveyor WHERE ID_Purveyor = ?", key), "(503) 555-0199");
    EXPECT_TRUE(stored("SELECT FaxNumber FROM Purveyor WHERE ID_Purveyor = ?", key).isNull())
        << "empty is Null";
    EXPECT_EQ(stored("SELECT Name FROM Purveyor WHERE ID_Purveyor = ?", key), "aardvark Farms");
}

TEST_F(PurveyorWindowTest, ANewPurveyorIsFoundAgainAndItsNoteKeptAsRtf) {
    open();
    window->newRecord();
    EXPECT_EQ(window->mode(), RecordWindow::Mode::NewRecord);
    // All four buttons are off while a new record is being entered.
    EXPECT_EQ(navigation(), QList<bool>({false, false, false, false}));
    EXPECT_EQ(panel(1), "Adding Purveyor....");
    type(name(), "Zephyr Spices");
    find<RichTextBox>("txtNote")->setStoredText("{\\rtf1 Order {\\b saffron} by Friday}");
    ASSERT_TRUE(window->save());
    // After the save, currentKey() is that of the inserted row, and the tree and the database are
    // both checked against it.
    const qint64 key = *window->currentKey();
    EXPECT_EQ(name()->text(), "Zephyr Spices");
    EXPECT_EQ(find<TocTree>("tvPurveyor")->currentKey(), "ID" + QString::number(key));
    const QString note = stored("SELECT Note FROM Purveyor WHERE ID_Purveyor = ?", key).toString();
    // Only the opening and one word are compared, so the control is free to write its own markup
    // around the text.
    EXPECT_TRUE(note.startsWith("{\\rtf1")) << note;
    EXPECT_TRUE(note.contains("saffron"));
}

TEST_F(PurveyorWindowTest, MovingAsksToSavePendingChanges) {
    open();
    const QString first = name()->text();
    type(find<QLineEdit>("txtCity"), "Salem");

    t.prompter.answerNext(Prompter::Cancel);
    window->move(NavigationButtons::Next);
    EXPECT_EQ(t.prompter.texts().last(), "Save changes in current record?");
    EXPECT_EQ(t.prompter.messages().last().title, "Save Changes");
    EXPECT_EQ(name()->text(), first) << "Cancel stays";
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Changed);
    // Only the buttons are off: calling move() directly still works, and it asks the question a
    // second time below.
    EXPECT_EQ(navigation(), QList<bool>({false, false, false, false})) << "until the next save or undo";

    t.prompter.answerNext(Prompter::No);
    window->move(NavigationButtons::Next);
    EXPECT_EQ(name()->text(), purveyorNames()[1]);
    EXPECT_NE(stored("SELECT City FROM Purveyor WHERE Name = ?", first), "Salem") << "No drops the change";
}

TEST_F(PurveyorWindowTest, DeletingDetachesItemsAndShowsANeighbour) {
    const QStringList names = purveyorNames();
    // Taken before anything is deleted, because the item inserted next must refer to the purveyor
    // that goes first.
    const QVariant lastKey = stored("SELECT ID_Purveyor FROM Purveyor WHERE Name = ?", names.last());
    {
        Database db = Database::open(t.dir.kitchenPath());
        insertRow(db, "Inventory", {{"Name", "Saffron"}, {"Purveyor_ID", lastKey}});
    }
    open();
    window->move(NavigationButtons::Last);
    t.prompter.answerNext(Prompter::Yes);
    window->deleteCurrent();
    EXPECT_EQ(t.prompter.messages()[0].text, "Delete " + names.last() + "?");
    // With No as the default, pressing Return by reflex does not delete.
    EXPECT_EQ(t.prompter.messages()[0].defaultButton, Prompter::No);
    // There is no next record after the last, so the window falls back to the previous one. With 5
    // names, that is names[3].
    EXPECT_EQ(name()->text(), names[names.size() - 2]) << "the one before the last";
    EXPECT_TRUE(stored("SELECT Purveyor_ID FROM Inventory WHERE Name = ?", "Saffron").isNull());
    // Shows that the item itself survived. Without it, the Null check above would also pass if the
    // row had been deleted.
    EXPECT_EQ(stored("SELECT count(*) FROM Inventory WHERE Name = ?", "Saffron"), 1);

    // One purveyor is already gone, and this leaves exactly one: of 5 names, 4 remain, and 3 more
    // deletions bring it to 1.
    for (int i = 0; i < names.size() - 2; ++i) {
        t.prompter.answerNext(Prompter::Yes);
        window->deleteCurrent();
    }
    ASSERT_EQ(purveyorNames().size(), 1);
    t.prompter.answerNext(Prompter::Yes);
    window->deleteCurrent();
    EXPECT_EQ(t.prompter.texts().last(), "Cannot delete the last record!");
    EXPECT_EQ(purveyorNames().size(), 1);
}

TEST_F(PurveyorWindowTest, AnEmptyTableOpensForTheFirstPurveyor) {
    {
        Database db = Database::open(t.dir.kitchenPath());
        // Emptied before the window opens, since the subject here is how it starts without a
        // record to show.
        db.exec("DELETE FROM Purveyor");
    }
    open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->mode(), RecordWindow::Mode::NewRecord);
    type(name(), "Harbor Produce");
    ASSERT_TRUE(window->save());
    EXPECT_EQ(purveyorNames(), QStringList{"Harbor Produce"});
}

} // namespace

namespace {

TEST_F(PurveyorWindowTest, UndoAndSaveAsNewWorkOnTheControls) {
    open();
    const QString first = name()->text();
    const qint64 key = *window->currentKey();
    type(name(), "Changed Name");
    // Undo puts back both the text and the Browse mode, so the new record that follows starts
    // without pending changes.
    window->undo();
    EXPECT_EQ(name()->text(), first);
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Browse);

    window->newRecord();
    type(name(), "Never Saved");
    window->undo();
    EXPECT_EQ(name()->text(), first) << "undoing a new record goes back to the first";
    EXPECT_FALSE(purveyorNames().contains("Never Saved"));

    // The window is back on the first record, so this edits its name. saveAsNew() must write the
    // edit under a new key and leave the stored original alone.
    type(name(), "Copy of First");
    window->saveAsNew();
    EXPECT_NE(*window->currentKey(), key);
    EXPECT_EQ(stored("SELECT Name FROM Purveyor WHERE ID_Purveyor = ?", key), first) << "the original stays";
    EXPECT_TRUE(purveyorNames().contains("Copy of First"));

    // An unsaved new record has no stored original to copy, so the request is refused with a
    // message.
    window->newRecord();
    window->saveAsNew();
    EXPECT_EQ(t.prompter.texts().last(), "Please save a new record before using this feature");
}

TEST_F(PurveyorWindowTest, ClosingAsksToSaveChanges) {
    open();
    type(find<QLineEdit>("txtCity"), "Salem");
    t.prompter.answerNext(Prompter::Cancel);
    // close() returning false means that the close was refused. The window and its pending change
    // remain, so the second close asks again.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(t.prompter.texts().last(), "Save changes before exiting?");

    t.prompter.answerNext(Prompter::Yes);
    EXPECT_TRUE(window->close());
    // A count of one shows that the change was stored on the way out, and in a single row.
    EXPECT_EQ(stored("SELECT count(*) FROM Purveyor WHERE City = ?", "Salem"), 1);
}

TEST_F(PurveyorWindowTest, FindsARecordByAnyKey) {
    {
        Database db = Database::open(t.dir.kitchenPath());
        db.exec("INSERT INTO Purveyor (ID_Purveyor, Name) VALUES (40000, 'Mountain Mushrooms')");
    }
    open();
    EXPECT_TRUE(window->findRecord(40000));
    EXPECT_EQ(name()->text(), "Mountain Mushrooms");
    // Index 1 is the Purveyor tab, so finding a record also brings its details to the front.
    EXPECT_EQ(find<QTabWidget>("tbPurveyor")->currentIndex(), 1);
    // A key with no record is reported through the return value.
    EXPECT_FALSE(window->findRecord(123456));
}

TEST_F(PurveyorWindowTest, ExpandingAndCollapsingRebuildTheTree) {
    open();
    window->findChild<QPushButton*>("cmdTreeExpand")->click();
    auto* tree = find<TocTree>("tvPurveyor");
    for (int i = 0; i < tree->model()->rowCount(); ++i)
        EXPECT_TRUE(tree->isExpanded(tree->model()->index(i, 0)));
    EXPECT_EQ(tree->currentIndex(), tree->model()->index(0, 0)) << "scrolled to the top through Z and then A";
    EXPECT_FALSE(window->findChild<QPushButton*>("cmdTreeExpand")->isEnabled());
    EXPECT_TRUE(panel(1).endsWith(" Purveyors in the database."));
    window->findChild<QPushButton*>("cmdTreeCollapse")->click();
    EXPECT_TRUE(window->findChild<QPushButton*>("cmdTreeExpand")->isEnabled());
    // Expanding left the tree on its top row; collapsing must bring it back to the record the
    // window shows.
    EXPECT_EQ(tree->currentKey(), "ID" + QString::number(*window->currentKey()));
}

TEST_F(PurveyorWindowTest, TheWindowOptionAppliesWhenItReopensItself) {
    OptionsRecord(t.dir.optionsPath()).setWindowOption(WindowOption::Close);
    open();
    // Moves off the first record so that the last check can tell a new window, which starts at the
    // first name, from the old one.
    window->move(NavigationButtons::Next);
    QPointer<PurveyorWindow> before = window;
    QAction* own = nullptr;
    for (QAction* action : window->findChild<QToolBar*>("Toolbar1")->actions())
        if (action->toolTip() == "Purveyor")
            own = action;
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->isEnabled());
    own->trigger();
    // A deletion requested through deleteLater() waits for the event loop, which does not run
    // here. Sending those events now carries it out, so that the QPointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Looked up, not opened, because the action itself must have made the new window. The
    // fixture's pointer still refers to the old one and cannot be used.
    auto* again = static_cast<PurveyorWindow*>(t.windows.find(WindowKind::Purveyor));
    ASSERT_TRUE(again);
    EXPECT_FALSE(before) << "option 0 closes the window and makes it afresh";
    EXPECT_EQ(again->findChild<QLineEdit*>("txtName")->text(), purveyorNames().first());
}

} // namespace

// Stands outside the unnamed namespace, but can still use the fixture, whose name is visible
// throughout the same source file.
TEST_F(PurveyorWindowTest, TheHistoryShowsTheRecordsChangesNewestFirst) {
    open();
    type(find<QLineEdit>("txtPhoneNumber"), "(503) 555-0199");
    ASSERT_TRUE(window->save());
    type(find<QLineEdit>("txtPhoneNumber"), "(503) 555-0123");
    ASSERT_TRUE(window->save());
    QStringList rows;
    onNextModal("frmHistory", [&rows](QWidget* dialog) {
        QTreeWidget* list = dialog->findChild<QTreeWidget*>("lvHistory");
        // A missing list leaves rows empty, so the comparison below fails instead of the handler
        // crashing. Columns 3, 4 and 5 hold the field, the old value and the new value.
        for (int r = 0; list && r < list->topLevelItemCount(); ++r)
            rows << list->topLevelItem(r)->text(3) + ": " + list->topLevelItem(r)->text(4) + " -> " +
                        list->topLevelItem(r)->text(5);
        // Closes the dialog so that the triggered action can return and the collected rows can be
        // compared.
        static_cast<QDialog*>(dialog)->reject();
    });
    triggerAction(window, "&History...");
    // The first save also kept the note as formatted text, which the history shows as its words.
    EXPECT_EQ(rows, (QStringList{"PhoneNumber: (503) 555-0199 -> (503) 555-0123",
                                 "Note: Tastings every first Wednesday. -> Tastings every first Wednesday.",
                                 "PhoneNumber: (503) 555-0160 -> (503) 555-0199"}));
}
