/*
 * Turns a plain F1 press on a widget into the help page for that widget's window, and consumes the
 * key.
 */
#include "app/HelpKey.h"

#include "app/HelpWindow.h"

#include <QKeyEvent>
#include <QWidget>

namespace pantrio {

HelpKey::HelpKey(AppContext& context, QObject* parent)
    : QObject(parent)
    , context_(context) {}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
        static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
        return false;
    // Objects other than widgets, such as a QWindow, receive key events too; theirs pass on.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    HelpWindow::showPageFor(context_, widget->window());
    return true;
}

} // namespace pantrio
