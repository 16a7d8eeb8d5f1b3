#pragma once

#include <QDate>
#include <QStringList>

#include <optional>

namespace pantrio {

// How a list writes its numeric dates: 12/1/2026, 1/12/2026 or 2026/12/1.
enum class DateOrder { MonthDay, DayMonth, YearFirst };

// Dates as price lists write them: ISO (2026-12-01), numbers split by /, . or - in the list's order,
// with a year of four or two digits (26 is 2026), or a month by its English name (1-Dec-2026,
// 1 December 26, Dec 1, 2026).
namespace PriceListDates {

// Not valid when the text is no date in that order.
QDate read(const QString& text, DateOrder order);

// The order the dates themselves decide: a 13 or more in the first place means day/month, in the
// second month/day. Nothing when they allow more than one (every date reads either way) or disagree.
std::optional<DateOrder> orderOf(const QStringList& texts);

// "mdy", "dmy", "ymd", as the command line writes them.
std::optional<DateOrder> orderNamed(const QString& name);
QString nameOf(DateOrder order);

} // namespace PriceListDates
} // namespace pantrio
