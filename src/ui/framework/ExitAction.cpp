/*
 * Adds a tool bar action that chooses between closing one window and closing all when it is
 * triggered, not when it is built.
 */
#include "framework/ExitAction.h"
#include "app/ProgramIcons.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QToolBar>
#include <QWidget>

namespace pantrio {

QAction* addExitAction(QToolBar* bar, QWidget* window, std::function<void()> closeAll, const QString& text) {
    QAction* exit = bar->addAction(programIcon("application-exit"), text);
    exit->setToolTip(text);
    QObject::connect(exit, &QAction::triggered, window, [window, closeAll = std::move(closeAll)] {
        // An empty `closeAll` makes Ctrl irrelevant: the window alone closes.
        if (closeAll && (QApplication::keyboardModifiers() & Qt::ControlModifier))
            closeAll();
        else
            window->close();
    });
    return exit;
}

} // namespace pantrio
