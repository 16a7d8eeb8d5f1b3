/*
 * Turns amounts into currency text, percentages and a spreadsheet format, and reads typed prices
 * back. The formatting and parsing share moneyLocale(), so a shown price carries the same sign
 * that parse() strips.
 */
#include "format/Money.h"

#include "format/NumberText.h"

#include <QLocale>

#include <cmath>

namespace pantrio::Money {

namespace {

QLocale moneyLocale() {
    const QLocale desktop;
    // The C locale has no currency of its own, so US English stands in for it.
    return desktop.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : desktop;
}

} // namespace

double cents(double amount) {
    const double inCents = amount * 100.0;
    // So large an amount has no fraction of a cent left to round, and scaling it would overflow.
    return std::isfinite(inCents) ? std::round(inCents) / 100.0 : amount;
}

QString currency(double amount) {
    if (!std::isfinite(amount))
        return {};
    return moneyLocale().toCurrencyString(cents(amount), QString(), 2);
}

QString percent(double fraction) {
    // The scaled value is tested because a finite fraction can still overflow when multiplied by
    // 100.
    if (!std::isfinite(fraction * 100.0))
        return {};
    return moneyLocale().toString(fraction * 100.0, 'f', 2) + QLatin1Char('%');
}

QString spreadsheetFormat() {
    const QLocale locale = moneyLocale();
    QString symbol = locale.currencySymbol();
    // The symbol goes between quotes below, where a quote of its own would end the literal early.
    symbol.replace(QLatin1Char('"'), QString());
    const QString quoted = u'"' + symbol + u'"';
    // A sample amount shows on which side the locale puts its sign.
    const bool before = locale.toCurrencyString(1.0).startsWith(symbol);
    const QString figure = QStringLiteral("#,##0.00");
    return before ? quoted + figure : figure + u' ' + quoted;
}

std::optional<double> parse(const QString& text) {
    const QLocale locale = moneyLocale();
    QString number = text.trimmed();
    number.remove(locale.currencySymbol());
    if (std::optional<double> value = NumberText::parse(number))
        return value;
    // The currency form of a negative amount: "($2.50)" or "-$2.50".
    if (number.startsWith('(') && number.endsWith(')'))
        if (std::optional<double> value = NumberText::parse(number.mid(1, number.size() - 2)))
            return -*value;
    return std::nullopt;
}

} // namespace pantrio::Money
