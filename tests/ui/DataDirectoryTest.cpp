#include "app/DataDirectoryFrame.h"
#include "shell/DirectorySetDialog.h"
#include "store/OptionsRecord.h"
#include "support/TestProgramDir.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

class DataDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override { QDir(t.dir.path()).mkdir("other"); }

    QString stored() { return OptionsRecord(t.dir.optionsPath()).dataPath(); }
    QLineEdit* pathBox() { return dialog.findChild<QLineEdit*>("txtDataPath"); }
    void apply(const QString& typed) {
        pathBox()->setText(typed);
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdChngDir"), Qt::LeftButton);
    }

    TestContext t;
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
        return model->filePath(tree->currentIndex()) + '/' == t.dir.dataPath();
    })) << model->filePath(tree->currentIndex()).toStdString();
}

TEST_F(DataDirectoryTest, ApplyRefusesAnEmptyOrMissingFolderAndChangesNothing) {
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
    EXPECT_EQ(t.prompter.texts(), QStringList{"The data directory has been changed to " + other});
    EXPECT_EQ(stored(), other + "/");
    EXPECT_EQ(t.dir.state.dataPath, other + "/");
    EXPECT_EQ(t.dir.state.kitchenPath, other + "/Pantrio.mdb");
}

TEST_F(DataDirectoryTest, ChoosingAFolderInTheTreeCopiesItsPath) {
    auto* tree = dialog.findChild<QTreeView*>("dirDataPath");
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    const QString other = t.dir.path() + "other";
    Q_EMIT tree->clicked(model->index(other));
    EXPECT_EQ(pathBox()->text(), other);
    EXPECT_TRUE(t.prompter.messages().isEmpty());
}
