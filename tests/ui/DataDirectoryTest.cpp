/*
 * Drives the dialog that sets where the program's data lies, through its own boxes and buttons,
 * and checks the outcome in three places: the messages shown, the options record on disk and the
 * program's state in memory. A refused folder or server must leave the record and the state as
 * they were, while an accepted folder changes both. The dialog is built with the fixture, before
 * SetUp() runs, so it opens on the stored directory.
 */
#include "app/DataDirectoryFrame.h"
#include "shell/DirectorySetDialog.h"
#include "store/OptionsRecord.h"
#include "support/TestProgramDir.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

class DataDirectoryTest : public ::testing::Test {
protected:
    // Gives the tests a second folder that exists; "nowhere" is never made and so serves as the
    // missing one.
    void SetUp() override { QDir(t.dir.path()).mkdir("other"); }

    // Reads the options file afresh at each call, so it shows what was written and not what the
    // dialog remembers.
    QString stored() { return OptionsRecord(t.dir.optionsPath()).dataPath(); }
    QLineEdit* pathBox() { return dialog.findChild<QLineEdit*>("txtDataPath"); }
    void apply(const QString& typed) {
        pathBox()->setText(typed);
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdChngDir"), Qt::LeftButton);
    }

    TestContext t;
    // Declared after `t`, whose context it uses, so it is built later and destroyed earlier.
    DirectorySetDialog dialog{t.context};
};

} // namespace

TEST_F(DataDirectoryTest, TheDialogOpensOnTheStoredDataDirectory) {
    EXPECT_EQ(dialog.objectName(), "frmDirectorySet");
    EXPECT_EQ(dialog.windowTitle(), "Set Data Directory - Pantrio");
    EXPECT_EQ(pathBox()->text(), t.dir.dataPath());
    EXPECT_EQ(pathBox()->maxLength(), 100);
    auto* drives = dialog.findChild<QComboBox*>("drvDataPath");
    EXPECT_GT(drives->count(), 0);
    EXPECT_EQ(drives->currentData().toString().isEmpty(), false);
    // The folders are read in the background; the tree opens to the data folder as they arrive.
    auto* tree = dialog.findChild<QTreeView*>("dirDataPath");
    const auto* model = static_cast<QFileSystemModel*>(tree->model());
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // filePath() gives a folder without a closing slash while the stored path has one, so the
        // slash is added before comparing.
        return model->filePath(tree->currentIndex()) + '/' == t.dir.dataPath();
    })) << model->filePath(tree->currentIndex()).toStdString();

    // It opens beside the data folder, among the user's places, not at the top of the system.
    EXPECT_NE(model->filePath(tree->rootIndex()), "/");
    // findData() gives the index of the entry, or -1 when there is none: 0 or more means offered,
    // below 0 means left out.
    EXPECT_GE(drives->findData(QDir::homePath()), 0);
    for (const char* system : {"/proc", "/sys", "/dev", "/run"})
        EXPECT_LT(drives->findData(QString(system)), 0) << system;
}

TEST_F(DataDirectoryTest, ApplyRefusesAnEmptyOrMissingFolderAndChangesNothing) {
    // The two refusals differ in wording: an empty box is told of "the data directory", a missing
    // folder of "the default directory".
    const struct {
        QString typed;
        QString message;
    } cases[] = {
        {"", "The data directory must be a valid directory"},
        {t.dir.path() + "nowhere", "The default directory must be a valid directory"},
    };
    for (const auto& c : cases) {
        t.prompter.clear();
        apply(c.typed);
        EXPECT_EQ(t.prompter.texts(), QStringList{c.message});
        EXPECT_EQ(stored(), t.dir.dataPath());
        EXPECT_EQ(t.dir.state.dataPath, t.dir.dataPath());
        EXPECT_EQ(t.dir.state.kitchenPath, t.dir.kitchenPath());
    }
}

TEST_F(DataDirectoryTest, ApplyMovesTheProgramToTheNewFolder) {
    const QString other = t.dir.path() + "other";
    apply(other);
    // The message repeats the path as typed, but the path is kept with a slash added: "other"
    // becomes "other/" and the kitchen "other/Pantrio.mdb", though no such file has been put
    // there.
    EXPECT_EQ(t.prompter.texts(), QStringList{"The data directory has been changed to " + other});
    EXPECT_EQ(stored(), other + "/");
    EXPECT_EQ(t.dir.state.dataPath, other + "/");
    EXPECT_EQ(t.dir.state.kitchenPath, other + "/Pantrio.mdb");
}

TEST_F(DataDirectoryTest, ChoosingAFolderInTheTreeCopiesItsPath) {
    auto* tree = dialog.findChild<QTreeView*>("dirDataPath");
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    const QString other = t.dir.path() + "other";
    // The signal is emitted directly, so the test does not depend on where the row is drawn or
    // whether it has been scrolled into view.
    Q_EMIT tree->clicked(model->index(other));
    EXPECT_EQ(pathBox()->text(), other);
    // Choosing only fills the box; nothing is applied or announced until the button is clicked.
    EXPECT_TRUE(t.prompter.messages().isEmpty());
}

// The server itself is tried in the store's tests; here the box tells what it found and never moves
// the program to a kitchen it could not use.
TEST_F(DataDirectoryTest, AKitchenServerThatCannotBeUsedIsToldAndNotChosen) {
    auto* connection = dialog.findChild<QLineEdit*>("txtServer");
    ASSERT_TRUE(connection);
    EXPECT_EQ(connection->text(), "") << "the kitchen is its file";
    // The parts are typed as host, port, dbname and come back in the message as dbname, host,
    // port, so the text is not simply echoed.
    connection->setText("host=/nonexistent/folder port=5 dbname=kitchen");
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdTestServer"), Qt::LeftButton);
    ASSERT_EQ(t.prompter.texts().size(), 1);
    EXPECT_TRUE(
        t.prompter.texts()[0].startsWith("The kitchen server dbname=kitchen host=/nonexistent/folder port=5 "
                                         "cannot be used: "))
        << t.prompter.texts()[0].toStdString();
    EXPECT_EQ(dialog.findChild<QLabel*>("lblServerStatus")->text(), t.prompter.texts()[0]);

    // The box still holds the same connection, so choosing it must fail just as testing it did.
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdUseServer"), Qt::LeftButton);
    EXPECT_EQ(t.dir.state.kitchenPath, t.dir.kitchenPath()) << "not chosen";
    EXPECT_EQ(OptionsRecord(t.dir.optionsPath()).kitchenServer(), "");

    t.prompter.clear();
    // An empty box stands for the kitchen file, so using it is a valid choice with a message of
    // its own.
    connection->clear();
    QTest::mouseClick(dialog.findChild<QPushButton*>("cmdUseServer"), Qt::LeftButton);
    EXPECT_EQ(t.prompter.texts(), QStringList{"The kitchen is the file " + t.dir.kitchenPath() + "."});
}
