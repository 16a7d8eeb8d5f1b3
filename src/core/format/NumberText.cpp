/*
 * Reads and writes numbers in the default locale, refusing figures that are not finite: parse()
 * gives nothing for them, plain() and fixed() an empty text.
 */
#include "format/NumberText.h"

#include <QLocale>

#include <cmath>

namespace pantrio::NumberText {

std::optional<double> parse(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    // The locale's reading goes first: under a German one "1.234" is 1234, and the C form is tried
    // only if that fails.
    double value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString plain(double value) {
    if (!std::isfinite(value))
        return {};
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0.3.
    return locale.toString(value, 'g', 15);
}

QString fixed(double value, int decimals) {
    if (!std::isfinite(value))
        return {};
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

QString counted(double count, const char* one, const char* several) {
    return plain(count) + u' ' + QLatin1String(count == 1 ? one : several);
}

} // namespace pantrio::NumberText
