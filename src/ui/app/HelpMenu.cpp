/*
 * Builds the Help menus: addHelpContentsMenu() makes the menu with its two help entries, and
 * addHelpMenu() appends the tips and About entries to the menu it returns. The entries hold the
 * context by reference and read its paths when chosen, so a later change of kitchen is followed,
 * and the context must outlive the menus.
 */
#include "app/HelpMenu.h"

#include "app/AboutDialog.h"
#include "app/AppContext.h"
#include "app/HelpWindow.h"
#include "app/ModalLoop.h"
#include "app/Tips.h"

#include <QMenu>
#include <QMenuBar>

namespace pantrio {

QMenu* addHelpContentsMenu(QMenuBar* bar, AppContext& context, QWidget* window, const QString& entry) {
    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* contents = help->addAction(entry, window, [&context] { HelpWindow::showContents(context); });
    contents->setObjectName(QStringLiteral("mnuContents"));
    // F1 tells about the window it is pressed in, and the tab that window shows.
    QAction* here = help->addAction(QStringLiteral("Help on This &Window"), window,
                                    [&context, window] { HelpWindow::showPageFor(context, window); });
    here->setObjectName(QStringLiteral("mnuHelpHere"));
    // The platform's standard help key, F1 on most desktops.
    here->setShortcut(QKeySequence::HelpContents);
    return help;
}

void addHelpMenu(QMenuBar* bar, AppContext& context, QWidget* window) {
    QMenu* help = addHelpContentsMenu(bar, context, window, QStringLiteral("&Table of Contents..."));
    help->addAction(QStringLiteral("&Show All Tips"), window,
                    [&context] { Tips::showAll(context.state.kitchenPath, context.prompter); })
        ->setObjectName(QStringLiteral("mnuShowTips"));
    help->addAction(QStringLiteral("&Hide All Tips"), window,
                    [&context] { Tips::hideAll(context.state.kitchenPath, context.prompter); })
        ->setObjectName(QStringLiteral("mnuHideTips"));
    help->addSeparator();
    help->addAction(QStringLiteral("&About..."), window,
                    [&context, window] {
                        // The dialog lives on the stack, which works because ModalLoop::exec
                        // returns only once the dialog has ended.
                        AboutDialog about(context, window);
                        ModalLoop::exec(about);
                    })
        ->setObjectName(QStringLiteral("mnuAbout"));
}

} // namespace pantrio
