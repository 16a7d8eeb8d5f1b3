/*
 * Converts dates between stored ISO text, QDate and the displayed text, and checks typed text
 * against that same display format.
 */
#include "format/DateText.h"

#include <QRegularExpression>

namespace pantrio::DateText {

namespace {
const QString displayFormat = QStringLiteral("M/d/yyyy");
}

QDate fromStored(const QString& stored) {
    // Ten characters cover yyyy-mm-dd, so "2026-07-04 00:00:00" still gives July 4.
    return QDate::fromString(stored.left(10), Qt::ISODate);
}

QString toDisplay(const QDate& date) {
    return date.isValid() ? date.toString(displayFormat) : QString();
}

QString toDisplay(const QString& stored) {
    return toDisplay(fromStored(stored));
}

std::optional<QDate> fromTyped(const QString& text) {
    const QDate date = QDate::fromString(text, displayFormat);
    // Formatting the date back refuses a spelling that differs from its own rendering, such as a
    // leading zero.
    if (!date.isValid() || date.toString(displayFormat) != text)
        return std::nullopt;
    return date;
}

bool namesADay(const QString& text) {
    static const QRegularExpression parts(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})$"));
    const QRegularExpressionMatch match = parts.match(text.trimmed());
    // "2/30/2004" fits the pattern, but QDate rejects it.
    return match.hasMatch() &&
           QDate(match.captured(3).toInt(), match.captured(1).toInt(), match.captured(2).toInt()).isValid();
}

QString toStored(const QDate& date) {
    return date.toString(Qt::ISODate);
}

} // namespace pantrio::DateText
