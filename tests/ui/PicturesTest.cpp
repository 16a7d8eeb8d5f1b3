// A record's picture driven from the Detail tab: added, shown as a thumbnail of the picture's shape,
// changed, exported, deleted, and the paths of a file that has gone.

#include "app/WindowManager.h"
#include "framework/RecordWindow.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "support/ReadOnlyFiles.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// Works the Recipe window's picture buttons against a real kitchen and checks the outcome in three
// places: the messages the prompter collected, the Picture column and the files in the data
// directory. Answers to questions and file dialogs are queued before the press, because click()
// runs the whole command before it returns. SetUp keeps the key of the record shown on opening,
// from which the tests build the file names they expect. The source pictures lie in a temporary
// folder of their own, so a file found in the data directory was put there by the program.
class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tips are set hidden in the kitchen and the window kinds registered before the first
        // window is opened.
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
        recipes = qobject_cast<RecordWindow*>(t.windows.open(WindowKind::Recipe));
        // The cast gives null both for no window and for a window of another kind; stopping here
        // keeps the lines below off a null pointer.
        ASSERT_TRUE(recipes);
        key = *recipes->currentKey();
        recipes->findChild<QTabWidget*>("tbRecipe")->setCurrentIndex(2);
    }
    // Runs before the members are destroyed, so the windows go while the context they work on is
    // still there.
    void TearDown() override { deleteTopLevelWindows(); }

    // The suffix of the name decides the file format, and the size decides the shape the thumbnail
    // must take.
    QString picture(const QString& name, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = outside.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // Opens the kitchen anew on each call, so it gives what the file holds and not what the window
    // remembers. A vanished record gives "(no row)", which keeps it from passing for an emptied
    // column in the isNull() checks.
    QVariant stored() {
        Database db = Database::open(t.dir.kitchenPath());
        Statement row = db.prepare("SELECT Picture FROM Recipe WHERE ID_Recipe = ?");
        row.bind(1, key);
        return row.step() ? row.value(0) : QVariant("(no row)");
    }
    void press(const QString& button) { recipes->findChild<QPushButton*>(button)->click(); }

    TestContext t;
    QTemporaryDir outside;
    RecordWindow* recipes = nullptr;
    qint64 key = 0;
};

// Each step starts from the state the one before it left, so the order of the steps matters.
TEST_F(PicturesTest, APictureIsAddedShownInItsShapeChangedExportedAndDeleted) {
    t.prompter.answerNext(Prompter::Yes);
    t.dialogs.answerOpen(picture("tall.png", {300, 600}));
    press("cmdPicAdd");
    EXPECT_EQ(t.prompter.texts(),
              QStringList({"There is no picture attached to this entry. Would you care to attach one?"}));
    // The stored name carries the record's key before the file's own name: key 7 gives
    // Rec7_tall.png.
    const QString tall = QString("Rec%1_tall.png").arg(key);
    EXPECT_EQ(stored().toString(), tall);
    EXPECT_TRUE(QFile::exists(t.dir.dataPath() + tall));
    EXPECT_TRUE(recipes->findChild<QCheckBox*>("chkShowThumb")->isChecked());
    // 1695 twips high and 1695 / 2 wide, at 15 twips to the pixel.
    EXPECT_EQ(recipes->findChild<QLabel*>("picBox")->pixmap().size(), QSize(56, 113));

    t.dialogs.answerOpen(picture("wide.jpg", {600, 300}));
    press("cmdPicChange");
    const QString wide = QString("Rec%1_wide.jpg").arg(key);
    EXPECT_EQ(stored().toString(), wide);
    EXPECT_FALSE(QFile::exists(t.dir.dataPath() + tall)) << "the old picture goes once the new one is in";
    // A wide picture is bound by the width instead: 97 pixels across, and half of that, 48.5, cut
    // to 48.
    EXPECT_EQ(recipes->findChild<QLabel*>("picBox")->pixmap().size(), QSize(97, 48));

    // The picture keeps its own kind when exported.
    const QString copy = outside.filePath("copy.jpg");
    t.dialogs.answerSave(copy);
    for (QAction* action : recipes->findChildren<QAction*>())
        if (action->text() == "Export &Picture...")
            action->trigger();
    EXPECT_EQ(t.dialogs.requests().last().filter, "JPG Picture (*.jpg)");
    EXPECT_TRUE(t.dialogs.requests().last().proposedName.endsWith(".jpg"));
    EXPECT_TRUE(QFile::exists(copy));

    // The prompter keeps every text since the last clear, and the check below compares the whole
    // list.
    t.prompter.clear();
    t.prompter.answerNext(Prompter::Yes);
    press("cmdPicDelete");
    EXPECT_EQ(t.prompter.texts(), QStringList({"Delete picture?"}));
    EXPECT_TRUE(stored().isNull());
    EXPECT_FALSE(QFile::exists(t.dir.dataPath() + wide));
}

TEST_F(PicturesTest, AMissingPictureOffersTheDataDirectoryThenToUnlinkIt) {
    t.prompter.answerNext(Prompter::Yes);
    t.dialogs.answerOpen(picture("tart.bmp", {40, 40}));
    press("cmdPicAdd");
    const QString lost = stored().toString();
    // The file goes behind the program's back, while the record still names it.
    QFile::remove(t.dir.dataPath() + lost);

    t.dialogs.answerOpen("");
    press("cmdPicChange");
    EXPECT_EQ(stored().toString(), lost) << "cancelling changes nothing";
    // The old file is already gone, which must not keep a new one from taking its place.
    t.dialogs.answerOpen(picture("plated.png", {40, 40}));
    press("cmdPicChange");
    EXPECT_EQ(stored().toString(), QString("Rec%1_plated.png").arg(key))
        << "the record's own name, never a bare one that another record may own";
    EXPECT_TRUE(QFile::exists(t.dir.dataPath() + stored().toString()));
    EXPECT_FALSE(QFile::exists(t.dir.dataPath() + "plated.png"));

    QFile::remove(t.dir.dataPath() + stored().toString());
    t.prompter.clear();
    // The answers are used in the order of the questions: No to another data directory, then Yes
    // to unlinking.
    t.prompter.answerNext(Prompter::No);
    t.prompter.answerNext(Prompter::Yes);
    // The same button that offered to attach a picture now asks about the lost file, because the
    // record already has a name stored.
    press("cmdPicAdd");
    EXPECT_EQ(
        t.prompter.texts(),
        QStringList({"Your file cannot be found in the data directory. Would you care to choose another data "
                     "directory?",
                     "Would you care to unlink the invalid picture file?"}));
    EXPECT_TRUE(stored().isNull());

    t.prompter.clear();
    // With the name unlinked there is nothing to confirm, so no answer is queued.
    press("cmdPicDelete");
    EXPECT_EQ(t.prompter.texts(), QStringList({"There is no picture to delete"}));
}

// The kitchen lives in the data folder: a folder that may not be written refuses the unlink, which is
// told, and the program goes on.
TEST_F(PicturesTest, UnlinkingInAFolderThatMayNotBeWrittenIsToldNotFatal) {
    t.prompter.answerNext(Prompter::Yes);
    t.dialogs.answerOpen(picture("tart.bmp", {40, 40}));
    press("cmdPicAdd");
    const QString lost = stored().toString();
    QFile::remove(t.dir.dataPath() + lost);
    {
        // The block limits how long the folder stays read-only, so the checks after it read the
        // kitchen under normal conditions.
        const ReadOnlyFiles readOnly(t.dir.path(), t.dir.dataPath());
        // Permissions do not bind every user, root on Unix for one; the unlink would then succeed
        // and there would be no refusal to check.
        if (!readOnly.effective())
            GTEST_SKIP() << "folders cannot be made read-only here";
        t.prompter.clear();
        t.prompter.answerNext(Prompter::No);
        t.prompter.answerNext(Prompter::Yes);
        press("cmdPicAdd");
    }
    // Two questions and then the error. The count is asserted because the next lines index the
    // third text.
    ASSERT_EQ(t.prompter.texts().size(), 3) << t.prompter.texts().join('\n').toStdString();
    EXPECT_TRUE(t.prompter.texts()[2].startsWith("Picture error: The kitchen database "))
        << t.prompter.texts()[2].toStdString();
    EXPECT_EQ(stored().toString(), lost) << "nothing was unlinked";
    EXPECT_TRUE(recipes->isVisible());
}

// A name stored by another program, or typed into the file, never leads outside the data directory.
TEST_F(PicturesTest, APictureNamedOutsideTheDataDirectoryIsNeitherShownNorExported) {
    // The file really exists, so the refusal can come only from where it lies and not from its
    // being missing.
    const QString secret = picture("secret.png", {40, 40});
    const QString name = QDir(t.dir.dataPath()).relativeFilePath(secret);
    ASSERT_TRUE(name.startsWith("../"));
    // Written by SQL, since adding the picture through the window would store a name with the
    // record's key instead.
    Database::open(t.dir.kitchenPath())
        .prepare("UPDATE Recipe SET Picture = ? WHERE ID_Recipe = ?")
        .bindAll({name, key})
        .execute();
    press("cmdPicAdd");
    EXPECT_EQ(t.prompter.texts(),
              QStringList({"Picture error: The picture's file name points outside the data directory"}));
    t.prompter.clear();
    // A target is ready for the save dialog, so a copy that is absent afterwards cannot be put
    // down to a cancelled choice.
    t.dialogs.answerSave(outside.filePath("copy.png"));
    for (QAction* action : recipes->findChildren<QAction*>())
        if (action->text() == "Export &Picture...")
            action->trigger();
    EXPECT_EQ(t.prompter.texts().value(0),
              "Picture error: The picture's file name points outside the data directory");
    EXPECT_FALSE(QFile::exists(outside.filePath("copy.png")));
}

// Stands outside the fixture because it needs the Inventory window and not the Recipe one; it
// therefore sets up and clears away by itself.
TEST(PicturesLockTest, TheInventoryWindowTakesNoPictureForTheIngredientFinder) {
    TestContext t;
    TipBook(t.dir.kitchenPath()).setAllHidden(true);
    registerProgramWindows(t.context);
    QWidget* inventory = t.windows.open(WindowKind::Inventory);
    ASSERT_TRUE(inventory);
    // Set once the window is open: the button has to look at the lock when it is pressed.
    t.context.state.returnLock = "Disable";
    inventory->findChild<QPushButton*>("cmdPicAdd")->click();
    EXPECT_EQ(t.prompter.texts(), QStringList({"You must return to the Recipe window before proceeding"}));
    deleteTopLevelWindows();
}

} // namespace
