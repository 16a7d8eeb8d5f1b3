/*
 * Quotes user text for SQL, escaping LIKE's wildcards before doubling the quotes.
 */
#include "store/SqlText.h"

namespace pantrio::SqlText {

QString quoted(const QString& text) {
    QString doubled = text;
    doubled.replace(u'\'', QLatin1String("''"));
    return u'\'' + doubled + u'\'';
}

QString containingPattern(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar c : text) {
        // The backslash needs escaping as well, or a typed one would act on the character after
        // it.
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

QString containing(const QString& text) {
    return QStringLiteral("LIKE ") + quoted(containingPattern(text)) + QStringLiteral(" ESCAPE '\\'");
}

} // namespace pantrio::SqlText
