/*
 * Filters the key events of a window's text boxes so that a key bound to an enabled action
 * triggers that action.
 */
#include "framework/MenuShortcutsFirst.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace pantrio {

MenuShortcutsFirst::MenuShortcutsFirst(QWidget* window)
    : QObject(window)
    , window_(window) {
    // Boxes created after this loop are not watched.
    for (QWidget* box : window->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(box) || qobject_cast<QTextEdit*>(box) ||
            qobject_cast<QPlainTextEdit*>(box) || qobject_cast<QAbstractSpinBox*>(box))
            box->installEventFilter(this);
}

bool MenuShortcutsFirst::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    // Left unaccepted, the override hands the key to the window's shortcut.
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    // Looked up at each key, so actions added or enabled later count; only an action's primary
    // shortcut is compared.
    for (const QAction* action : window_->findChildren<QAction*>())
        if (action->isEnabled() && action->shortcut() == pressed) {
            event->ignore();
            return true;
        }
    // The box itself now decides whether it claims the key.
    return false;
}

} // namespace pantrio
