/*
 * Runs program start-up against prepared directories and checks its result, the messages it gives
 * and the windows left visible. Windows are registered first in each test, since start-up opens
 * them through the context. A failed start must return false, explain itself in one message and
 * leave nothing on screen.
 */
#include "app/WindowManager.h"
#include "shell/ProgramStart.h"
#include "store/OptionsRecord.h"
#include "support/ReadOnlyFiles.h"
#include "support/TestProgramDir.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// Counts just visible windows, because hidden top-level widgets may still exist in the
// application.
QStringList visibleWindows() {
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            names << w->objectName();
    return names;
}

} // namespace

TEST(StartupTest, WithoutOptionsTheProgramSaysSoAndShowsNoWindow) {
    TestContext t(TestProgramDir::Empty);
    registerProgramWindows(t.context);

    EXPECT_FALSE(startProgram(t.context));
    ASSERT_EQ(t.prompter.messages().size(), 1);
    const Prompter::Message& m = t.prompter.messages().first();
    EXPECT_EQ(m.text, "Cannot find or open the database Options.mdb\n"
                      "Please assure that the above file is in the program directory");
    EXPECT_EQ(m.icon, Prompter::Icon::Critical);
    EXPECT_EQ(m.title, "Pantrio");
    EXPECT_TRUE(visibleWindows().isEmpty()) << visibleWindows().join(",").toStdString();
}

TEST(StartupTest, AFreshProgramDirectoryOpensOnTheSwitchboard) {
    TestContext t;
    registerProgramWindows(t.context);

    ASSERT_TRUE(startProgram(t.context));
    EXPECT_TRUE(t.prompter.messages().isEmpty());
    // Start-up itself fills in both paths, so they are compared with the directory's own.
    EXPECT_EQ(t.dir.state.dataPath, t.dir.dataPath());
    EXPECT_EQ(t.dir.state.kitchenPath, t.dir.kitchenPath());
    QWidget* switchboard = t.windows.find(WindowKind::Switchboard);
    ASSERT_TRUE(switchboard);
    EXPECT_EQ(switchboard->objectName(), "frmSwitch");
    EXPECT_EQ(visibleWindows(), QStringList{"frmSwitch"}) << "the splash has gone";
    switchboard->close();
}

TEST(StartupTest, AnOptionsFileThatCannotBeWrittenIsSaidToBeReadOnly) {
    TestContext t;
    registerProgramWindows(t.context);
    OptionsRecord(t.dir.optionsPath()).setDataPath(QString()); // start-up must write the data path
    // Made read-only after the data path is cleared, because that step still has to write the
    // file.
    const ReadOnlyFiles readOnly(t.dir.path(), t.dir.optionsPath());
    // Some accounts may write regardless of file permissions; the test is then skipped, as the
    // failure cannot be produced.
    if (!readOnly.effective())
        GTEST_SKIP() << "files cannot be made read-only here";

    EXPECT_FALSE(startProgram(t.context));
    EXPECT_EQ(t.prompter.texts(), QStringList{"The options file " + t.dir.optionsPath() + " is read-only."});
    EXPECT_TRUE(visibleWindows().isEmpty()) << visibleWindows().join(",").toStdString();
}
