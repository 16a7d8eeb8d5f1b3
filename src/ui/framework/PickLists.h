#pragma once

#include <QStringList>

class QComboBox;
namespace pantrio {

// Replaces a pick list's entries with an empty first entry and the given choices, in one step: a
// list of 20,000 names fills as fast as it is read. The typed or chosen text is left to the caller.
void setChoices(QComboBox* list, const QStringList& choices);

} // namespace pantrio
