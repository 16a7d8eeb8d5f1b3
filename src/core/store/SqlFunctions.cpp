/*
 * Adds two scalar functions, an aggregate and a collation to an open connection, so that
 * statements run on it can call C++ code. Each callback reads its arguments as SQLite values and
 * hands its result back through the context. Text comparison is done on Unicode case folding, in
 * likeFolded for LIKE and in compareFolded for the collation. Registration is per connection, so
 * it has to be repeated for each handle before statements that use these names are prepared.
 */
#include "store/SqlFunctions.h"

#include "format/DateText.h"
#include "store/StoreError.h"

#include <QString>

#include <optional>
#include <sqlite3.h>

namespace pantrio {

namespace {

// SQLite allots this per group and fills it with zeros, which is why value starts out null without
// a constructor.
struct FirstState {
    sqlite3_value* value; // a copy owned by the state; null until the first row
};

void firstStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* state = static_cast<FirstState*>(sqlite3_aggregate_context(ctx, sizeof(FirstState)));
    // The argument lives only for this call, so it is duplicated. A first row holding Null gives a
    // non-null copy, so a later value does not replace it.
    if (state && !state->value)
        state->value = sqlite3_value_dup(argv[0]);
}

void firstFinal(sqlite3_context* ctx) {
    // Size 0 asks for the state without creating it: a group that had no rows gives null here and
    // so a Null result.
    auto* state = static_cast<FirstState*>(sqlite3_aggregate_context(ctx, 0));
    if (state && state->value) {
        sqlite3_result_value(ctx, state->value);
        sqlite3_value_free(state->value);
    } else {
        sqlite3_result_null(ctx);
    }
}

void mdy(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* chars = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray text = DateText::toDisplay(QString::fromUtf8(chars)).toUtf8();
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// The engine's LIKE walk on whole characters folded to one case.
bool likeFolded(const QString& text, const QString& pattern, std::optional<QChar> escape) {
    // Whole characters (a letter beyond the BMP is one), folded to one case; then the usual
    // wildcard walk, which goes back to the last % on a mismatch.
    const QList<uint> t = text.toCaseFolded().toUcs4();
    const QList<uint> p = pattern.toCaseFolded().toUcs4();
    // The pattern is already folded, so the escape has to be folded too or a letter used as escape
    // would not be found in it.
    const uint esc = escape ? QString(*escape).toCaseFolded().toUcs4().value(0) : 0;
    qsizetype ti = 0, pi = 0, starP = -1, starT = 0;
    while (ti < t.size()) {
        // The escape is tested before the wildcards, so that in 50\% the % stands for itself.
        if (pi < p.size() && escape && p[pi] == esc && pi + 1 < p.size()) {
            if (p[pi + 1] == t[ti]) {
                pi += 2;
                ++ti;
                continue;
            }
        } else if (pi < p.size() && p[pi] == '%') {
            starP = pi++;
            starT = ti;
            continue;
        } else if (pi < p.size() && (p[pi] == '_' || p[pi] == t[ti])) {
            ++pi;
            ++ti;
            continue;
        }
        if (starP < 0)
            return false;
        // The last % takes one character more and the rest is tried again. For "abcbd" against
        // "a%bd", b matches at 1 but d fails on c; the retry from 2 fails, the one from 3 matches.
        pi = starP + 1;
        ti = ++starT;
    }
    while (pi < p.size() && p[pi] == '%')
        ++pi;
    return pi == p.size();
}

QString textOf(sqlite3_value* value) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                             sqlite3_value_bytes(value));
}

void like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // As the engine's own LIKE(pattern, text [, escape]): Null in, Null out.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    std::optional<QChar> escape;
    if (argc == 3) {
        const QString e = textOf(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    // SQLite turns "x LIKE p" into like(p, x), so the pattern is the first argument.
    sqlite3_result_int(ctx, likeFolded(textOf(argv[1]), textOf(argv[0]), escape) ? 1 : 0);
}

int compareFolded(void*, int leftBytes, const void* left, int rightBytes, const void* right) {
    const QString a = QString::fromUtf8(static_cast<const char*>(left), leftBytes);
    const QString b = QString::fromUtf8(static_cast<const char*>(right), rightBytes);
    return a.compare(b, Qt::CaseInsensitive);
}

} // namespace

void registerSqlFunctions(sqlite3* db) {
    // The flag promises the same result for the same arguments; first() goes without it, as its
    // result depends on row order.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_create_function_v2(db, "first", 1, SQLITE_UTF8, nullptr, nullptr, firstStep, firstFinal,
                                   nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(db, "mdy", 1, flags, nullptr, mdy, nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_create_function_v2(db, "like", 2, flags, nullptr, like, nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_create_function_v2(db, "like", 3, flags, nullptr, like, nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        sqlite3_create_collation_v2(db, "FOLDED", SQLITE_UTF8, nullptr, compareFolded, nullptr) != SQLITE_OK)
        throw StoreError(QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace pantrio
