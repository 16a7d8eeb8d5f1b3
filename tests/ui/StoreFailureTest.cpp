// A store that fails under a command (a table gone, a kitchen that may not be written): every kind of
// window tells the failure and goes on, and the program lives.

#include "app/Prompter.h"
#include "app/WindowManager.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "store/Database.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

struct FailingCommand {
    WindowKind kind;
    const char* table;   // renamed away under the open window
    const char* command; // a menu item, tool bar button or button by its text or object name
};

class StoreFailureTest : public ::testing::TestWithParam<FailingCommand> {
protected:
    void SetUp() override {
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
    }
    void TearDown() override { deleteTopLevelWindows(); }

    // Presses the command as the user would: its button, or its menu item.
    static bool press(QWidget* window, const QString& command) {
        for (auto* button : window->findChildren<QAbstractButton*>())
            if (button->objectName() == command || button->text() == command) {
                button->click();
                return true;
            }
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == command || action->toolTip() == command) {
                action->trigger();
                return true;
            }
        return false;
    }

    TestContext t;
};

TEST_P(StoreFailureTest, TheFailureIsToldAndTheWindowGoesOn) {
    const FailingCommand& c = GetParam();
    QWidget* window = t.windows.open(c.kind);
    ASSERT_TRUE(window);
    Database::open(t.dir.kitchenPath()).exec(QStringLiteral("ALTER TABLE %1 RENAME TO Gone").arg(c.table));
    t.prompter.clear();
    t.prompter.answerNext(Prompter::Yes); // to a question before the command goes to the store
    ASSERT_TRUE(press(window, c.command)) << c.command;
    ASSERT_FALSE(t.prompter.texts().isEmpty()) << "the failure is told";
    EXPECT_TRUE(t.prompter.texts().last().contains("no such table"))
        << t.prompter.texts().join(" / ").toStdString();
    EXPECT_TRUE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, StoreFailureTest,
    ::testing::Values(FailingCommand{WindowKind::Recipe, "Recipe", "cmdPicChange"},
                      FailingCommand{WindowKind::Inventory, "Inventory", "cmdPicChange"},
                      FailingCommand{WindowKind::Menu, "Menu", "cmdPicChange"},
                      FailingCommand{WindowKind::Wine, "Wine", "cmdPicChange"},
                      FailingCommand{WindowKind::Information, "Information", "cmdPicChange"},
                      FailingCommand{WindowKind::Purveyor, "Purveyor", "cmdTreeExpand"},
                      FailingCommand{WindowKind::Conversion, "ConversionItem", "&Delete Conversion Factor"},
                      FailingCommand{WindowKind::Notes, "Notes", "&General"}),
    [](const auto& info) { return std::to_string(info.index); });

} // namespace
