/*
 * Opens a window on behalf of another and covers the loading time with a busy cursor and an
 * optional wait window.
 */
#include "app/WindowOpener.h"

#include "app/AppContext.h"
#include "app/Tips.h"
#include "app/WaitWindow.h"
#include "app/WindowManager.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>

namespace pantrio {

QWidget* openWindow(AppContext& context, const OpenRequest& request, QWidget* opener) {
    if (request.tipNumber > 0)
        Tips::load(context.state.kitchenPath, request.tipNumber, context.prompter, opener);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Guarded, so a wait window deleted during the opening reads as null below.
    QPointer<WaitWindow> wait;
    if (!request.waitText.isEmpty()) {
        wait = new WaitWindow(request.waitText);
        wait->show();
        // Paints at once, because the loading below keeps this thread from handling a queued
        // paint.
        wait->repaint();
    }
    if (request.closeFirst)
        request.closeFirst->close();

    QWidget* target = context.windows.open(request.kind);
    if (wait) {
        if (target)
            wait->closeWhenPainted(target);
        else
            wait->close();
    }
    QApplication::restoreOverrideCursor();
    return target;
}

} // namespace pantrio
