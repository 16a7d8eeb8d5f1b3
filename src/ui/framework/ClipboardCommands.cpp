/*
 * Turns the Edit menu's clipboard commands into Ctrl key presses, so any control that handles
 * those keys needs no code here.
 */
#include "framework/ClipboardCommands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace pantrio {

namespace {

void sendToFocus(Qt::Key key) {
    // No focused widget in this program means the command does nothing.
    if (QWidget* focus = QApplication::focusWidget()) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
        // sendEvent() delivers before it returns, so events on the stack are enough.
        QApplication::sendEvent(focus, &press);
        QApplication::sendEvent(focus, &release);
    }
}

} // namespace

void addClipboardCommands(QMenu* edit) {
    edit->addAction("Cu&t", edit, [] { sendToFocus(Qt::Key_X); });
    edit->addAction("&Copy", edit, [] { sendToFocus(Qt::Key_C); });
    edit->addAction("&Paste", edit, [] { sendToFocus(Qt::Key_V); });
}

} // namespace pantrio
