#pragma once

#include <QString>

#include <optional>

namespace pantrio {

// Numbers as the user types and reads them, in the desktop's locale.
namespace NumberText {

// A number typed by the user, in the locale's form or the C form; nothing for any other text.
std::optional<double> parse(const QString& text);

// A stored number as it is: all its digits and no more ("2", "0.75"), with the locale's decimal sign.
QString plain(double value);

// A fixed number of decimals without group separators: fixed(212, 3) is "212.000".
QString fixed(double value, int decimals);

// A count with its noun in agreement: "1 price", "2 prices", "0 prices", "1.5 dishes".
QString counted(double count, const char* one, const char* several);

} // namespace NumberText
} // namespace pantrio
