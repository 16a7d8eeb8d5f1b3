#include "format/DateText.h"

namespace pantrio::DateText {

namespace {
const QString displayFormat = QStringLiteral("M/d/yyyy");
}

QString toStored(const QDate& date) {
    return date.toString(Qt::ISODate);
}

QDate fromStored(const QString& stored) {
    return QDate::fromString(stored.left(10), Qt::ISODate);
}

QString toDisplay(const QDate& date) {
    return date.isValid() ? date.toString(displayFormat) : QString();
}

QString toDisplay(const QString& stored) {
    return toDisplay(fromStored(stored));
}

QDate fromDisplay(const QString& typed) {
    const QString trimmed = typed.trimmed();
    const QDate date = QDate::fromString(trimmed, displayFormat);
    return toDisplay(date) == trimmed ? date : QDate();
}

} // namespace pantrio::DateText
