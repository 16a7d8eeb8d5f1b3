#pragma once

#include <QString>

#include <optional>

namespace pantrio {

// Prices and percentages as the kitchen reads them: the desktop's currency with two decimals.
namespace Money {

// Rounded to whole cents, as a price shown in currency form is kept.
double cents(double amount);
// "$2.50" (the desktop's currency; the C locale, which has none, shows dollars); empty for a figure
// that is not a finite number, which is no figure.
QString currency(double amount);
// 0.2857 is "28.57%".
QString percent(double fraction);
// A price as typed or shown: with or without the currency sign and group separators.
std::optional<double> parse(const QString& text);
// The number format a spreadsheet shows money in, in the same currency: "\"$\"#,##0.00", or
// "#,##0.00 \"€\"" where the currency follows the amount.
QString spreadsheetFormat();

} // namespace Money
} // namespace pantrio
