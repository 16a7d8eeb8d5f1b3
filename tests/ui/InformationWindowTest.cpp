/*
 * Runs the Information window against a test program directory and compares three places an
 * article lives in: the text box, its row in the Information table and its body file on disk.
 * SetUp opens the window for the tests and notes the key of the article shown first, which the
 * helpers use to reach the row and the file. Message boxes are answered through t.prompter, so an
 * answer has to be queued before the call that asks for it. TearDown deletes the windows while the
 * context they were built on still exists.
 */
#include "windows/information/InformationWindow.h"
#include "framework/RichTextBox.h"
#include "notes/TipBook.h"
#include "records/BodyFile.h"
#include "shell/ProgramStart.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

class InformationWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
        db.emplace(Database::open(t.dir.kitchenPath()));
        // The cast is unchecked, so it rests on the Information kind being registered for
        // InformationWindow. A fatal failure here makes the test body be skipped, so the tests can
        // use window without asking again.
        window = static_cast<InformationWindow*>(t.windows.open(WindowKind::Information));
        ASSERT_TRUE(window);
        article = *window->currentKey();
    }
    void TearDown() override { deleteTopLevelWindows(); }

    // A missing child is recorded as a failure under its name, but null is still returned, because
    // the ASSERT macros work only in functions that return void.
    template <class T> T* find(const QString& name) {
        T* child = window->findChild<T*>(name);
        EXPECT_TRUE(child) << name.toStdString();
        return child;
    }
    RichTextBox* text() { return find<RichTextBox>("rtfInformation"); }
    QString file(qint64 key) { return BodyFile(BodyKind::information(), t.dir.dataPath()).filePath(key); }
    // The column name is joined into the SQL since a name cannot be bound; the key is bound. An
    // invalid QVariant means there is no such row.
    QVariant stored(const QString& field, qint64 key) {
        Statement row = db->prepare("SELECT " + field + " FROM Information WHERE ID_Information = ?");
        row.bind(1, key);
        return row.step() ? row.value(0) : QVariant();
    }

    // Declared first and so destroyed last: db closes before the program directory it was opened
    // in goes.
    TestContext t;
    std::optional<Database> db;
    QPointer<InformationWindow> window;
    qint64 article = 0;
};

TEST_F(InformationWindowTest, ALostArticleIsRebuiltFromItsTextOnlyWhenAsked) {
    EXPECT_EQ(window->windowTitle(), "Information - Pantrio");
    const QVariant plain = stored("InformationText", article);
    EXPECT_FALSE(text()->plainText().isEmpty());
    ASSERT_TRUE(QFile::remove(file(article)));

    // Queued in the order asked: Ok for the message that the file is missing, then No to loading
    // the stored text.
    t.prompter.answerNext(Prompter::Ok);
    t.prompter.answerNext(Prompter::No);
    window->undo();
    EXPECT_EQ(
        t.prompter.texts().mid(0, 2),
        QStringList({"Cannot locate Information in the data directory",
                     "Would you care to load the text of the Information from storage? This will result in "
                     "the loss of formatting and graphics."}));
    EXPECT_EQ(text()->plainText(), "");
    EXPECT_FALSE(QFile::exists(file(article)));

    t.prompter.answerNext(Prompter::Ok);
    t.prompter.answerNext(Prompter::Yes);
    window->undo();
    EXPECT_EQ(text()->plainText(), plain.toString());
    EXPECT_TRUE(QFile::exists(file(article)));

    // Neither a file nor a path: the stored text shows without a question, and becomes a file.
    const qint64 bare =
        insertRow(*db, "Information", {{"Name", "Knife Care"}, {"InformationText", "Hone daily."}});
    window->clearFilter(); // reads the rows afresh
    // Forgets the earlier questions, so that the check below judges findRecord() alone.
    t.prompter.clear();
    window->findRecord(bare);
    EXPECT_TRUE(t.prompter.texts().isEmpty()) << t.prompter.texts().join("|").toStdString();
    EXPECT_EQ(text()->plainText(), "Hone daily.");
    EXPECT_TRUE(QFile::exists(file(bare)));
    EXPECT_EQ(stored("Information", bare), file(bare));
}

TEST_F(InformationWindowTest, AnEmptiedArticleIsSavedEmptyAndTheDateFollowsItsRule) {
    text()->clear();
    auto* date = find<QLineEdit>("txtDate");
    for (const auto& [typed, message] :
         {std::pair{"March 7", "The date must be a valid date, typed m/d/yyyy (as 11/30/2026)."},
          std::pair{"2/30/2004", "The date must be a valid date, typed m/d/yyyy (as 11/30/2026)."},
          std::pair{"03/07/2004", "Date must be in m/d/yyyy format."}}) {
        // The first text is no date in figures, the second has the right shape but names no day,
        // and the third is a real day refused for its leading zeros, with a message of its own.
        date->setText(typed);
        EXPECT_FALSE(window->save()) << typed;
        EXPECT_EQ(t.prompter.texts().last(), message);
    }
    date->setText("3/7/2004");
    ASSERT_TRUE(window->save());
    EXPECT_EQ(stored("Date", article), "2004-03-07");
    EXPECT_EQ(stored("InformationText", article), QVariant()) << "the emptied text is stored, not kept";
    QFile saved(file(article));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_FALSE(saved.readAll().contains("Cool")) << "the old text does not come back";
    window->undo();
    EXPECT_EQ(text()->plainText(), "");
}

TEST_F(InformationWindowTest, ADeletedArticlesFileIsSetAside) {
    // The copy becomes the current record, so the deletion below takes the copy and leaves the
    // first article.
    window->saveAsNew();
    const qint64 copy = *window->currentKey();
    ASSERT_NE(copy, article);
    EXPECT_TRUE(QFile::exists(file(copy)));
    t.prompter.answerNext(Prompter::Yes);
    window->deleteCurrent();
    EXPECT_EQ(stored("ID_Information", copy), QVariant());
    EXPECT_FALSE(QFile::exists(file(copy)));
    // The file outlives its row under another name: for key 7 it would be inf7.deleted.rtf.
    EXPECT_TRUE(QFile::exists(t.dir.dataPath() + "inf" + QString::number(copy) + ".deleted.rtf"));

    find<QTabWidget>("tbInformation")->setCurrentIndex(4);
    find<QPushButton>("cmdPrint")->click();
    EXPECT_TRUE(t.prompter.texts().last().startsWith(
        "Information printing features are not available with this version of Pantrio."));
}

} // namespace
