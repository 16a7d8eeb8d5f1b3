#pragma once

#include <QDate>
#include <QString>

namespace pantrio {

// Dates are stored as ISO text so that they sort, and are shown and typed as m/d/yyyy.
namespace DateText {

QString toStored(const QDate& date);
QDate fromStored(const QString& stored);
// "7/4/2026" for 2026-07-04; empty for a value that is not a stored date.
QString toDisplay(const QString& stored);
QString toDisplay(const QDate& date);
// A typed date is valid only when it reads back as exactly the text that was typed.
QDate fromDisplay(const QString& typed);

} // namespace DateText
} // namespace pantrio
