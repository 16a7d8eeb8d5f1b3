#include "store/ServerSql.h"

#include <algorithm>

namespace pantrio::ServerSql {

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The word starting at `i`, or nothing when `i` is within a word.
QString wordAt(const QString& sql, qsizetype i) {
    if (i > 0 && (isWordChar(sql[i - 1]) || sql[i - 1] == QLatin1Char('.')))
        return {};
    qsizetype end = i;
    while (end < sql.size() && isWordChar(sql[end]))
        ++end;
    return sql.mid(i, end - i);
}

// Skips blanks from `i`.
qsizetype skipBlanks(const QString& sql, qsizetype i) {
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    return i;
}

} // namespace

Translation translated(const QString& sql) {
    int parameters = 0;
    QString out;
    out.reserve(sql.size() + 16);
    int nextParameter = 1;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) {
            // A literal, with '' for a quote inside it.
            qsizetype end = i + 1;
            while (end < sql.size()) {
                if (sql[end] == QLatin1Char('\'')) {
                    if (end + 1 < sql.size() && sql[end + 1] == QLatin1Char('\'')) {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            out += sql.mid(i, end + 1 - i);
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('"')) {
            const qsizetype end = sql.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? sql.size() : end + 1;
            out += sql.mid(i, stop - i).toLower();
            i = stop;
            continue;
        }
        if (c == QLatin1Char('?')) {
            qsizetype end = i + 1;
            while (end < sql.size() && sql[end].isDigit())
                ++end;
            const int number = end > i + 1 ? sql.mid(i + 1, end - i - 1).toInt() : nextParameter;
            out += QLatin1Char('$') + QString::number(number);
            parameters = std::max(parameters, number);
            nextParameter = number + 1;
            i = end;
            continue;
        }
        if (c.isLetter()) {
            const QString word = wordAt(sql, i);
            if (word.isEmpty()) {
                out += c;
                ++i;
                continue;
            }
            const qsizetype after = i + word.size();
            if (word.compare(QLatin1String("COLLATE"), Qt::CaseInsensitive) == 0) {
                const qsizetype nameAt = skipBlanks(sql, after);
                const QString collation = wordAt(sql, nameAt);
                if (collation.compare(QLatin1String("NOCASE"), Qt::CaseInsensitive) == 0 ||
                    collation.compare(QLatin1String("FOLDED"), Qt::CaseInsensitive) == 0) {
                    i = nameAt + collation.size();
                    continue;
                }
            }
            const qsizetype next = skipBlanks(sql, after);
            const bool call = next < sql.size() && sql[next] == QLatin1Char('(');
            if (call && word.compare(QLatin1String("ifnull"), Qt::CaseInsensitive) == 0)
                out += QLatin1String("coalesce");
            else if (call && word.compare(QLatin1String("char"), Qt::CaseInsensitive) == 0)
                out += QLatin1String("chr");
            else if (word.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0 && after < sql.size() &&
                     sql[after] == QLatin1Char('.'))
                out += QLatin1String("pg_temp");
            else
                out += word;
            i = after;
            continue;
        }
        out += c;
        ++i;
    }
    return {out, parameters};
}

} // namespace pantrio::ServerSql
