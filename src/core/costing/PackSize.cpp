#include "costing/PackSize.h"

#include <QRegularExpression>

#include <cmath>

namespace pantrio::PackSizes {

namespace {

std::optional<double> positive(const QString& figure) {
    if (figure.isEmpty())
        return 1.0;
    bool ok = false;
    const double value = figure.toDouble(&ok);
    return ok && value > 0 && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

} // namespace

bool isCase(const QString& unit) {
    QStringView word = QStringView(unit).trimmed();
    if (word.endsWith(u'.'))
        word.chop(1);
    return word.compare(QLatin1String("CS"), Qt::CaseInsensitive) == 0 ||
           word.compare(QLatin1String("CASE"), Qt::CaseInsensitive) == 0;
}

std::optional<PackSize> parse(const QString& text) {
    QString pack = text.simplified();
    // The word that says it is a case says nothing of its content.
    static const QRegularExpression caseWord(QStringLiteral("^(CS|CASE)\\.?\\s+|\\s+(CS|CASE)\\.?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    pack.remove(caseWord);
    // [count "/" or "x"] [size] unit, or size "#" for pounds. A can size ("#10") is a unit of its own.
    static const QRegularExpression grammar(
        QStringLiteral("^(?:(\\d+(?:\\.\\d+)?)\\s*[/xX]\\s*)?(\\d+(?:\\.\\d+)?)?\\s*"
                       "(#\\d+(?:\\s+[A-Za-z]+)?|#|[A-Za-z][A-Za-z .]*)$"));
    const QRegularExpressionMatch match = grammar.match(pack);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<double> count = positive(match.captured(1));
    const std::optional<double> size = positive(match.captured(2));
    QString unit = match.captured(3).trimmed();
    // A lone unit ("LB") is no pack: it says nothing of how many.
    if (!count || !size || (match.captured(1).isEmpty() && match.captured(2).isEmpty()))
        return std::nullopt;
    // "6/#10" names its can by the number: the number is no size then.
    if (unit == QLatin1String("#") && match.captured(2).isEmpty())
        return std::nullopt;
    return PackSize{*count, *size, unit};
}

} // namespace pantrio::PackSizes
