#include "store/SqlFunctions.h"

#include "format/DateText.h"
#include "store/StoreError.h"

#include <QString>
#include <sqlite3.h>

namespace pantrio {

namespace {

struct FirstState {
    sqlite3_value* value; // a copy owned by the state; null until the first row
};

void firstStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* state = static_cast<FirstState*>(sqlite3_aggregate_context(ctx, sizeof(FirstState)));
    if (state && !state->value)
        state->value = sqlite3_value_dup(argv[0]);
}

void firstFinal(sqlite3_context* ctx) {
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

} // namespace

void registerSqlFunctions(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_create_function_v2(db, "first", 1, SQLITE_UTF8, nullptr, nullptr, firstStep, firstFinal,
                                   nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(db, "mdy", 1, flags, nullptr, mdy, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw StoreError(QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace pantrio
