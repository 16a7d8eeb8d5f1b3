// The windows on a kitchen that lives on a server: each opens and shows every tab without a failure.
// The windows' own behaviour is tested on the file; here only what the server could break.

#include "app/WindowManager.h"
#include "core/ServerDatabase.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "store/KitchenCopy.h"
#include "store/OptionsRecord.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"

#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace pantrio;

TEST(ServerKitchenTest, EveryWindowOpensAndShowsItsTabsOnAServerKitchen) {
    const ServerDatabase server;
    TestContext t;
    TipBook(t.dir.kitchenPath()).setAllHidden(true);
    {
        Database from = Database::open(t.dir.kitchenPath());
        Database to = Database::connect(server.connection());
        KitchenCopy::copy(from, to);
    }
    OptionsRecord(t.dir.optionsPath()).setKitchenServer(server.connection());
    t.dir.state.kitchenPath = server.connection();
    registerProgramWindows(t.context);
    for (WindowKind kind : {WindowKind::Recipe, WindowKind::Inventory, WindowKind::Menu, WindowKind::Wine,
                            WindowKind::Information, WindowKind::Purveyor, WindowKind::Conversion,
                            WindowKind::Notes, WindowKind::DataUtilities}) {
        QPointer<QWidget> window = t.windows.open(kind);
        ASSERT_TRUE(window) << int(kind);
        QList<QPointer<QTabWidget>> tabs;
        for (QTabWidget* tab : window->findChildren<QTabWidget*>())
            tabs << tab;
        for (const QPointer<QTabWidget>& tab : tabs)
            for (int i = 0; tab && i < tab->count(); ++i)
                tab->setCurrentIndex(i);
        EXPECT_EQ(t.prompter.texts(), QStringList()) << "window " << int(kind);
        t.prompter.clear();
    }
    deleteTopLevelWindows();
}
