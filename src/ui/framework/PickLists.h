#pragma once

#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QWidget;
namespace pantrio {

// Replaces a pick list's entries with an empty first entry and the given choices, in one step: a
// list of 20,000 names fills as fast as it is read. The typed or chosen text is left to the caller.
void setChoices(QComboBox* list, const QStringList& choices);

// Runs `fill` the first time the list takes the focus (tabbed to, reached by its key) or is clicked,
// not before: a window opens without reading entries that may never be dropped down. A list filled
// before is filled again at once. `fill` keeps what the list shows; nothing counts as an edit.
void fillWhenNeeded(QComboBox* list, std::function<void()> fill);
// Runs a fill still waiting for the focus now.
void fillPending(QComboBox* list);
// Replaces the entries as setChoices does, keeping the shown text and without a change signal.
void refillChoices(QComboBox* list, const QStringList& choices);

// A drop-down list that offers only its entries (cboSection), named as the window calls it.
QComboBox* pickOnlyList(const QString& objectName, QWidget* parent);

// A drop-down list that also takes a typed value (cboCategory), which joins the list at the next
// opening.
QComboBox* editableList(const QString& objectName, QWidget* parent);

// Shows a stored value; one the list does not offer is added to it, so it is still shown.
void showListValue(QComboBox* list, const QString& value);
// No value, as a new record starts: the list's empty entry where it has one, else none, and an
// editable list's text empty; never the first or last of its values.
void clearListValue(QComboBox* list);

// Names with their keys as item data (menus, purveyors), after an empty first entry without key.
void setKeyedChoices(QComboBox* list, const QList<QPair<QString, qint64>>& namesAndKeys);
// The key of the chosen entry; nothing for the empty entry.
std::optional<qint64> chosenKey(const QComboBox* list);

} // namespace pantrio
