#pragma once

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace pantrio {

class Prompter;

// The whole text is selected whenever `box` gets the focus, so that typing replaces it.
void selectAllOnFocus(QLineEdit* box);

// Enter (Return or the keypad's Enter) in `widget` runs `action` instead of reaching the widget.
void onEnter(QWidget* widget, std::function<void()> action);

// Enter in `widget` moves the focus to the next control, as in the small dialogs.
void moveFocusOnEnter(QWidget* widget);

// Leaving `box` with text in which `problem` finds a fault shows the fault and puts the focus back;
// otherwise `tidy`, when given, may rewrite the text. An empty box may always be left.
void checkOnLeave(QLineEdit* box, Prompter& prompter, std::function<QString(const QString&)> problem,
                  std::function<QString(const QString&)> tidy = {});

// Text that is not a number: `message`.
void requireNumberOnLeave(QLineEdit* box, Prompter& prompter, const QString& message);
// A price: "The price must be a valid number", and a valid one is shown in currency form.
void requirePriceOnLeave(QLineEdit* box, Prompter& prompter);

// What is wrong with a typed date: "Date must be in m/d/yyyy format." for a day written in another
// form ("03/07/2004"), `notADate` for a text that names no day ("March 7", "2/30/2004"); empty for a
// date or no text.
QString dateProblem(const QString& text, const QString& notADate);
void requireDateOnLeave(QLineEdit* box, Prompter& prompter, const QString& notADate);
// The message for a date box's text that names no day; it says how a date is typed.
QString notAValidDate();

} // namespace pantrio
