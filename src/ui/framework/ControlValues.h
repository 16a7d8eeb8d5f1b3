#pragma once

#include "format/Money.h"
#include "format/NumberText.h"

#include <QString>
#include <QVariant>

namespace pantrio {

// What an empty control writes: Null, never an empty text.
inline QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// A number box's value: Null when empty, the number when it is one, otherwise the text, which the
// table then refuses.
inline QVariant numberOrNull(const QString& text) {
    if (text.trimmed().isEmpty())
        return {};
    const std::optional<double> number = NumberText::parse(text);
    return number ? QVariant(*number) : QVariant(text);
}

// A stored number as a box shows it: all its digits, no exponent for kitchen-sized values.
inline QString numberText(const QVariant& value) {
    return value.isNull() ? QString() : QString::number(value.toDouble(), 'g', 15);
}

// A figure as a box shows it: empty for none.
inline QString numberText(const std::optional<double>& value) {
    return value ? NumberText::plain(*value) : QString();
}
inline QString moneyText(const std::optional<double>& amount) {
    return amount ? Money::currency(*amount) : QString();
}
inline QString percentText(const std::optional<double>& fraction) {
    return fraction ? Money::percent(*fraction) : QString();
}
// A stored amount of money as its box shows it.
inline QString moneyText(const QVariant& stored) {
    return stored.isNull() ? QString() : Money::currency(stored.toDouble());
}

// A money box's value: Null when empty, the amount when it is one (with or without its currency
// sign), otherwise the text, which the table then refuses.
inline QVariant amountOrNull(const QString& text) {
    if (text.trimmed().isEmpty())
        return {};
    const std::optional<double> amount = Money::parse(text);
    return amount ? QVariant(*amount) : QVariant(text.trimmed());
}

} // namespace pantrio
