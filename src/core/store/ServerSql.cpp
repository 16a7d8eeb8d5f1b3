#include "store/ServerSql.h"

#include "costing/LineCost.h"

#include <QList>

#include <algorithm>
#include <functional>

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

// The position after the one at `i`: after the whole literal when a single-quoted one starts there,
// so that nothing within quotes is taken for SQL.
qsizetype stepOver(const QString& sql, qsizetype i) {
    if (i >= sql.size() || sql[i] != QLatin1Char('\''))
        return i + 1;
    for (++i; i < sql.size(); ++i) {
        if (sql[i] != QLatin1Char('\''))
            continue;
        if (i + 1 < sql.size() && sql[i + 1] == QLatin1Char('\''))
            ++i; // a quote within the literal
        else
            return i + 1;
    }
    return i;
}

// The parenthesis that closes the one at `open`, skipping quoted text; the end of `sql` when none does.
qsizetype closingParenthesis(const QString& sql, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < sql.size(); i = stepOver(sql, i)) {
        if (sql[i] == QLatin1Char('('))
            ++depth;
        else if (sql[i] == QLatin1Char(')') && --depth == 0)
            return i;
    }
    return sql.size();
}

bool isWordAt(const QString& sql, qsizetype i, QLatin1String word) {
    if (i < 0 || i + word.size() > sql.size() || (i > 0 && isWordChar(sql[i - 1])))
        return false;
    if (i + word.size() < sql.size() && isWordChar(sql[i + word.size()]))
        return false;
    return QStringView(sql).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// The file engine sorts Nulls first, and last when descending; the server the other way round. Each
// ORDER BY term without its own NULLS says which.
QString withFileNullOrder(const QString& sql) {
    QString out;
    qsizetype copied = 0;
    const qsizetype to = sql.size();
    for (qsizetype i = 0; i < to; i = stepOver(sql, i)) {
        if (!isWordAt(sql, i, QLatin1String("ORDER")))
            continue;
        const qsizetype by = skipBlanks(sql, i + 5);
        if (!isWordAt(sql, by, QLatin1String("BY")))
            continue;
        // The terms run to the end of the clause: a closing parenthesis, a semicolon or a keyword
        // that ends it, outside parentheses of their own.
        qsizetype termStart = by + 2;
        int depth = 0;
        qsizetype j = termStart;
        const auto endTerm = [&](qsizetype end) {
            const QString term = sql.mid(termStart, end - termStart);
            out += sql.mid(copied, end - copied);
            copied = end;
            const QString trimmed = term.trimmed();
            if (trimmed.isEmpty() || trimmed.contains(QLatin1String("NULLS"), Qt::CaseInsensitive))
                return;
            const bool descending = trimmed.endsWith(QLatin1String("DESC"), Qt::CaseInsensitive);
            // Before the blanks that end the term.
            qsizetype keep = out.size();
            while (keep > 0 && out[keep - 1].isSpace())
                --keep;
            out.insert(keep, descending ? QLatin1String(" NULLS LAST") : QLatin1String(" NULLS FIRST"));
        };
        for (; j < to; j = stepOver(sql, j)) {
            const QChar c = sql[j];
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')') && depth-- == 0)
                break;
            else if (depth == 0 && c == QLatin1Char(',')) {
                endTerm(j);
                termStart = j + 1;
            } else if (depth == 0 && (c == QLatin1Char(';') || isWordAt(sql, j, QLatin1String("LIMIT")) ||
                                      isWordAt(sql, j, QLatin1String("OFFSET")) ||
                                      isWordAt(sql, j, QLatin1String("UNION"))))
                break;
        }
        endTerm(j);
        i = j;
    }
    out += sql.mid(copied);
    return out;
}

// The file engine reads a subquery in FROM without a name; the server wants one.
QString withNamedSubqueries(const QString& sql) {
    static const QStringList clauseWords{"WHERE", "GROUP", "ORDER", "LIMIT", "OFFSET", "JOIN",  "LEFT",
                                         "INNER", "CROSS", "ON",    "UNION", "HAVING", "WINDOW"};
    QList<qsizetype> unnamed; // where a name goes: after each closing parenthesis
    const qsizetype to = sql.size();
    for (qsizetype i = 0; i < to; i = stepOver(sql, i)) {
        if (!isWordAt(sql, i, QLatin1String("FROM")) && !isWordAt(sql, i, QLatin1String("JOIN")))
            continue;
        const qsizetype open = skipBlanks(sql, i + 4);
        if (open >= to || sql[open] != QLatin1Char('('))
            continue;
        const qsizetype close = closingParenthesis(sql, open);
        const QString next = wordAt(sql, skipBlanks(sql, close + 1)).toUpper();
        if (close < to && (next.isEmpty() || clauseWords.contains(next)))
            unnamed.append(close + 1);
    }
    // From the end, so that each position still holds.
    QString out = sql;
    std::sort(unnamed.begin(), unnamed.end());
    for (qsizetype n = unnamed.size(); n > 0; --n)
        out.insert(unnamed[n - 1], QStringLiteral(" AS subquery%1").arg(n));
    return out;
}

// The names in the statement as it spells them, by their lower case: the server answers with the
// lower case.
QHash<QString, QString> spellingsOf(const QString& sql) {
    QHash<QString, QString> spellings;
    const qsizetype to = sql.size();
    qsizetype i = 0;
    while (i < to) {
        if (!isWordChar(sql[i])) {
            i = stepOver(sql, i);
            continue;
        }
        qsizetype end = i;
        while (end < to && isWordChar(sql[end]))
            ++end;
        const QString word = sql.mid(i, end - i);
        const QString lower = word.toLower();
        if (lower != word && !spellings.contains(lower))
            spellings.insert(lower, word);
        i = end;
    }
    return spellings;
}

// The calls of `function` with `arity` arguments, each written anew by `rewrite` from its arguments.
QString withCallsRewritten(const QString& sql, QLatin1String function, qsizetype arity,
                           const std::function<QString(const QStringList&)>& rewrite) {
    QString out;
    qsizetype copied = 0;
    const qsizetype to = sql.size();
    for (qsizetype i = 0; i < to; i = stepOver(sql, i)) {
        if (!isWordAt(sql, i, function))
            continue;
        const qsizetype open = skipBlanks(sql, i + function.size());
        if (open >= to || sql[open] != QLatin1Char('('))
            continue;
        const qsizetype close = closingParenthesis(sql, open);
        if (close >= to)
            continue;
        // The arguments: split at the commas outside their own parentheses.
        QStringList arguments;
        qsizetype start = open + 1;
        for (qsizetype j = start; j < close; j = stepOver(sql, j)) {
            if (sql[j] == QLatin1Char('('))
                j = closingParenthesis(sql, j);
            else if (sql[j] == QLatin1Char(',')) {
                arguments << sql.mid(start, j - start).trimmed();
                start = j + 1;
            }
        }
        arguments << sql.mid(start, close - start).trimmed();
        if (arguments.size() != arity)
            continue;
        out += sql.mid(copied, i - copied);
        out += rewrite(arguments);
        copied = close + 1;
        i = close;
    }
    return out + sql.mid(copied);
}

// batch_cost(item, sort, line, Q, P, ML, MU, Y) as the server's own ordered sum, which it runs without
// a call of ours per line: the lines' costs added in their order, rows without an item left out; and
// line_cost(Q, P, ML, MU, Y) as the server's line_cost of the line as bought over its usable share.
QString withServerCosts(const QString& sql) {
    const QString summed = withCallsRewritten(sql, QLatin1String("batch_cost"), 8, [](const QStringList& a) {
        return QStringLiteral("sum(line_figure(%4, %5, %6, %7) / %8 ORDER BY %2 NULLS FIRST, %3 NULLS FIRST) "
                              "FILTER (WHERE %1 IS NOT NULL)")
            .arg(a[0], a[1], a[2], a[3], a[4], a[5], a[6], usableShareSql(a[7]));
    });
    return withCallsRewritten(summed, QLatin1String("line_cost"), 5, [](const QStringList& a) {
        return QStringLiteral("(line_cost(%1, %2, %3, %4) / %5)")
            .arg(a[0], a[1], a[2], a[3], usableShareSql(a[4]));
    });
}

} // namespace

Translation translated(const QString& original) {
    const QString sql = withServerCosts(original);
    int parameters = 0;
    QString out;
    out.reserve(sql.size() + 16);
    int nextParameter = 1;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'')) {
            const qsizetype end = stepOver(sql, i);
            out += sql.mid(i, end - i);
            i = end;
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
        if (c == QLatin1Char('[') && (i == 0 || !isWordChar(sql[i - 1])) && i + 1 < sql.size() &&
            (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))) {
            // A name in brackets, as the file engine also reads it; not an array's subscript.
            const qsizetype end = sql.indexOf(QLatin1Char(']'), i + 1);
            if (end > 0) {
                out += QLatin1Char('"') + sql.mid(i + 1, end - i - 1).toLower() + QLatin1Char('"');
                i = end + 1;
                continue;
            }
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
            if (word.compare(QLatin1String("IS"), Qt::CaseInsensitive) == 0) {
                // The file engine's IS and IS NOT compare any two values, Nulls included.
                qsizetype operand = skipBlanks(sql, after);
                const bool negated =
                    wordAt(sql, operand).compare(QLatin1String("NOT"), Qt::CaseInsensitive) == 0;
                if (negated)
                    operand = skipBlanks(sql, operand + 3);
                const QString what = wordAt(sql, operand).toUpper();
                if (what != QLatin1String("NULL") && what != QLatin1String("DISTINCT") &&
                    what != QLatin1String("TRUE") && what != QLatin1String("FALSE")) {
                    out +=
                        negated ? QLatin1String("IS DISTINCT FROM ") : QLatin1String("IS NOT DISTINCT FROM ");
                    i = operand;
                    continue;
                }
            }
            const qsizetype next = skipBlanks(sql, after);
            const bool call = next < sql.size() && sql[next] == QLatin1Char('(');
            if (call && word.compare(QLatin1String("ifnull"), Qt::CaseInsensitive) == 0)
                out += QLatin1String("coalesce");
            else if (call && word.compare(QLatin1String("char"), Qt::CaseInsensitive) == 0)
                out += QLatin1String("chr");
            else if (word.compare(QLatin1String("REAL"), Qt::CaseInsensitive) == 0)
                out += QLatin1String("double precision");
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
    return {withFileNullOrder(withNamedSubqueries(out)), parameters, spellingsOf(original)};
}

} // namespace pantrio::ServerSql
