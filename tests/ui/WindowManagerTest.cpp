/*
 * Checks how the manager reuses, replaces and counts windows, with plain widgets and a counter of
 * how many were built. Closing takes effect in two steps: the manager stops handing out the window
 * at once, while its deletion and the last-window signal wait for the event loop.
 */
#include "app/WindowManager.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Wine is left without a creator, so opening it must yield null.
        for (WindowKind kind : {WindowKind::Recipe, WindowKind::Menu})
            windows.registerKind(kind, [this] {
                ++created;
                return new QWidget;
            });
    }

    WindowManager windows;
    int created = 0;
};

} // namespace

TEST_F(WindowManagerTest, OneWindowPerKindIsReusedUntilItCloses) {
    EXPECT_FALSE(windows.canOpen(WindowKind::Wine));
    EXPECT_EQ(windows.open(WindowKind::Wine), nullptr);

    QWidget* first = windows.open(WindowKind::Recipe);
    first->showMinimized();
    EXPECT_EQ(windows.open(WindowKind::Recipe), first);
    EXPECT_EQ(created, 1);
    EXPECT_FALSE(first->isMinimized()) << "a reused window comes back in the normal state";

    first->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return windows.find(WindowKind::Recipe) == nullptr; }));
    QWidget* second = windows.open(WindowKind::Recipe);
    EXPECT_EQ(created, 2);

    // A window that closes itself to be shown afresh is not handed back while it awaits deletion.
    second->close();
    QWidget* third = windows.open(WindowKind::Recipe);
    EXPECT_NE(third, second);
    EXPECT_EQ(created, 3);
    third->close();
}

TEST_F(WindowManagerTest, TheLastWindowClosedIsAnnouncedOnlyWhenNoneRemain) {
    QSignalSpy lastClosed(&windows, &WindowManager::lastWindowClosed);
    QWidget* recipe = windows.open(WindowKind::Recipe);
    windows.open(WindowKind::Menu);

    // A window that closes while it opens another one does not end the program.
    recipe->close();
    QWidget* menu = windows.open(WindowKind::Menu);
    // Long enough for a wrongly queued signal to arrive before the count is read.
    QTest::qWait(20);
    EXPECT_EQ(lastClosed.count(), 0);

    menu->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return lastClosed.count() == 1; }));
    // Waits on after the first signal to catch a second one.
    QTest::qWait(20);
    EXPECT_EQ(lastClosed.count(), 1);
    EXPECT_EQ(windows.openCount(), 0);
}
