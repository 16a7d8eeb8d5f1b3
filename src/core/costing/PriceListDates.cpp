/*
 * Turns the date texts of a price list into dates and works out the order its numeric dates use. A
 * text is tried first as three numbers, which need the caller's order unless a year of four digits
 * leads, and otherwise as a date with a month's name, which needs none. A text of neither form
 * comes back as an invalid QDate, as does an impossible day or month.
 */
#include "costing/PriceListDates.h"

#include <QLocale>
#include <QRegularExpression>

namespace pantrio::PriceListDates {

namespace {

// Indexed by the value of DateOrder, so the entries must keep the sequence of the enum.
const char* const names[] = {"mdy", "dmy", "ymd"};

// A year of two digits is of this century.
int fullYear(const QString& digits) {
    const int year = digits.toInt();
    return digits.size() == 2 ? 2000 + year : year;
}

// 1 to 12 for an English month name or its first three letters, 0 otherwise.
int monthNamed(const QString& word) {
    static const QLocale english(QLocale::English);
    for (int month = 1; month <= 12; ++month)
        if (word.compare(english.monthName(month), Qt::CaseInsensitive) == 0 ||
            word.compare(english.monthName(month, QLocale::ShortFormat), Qt::CaseInsensitive) == 0)
            return month;
    // A month of 0 makes the QDate built from it invalid, which is how named() turns down an
    // unknown word.
    return 0;
}

// The three numbers of a numeric date, as written.
std::optional<QStringList> numbersOf(const QString& text) {
    // Lets one or three digits through at either end, so read() has to check the length of the
    // year itself.
    static const QRegularExpression numeric(QStringLiteral("^(\\d{1,4})[/.-](\\d{1,2})[/.-](\\d{1,4})$"));
    const QRegularExpressionMatch match = numeric.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return QStringList{match.captured(1), match.captured(2), match.captured(3)};
}

QDate named(const QString& text) {
    // 1-Dec-2026, 1 December 26, Dec 1, 2026
    static const QRegularExpression dayFirst(
        QStringLiteral("^(\\d{1,2})[ -]([A-Za-z]+)\\.?[ -](\\d{2}|\\d{4})$"));
    static const QRegularExpression monthFirst(
        QStringLiteral("^([A-Za-z]+)\\.? (\\d{1,2}),? (\\d{2}|\\d{4})$"));
    // Runs of white space become the single space that the patterns allow between parts.
    const QString trimmed = text.simplified();
    if (const QRegularExpressionMatch m = dayFirst.match(trimmed); m.hasMatch())
        return QDate(fullYear(m.captured(3)), monthNamed(m.captured(2)), m.captured(1).toInt());
    if (const QRegularExpressionMatch m = monthFirst.match(trimmed); m.hasMatch())
        return QDate(fullYear(m.captured(3)), monthNamed(m.captured(1)), m.captured(2).toInt());
    return {};
}

} // namespace

QDate read(const QString& text, DateOrder order) {
    const std::optional<QStringList> numbers = numbersOf(text);
    if (!numbers)
        return named(text);
    const QStringList& n = *numbers;
    // A year of four digits first is ISO whatever the list's order.
    if (n[0].size() == 4 || order == DateOrder::YearFirst)
        return n[0].size() < 4 && n[0].size() != 2 ? QDate()
                                                   : QDate(fullYear(n[0]), n[1].toInt(), n[2].toInt());
    if (n[2].size() != 2 && n[2].size() != 4)
        return {};
    // "1/12/2026" is 12 January under MonthDay and 1 December under DayMonth; "13/1/2026" under
    // MonthDay asks for month 13 and so is invalid.
    const int first = n[0].toInt(), second = n[1].toInt();
    return order == DateOrder::MonthDay ? QDate(fullYear(n[2]), first, second)
                                        : QDate(fullYear(n[2]), second, first);
}

std::optional<DateOrder> orderOf(const QStringList& texts) {
    std::optional<DateOrder> decided;
    for (const QString& text : texts) {
        const std::optional<QStringList> numbers = numbersOf(text);
        if (!numbers)
            continue;
        const QStringList& n = *numbers;
        // A year of four digits first reads in any order, and so says nothing of it.
        std::optional<DateOrder> says;
        if (n[0].size() == 4)
            continue;
        // A number above 12 cannot be a month: "13/1/2026" says day/month, "1/13/2026" says
        // month/day and "1/12/2026" says nothing. YearFirst is never the answer.
        if (n[0].toInt() > 12)
            says = DateOrder::DayMonth;
        else if (n[1].toInt() > 12)
            says = DateOrder::MonthDay;
        if (!says)
            continue;
        // One contradiction ends the search, however many other dates agree.
        if (decided && *decided != *says)
            return std::nullopt;
        decided = says;
    }
    return decided;
}

std::optional<DateOrder> orderNamed(const QString& name) {
    for (int order = 0; order < 3; ++order)
        if (name == QLatin1String(names[order]))
            return DateOrder(order);
    return std::nullopt;
}

QString nameOf(DateOrder order) {
    return QLatin1String(names[int(order)]);
}

} // namespace pantrio::PriceListDates
