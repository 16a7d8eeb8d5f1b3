#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace pantrio {

// Dates are stored as ISO text so that they sort, and are shown and typed as m/d/yyyy.
namespace DateText {

QDate fromStored(const QString& stored);
// "7/4/2026" for 2026-07-04; empty for a value that is not a stored date.
QString toDisplay(const QString& stored);
QString toDisplay(const QDate& date);

// A date as the user must type it: exactly its own m/d/yyyy rendering, so "1/5/2004" is a date and
// "01/05/2004", "5" or "Jan" are not.
std::optional<QDate> fromTyped(const QString& text);
// Whether the text names a day at all, in any month/day/year form ("03/07/2004" does, "2/30/2004" and
// "March 7" do not): a text that does but is not typed as fromTyped() takes it is a matter of form.
bool namesADay(const QString& text);
QString toStored(const QDate& date);

} // namespace DateText
} // namespace pantrio
