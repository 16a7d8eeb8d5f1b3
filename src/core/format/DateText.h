#pragma once

#include <QDate>
#include <QString>

namespace pantrio {

// Dates are stored as ISO text so that they sort, and are shown and typed as m/d/yyyy.
namespace DateText {

QDate fromStored(const QString& stored);
// "7/4/2026" for 2026-07-04; empty for a value that is not a stored date.
QString toDisplay(const QString& stored);
QString toDisplay(const QDate& date);

} // namespace DateText
} // namespace pantrio
