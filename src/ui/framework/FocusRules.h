#pragma once

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace pantrio {

class Prompter;

// Enter (Return or the keypad's Enter) in `widget` runs `action` instead of reaching the widget.
void onEnter(QWidget* widget, std::function<void()> action);

// Enter in `widget` moves the focus to the next control, as in the small dialogs.
void moveFocusOnEnter(QWidget* widget);

// Leaving `box` while it holds text that is not a number shows `message` and puts the focus back.
// An empty box may be left.
void requireNumberOnLeave(QLineEdit* box, Prompter& prompter, const QString& message);

} // namespace pantrio
