#pragma once

#include <QString>

namespace pantrio {

// The few places where a statement must be kept as text (a window's filter statement is stored in
// the Options record and extended by the list windows and the print fillers) build it here, so
// that user text is always a quoted literal and never part of the statement.
namespace SqlText {

// 'text' with every quote doubled.
QString quoted(const QString& text);

// A LIKE pattern that finds `text` anywhere, with its own % and _ taken literally:
// LIKE '%50\%%' ESCAPE '\'
QString containing(const QString& text);

// The same pattern for a bound parameter ('%50\%%'), used with ESCAPE '\'.
QString containingPattern(const QString& text);

} // namespace SqlText
} // namespace pantrio
