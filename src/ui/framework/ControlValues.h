#pragma once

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

} // namespace pantrio
