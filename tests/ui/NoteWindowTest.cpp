/*
 * Drives the note window through new notes, categories, dates, view changes and conflicts, and
 * checks the outcome in the Notes table over a second database connection. No window is opened in
 * the setup, because the view and the starting note are read from the options; open() writes those
 * first and then creates the window. Calling it again replaces the window, which is how a test
 * looks at the same notes through another view. The second connection also plays the other
 * terminal when a note is changed or deleted behind the window.
 */
#include "notes/NoteWindow.h"
#include "framework/RichTextBox.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/OptionsRecord.h"
#include "store/Statement.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

class NoteWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
        db.emplace(Database::open(t.dir.kitchenPath()));
    }
    void TearDown() override { deleteTopLevelWindows(); }

    // The options must be written before the window opens, since it takes its view and its
    // starting note from them.
    void open(NoteView view, const QString& openTo = "Last") {
        OptionsRecord options(t.dir.optionsPath());
        options.setNoteFilter(NoteBook::nameOf(view));
        options.setNoteOpen(openTo);
        if (window) {
            window->close();
            // Closing leaves the deletion to a posted event, and no event loop runs here to
            // deliver it. Sending it by hand makes sure the old window is gone before the next is
            // opened.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        window = static_cast<NoteWindow*>(t.windows.open(WindowKind::Notes));
        ASSERT_TRUE(window);
    }
    // These helpers look the widget up on each call, because open() may have replaced the window
    // since the last one.
    RichTextBox* note() { return window->findChild<RichTextBox*>("txtNote"); }
    QLineEdit* date() { return window->findChild<QLineEdit*>("txtDate"); }
    QString category() { return window->findChild<QLabel*>("lblCategory")->text(); }
    QVariant stored(const QString& field, qint64 key) {
        Statement row = db->prepare("SELECT " + field + " FROM Notes WHERE ID_Note = ?");
        row.bind(1, key);
        return row.step() ? row.value(0) : QVariant();
    }
    void write(const QString& text) { note()->setPlainText(text); }

    TestContext t;
    std::optional<Database> db;
    QPointer<NoteWindow> window;
};

TEST_F(NoteWindowTest, ANewNoteIsFiledUnderItsViewAndKeepsItsCategoryElsewhere) {
    open(NoteView::Kitchen);
    window->newNote();
    EXPECT_EQ(category(), "Kitchen");
    EXPECT_EQ(date()->text(), QDate::currentDate().toString("M/d/yyyy"));
    write("Sharpen the mandoline blade.");
    ASSERT_TRUE(window->save());
    const qint64 kitchen = *window->currentKey();
    EXPECT_EQ(stored("Category", kitchen), "Kitchen");

    open(NoteView::All);
    window->newNote();
    EXPECT_EQ(category(), "Unfiled");
    write("Staff meal at 4.");
    ASSERT_TRUE(window->save());
    // Unfiled is only what the label shows for a note without a category; nothing is stored in the
    // field.
    EXPECT_EQ(stored("Category", *window->currentKey()), QVariant());

    // The kitchen note edited under All stays a kitchen note.
    while (window->currentKey() != kitchen)
        window->move(2);
    write("Sharpen the mandoline blade on Friday.");
    ASSERT_TRUE(window->save());
    EXPECT_EQ(stored("Category", kitchen), "Kitchen");
    EXPECT_EQ(category(), "Kitchen");

    // Filed under Ordering from the Kitchen view, it leaves that view.
    open(NoteView::Kitchen);
    ASSERT_EQ(window->currentKey(), kitchen);
    // fileUnder() stores the new category at once, without a save. The note then no longer fits
    // the Kitchen view, so the window moves off it.
    window->fileUnder("Ordering");
    EXPECT_EQ(stored("Category", kitchen), "Ordering");
    EXPECT_NE(window->currentKey(), kitchen);
}

TEST_F(NoteWindowTest, ASavedNewNoteStaysShownAndTheNextIsANoteOfItsOwn) {
    open(NoteView::General);
    window->newNote();
    write("A");
    ASSERT_TRUE(window->save());
    // Kept to show that the next new note gets a key of its own and does not write over this one.
    const qint64 first = *window->currentKey();
    EXPECT_EQ(note()->plainText(), "A") << "the note just saved is shown";
    EXPECT_EQ(category(), "General");
    EXPECT_EQ(date()->text(), QDate::currentDate().toString("M/d/yyyy"));

    window->newNote();
    write("B");
    ASSERT_TRUE(window->save());
    EXPECT_NE(*window->currentKey(), first);
    EXPECT_EQ(stored("Note", first), "A");
    // The date box shows month, day and year, while the table holds the same day in ISO form.
    EXPECT_EQ(stored("Date", first), QDate::currentDate().toString(Qt::ISODate));

    window->newNote();
    write("C");
    window->undo();
    EXPECT_EQ(window->mode(), NoteWindow::Mode::Browse);
    EXPECT_FALSE(note()->plainText().isEmpty()) << "undoing a new note shows a stored one again";
}

TEST_F(NoteWindowTest, DatesFollowTheirRuleAndAMissingOneStaysMissing) {
    open(NoteView::All);
    // Both texts name the same day, but the leading zeros of the first break the m/d/yyyy rule.
    // The refused save leaves the note open, so the second pass corrects the same note and stores
    // 2004-03-07.
    for (const auto& [typed, saved] : {std::pair{"03/07/2004", false}, std::pair{"3/7/2004", true}}) {
        write("Inventory count " + QString(typed));
        date()->setText(typed);
        EXPECT_EQ(window->save(), saved) << typed;
        if (!saved) {
            EXPECT_EQ(t.prompter.texts().last(), "Date must be in m/d/yyyy format.");
        }
    }
    EXPECT_EQ(stored("Date", *window->currentKey()), "2004-03-07");
    write("Undated.");
    date()->clear();
    ASSERT_TRUE(window->save());
    // An emptied date box is stored as no date, so the save does not fill in today.
    EXPECT_EQ(stored("Date", *window->currentKey()), QVariant());
    EXPECT_EQ(date()->text(), "") << "no date is shown as none, not as today";
}

TEST_F(NoteWindowTest, ChangingTheViewAsksAboutAnUnsavedNote) {
    open(NoteView::All);
    window->newNote();
    write("Call the plumber.");
    // Cancel has to stop the whole change: the typed text stays, and the view saved in the options
    // is still All.
    t.prompter.answerNext(Prompter::Cancel);
    window->chooseView(NoteView::Kitchen);
    EXPECT_EQ(note()->plainText(), "Call the plumber.") << "Cancel stays with the note";
    EXPECT_EQ(OptionsRecord(t.dir.optionsPath()).noteFilter(), "All");

    // Yes saves the note first and then changes the view, so both the option and the stored text
    // are checked.
    t.prompter.answerNext(Prompter::Yes);
    window->chooseView(NoteView::Kitchen);
    EXPECT_EQ(OptionsRecord(t.dir.optionsPath()).noteFilter(), "Kitchen");
    // The note is looked up by its text, because the window has moved to another view and its
    // current key need not be this note's.
    Statement saved = db->prepare("SELECT count(*) FROM Notes WHERE Note = 'Call the plumber.'");
    ASSERT_TRUE(saved.step());
    EXPECT_EQ(saved.integer(0), 1);
}

TEST_F(NoteWindowTest, UnfiledTakesEmptyCategoriesNewestFirstAndItsOnlyNoteCanGo) {
    db->exec("DELETE FROM Notes");
    // This note has an empty category and the next one has none at all; the Unfiled view must take
    // both. They share a date, so the order in which they were written decides which comes first.
    const qint64 older =
        insertRow(*db, "Notes", {{"Note", "first"}, {"Date", "2026-12-01"}, {"Category", ""}});
    const qint64 newer = insertRow(*db, "Notes", {{"Note", "second"}, {"Date", "2026-12-01"}});
    open(NoteView::Unfiled);
    EXPECT_EQ(window->currentKey(), newer) << "of one date, the last written first";
    window->move(3);
    EXPECT_EQ(window->currentKey(), older) << "an empty category is unfiled";

    open(NoteView::General);
    EXPECT_EQ(window->mode(), NoteWindow::Mode::New) << "an empty view starts a note";
    // Moves the note into the General view from outside, so that reopening finds exactly one note
    // there.
    db->prepare("UPDATE Notes SET Category = 'General' WHERE ID_Note = ?").bindAll({older}).execute();
    open(NoteView::General);
    ASSERT_EQ(window->currentKey(), older);
    t.prompter.answerNext(Prompter::Yes);
    window->deleteNote();
    EXPECT_EQ(stored("ID_Note", older), QVariant()) << "the only note of a view can be deleted";
    // Deleting the last note empties the view, and the window starts a new note just as it does
    // when opened on an empty view.
    EXPECT_EQ(window->mode(), NoteWindow::Mode::New);
}

// `db` is another terminal on the same kitchen.
TEST_F(NoteWindowTest, ANoteChangedOrDeletedElsewhereIsNeverOverwrittenUnseen) {
    db->exec("DELETE FROM Notes");
    const qint64 key = insertRow(*db, "Notes", {{"Note", "Order lemons."}, {"Date", "2026-12-01"}});
    open(NoteView::All);
    ASSERT_EQ(window->currentKey(), key);
    // The change comes after the window has read the note, so the window now holds an outdated
    // text.
    updateRow(*db, "Notes", key, {{"Note", "Order lemons and limes."}});
    write("Order lemons on Monday.");
    t.prompter.answerNext(Prompter::Yes);
    // The save fails although the prompt is answered. The typed text is given up, and the box
    // shows what the other terminal stored.
    EXPECT_FALSE(window->save());
    EXPECT_TRUE(t.prompter.texts().last().startsWith("This record was changed at another terminal"));
    EXPECT_EQ(note()->plainText(), "Order lemons and limes.") << "the stored note is shown";

    write("Order lemons on Monday.");
    // The window has read the current text by now, so the deletion is the only conflict left for
    // the second save.
    db->exec("DELETE FROM Notes");
    EXPECT_FALSE(window->save());
    EXPECT_TRUE(t.prompter.texts().last().startsWith("This record was deleted at another terminal"));
    Statement count = db->prepare("SELECT count(*) FROM Notes");
    ASSERT_TRUE(count.step());
    // A save that found no row and inserted a new one would bring the deleted note back, and the
    // count would be 1.
    EXPECT_EQ(count.integer(0), 0) << "nothing takes its place";
}

TEST_F(NoteWindowTest, OpenToNewNoteAndEscapeOnAnEmptyNote) {
    open(NoteView::All, "New");
    EXPECT_EQ(window->mode(), NoteWindow::Mode::New);
    EXPECT_EQ(note()->plainText(), "");
    // The key press goes to the note box, where the cursor would be, and has to close the whole
    // window from there.
    QTest::keyClick(note(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible()) << "an empty note closes without a question";
    EXPECT_TRUE(t.prompter.texts().isEmpty());
}

} // namespace
