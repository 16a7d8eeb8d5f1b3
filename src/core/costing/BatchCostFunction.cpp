/*
 * Gives SQLite the functions batch_cost and line_cost, and reads a recipe's batch cost back from a
 * query. registerOn must have run on a file connection before a statement using batchColumns is
 * prepared there. While it runs, step gathers a recipe's lines and final sorts and adds them;
 * batchAt then turns the two columns into a RecipeBatch.
 */
#include "costing/BatchCostFunction.h"

#include "costing/LineCost.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace pantrio::BatchCostFunction {

namespace {

constexpr const char* uncountable = "uncountable";

struct Line {
    std::optional<double> sort; // none sorts first, as in ORDER BY Sort
    sqlite3_int64 key = 0;
    LineTerms terms;
    // Floating point sums depend on the order of adding, so the lines get a fixed one, with the
    // key breaking ties. As (sort, key), the lines (2, 5), (none, 9), (2, 3) become (none, 9), (2,
    // 3), (2, 5).
    bool operator<(const Line& other) const {
        if (sort != other.sort)
            return !sort || (other.sort && *sort < *other.sort);
        return key < other.key;
    }
};

// Keeps NULL apart from zero, which sqlite3_value_double alone would return for both.
std::optional<double> number(sqlite3_value* value) {
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_value_double(value);
}

// The aggregate's state lives in SQLite's context memory, which holds a pointer to the lines.
using Lines = std::vector<Line>;

void step(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // SQLite hands out this memory zeroed on a group's first call and returns the same block
    // afterwards, so a null *lines means no line has been kept yet.
    auto** lines = static_cast<Lines**>(sqlite3_aggregate_context(ctx, sizeof(Lines*)));
    if (!lines) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    // A row without an inventory item is skipped, just as count(Inventory.ID_Inventory) skips it,
    // so both columns speak of the same lines.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    if (!*lines) {
        *lines = new (std::nothrow) Lines;
        if (!*lines) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
        (*lines)->reserve(16);
    }
    (*lines)->push_back(
        {number(argv[1]),
         sqlite3_value_int64(argv[2]),
         {number(argv[3]), number(argv[4]), number(argv[5]), number(argv[6]), number(argv[7])}});
}

void final(sqlite3_context* ctx) {
    // Size 0 asks for the block without allocating one, so a group for which step never ran gives
    // null here.
    auto** context = static_cast<Lines**>(sqlite3_aggregate_context(ctx, 0));
    // Takes over the vector that step allocated, so it is freed on every way out.
    const std::unique_ptr<Lines> lines(context ? *context : nullptr);
    if (!lines) {
        sqlite3_result_null(ctx);
        return;
    }
    // Rows that already arrive in order cost one pass and no sort.
    if (!std::is_sorted(lines->begin(), lines->end()))
        std::sort(lines->begin(), lines->end());
    BatchSum sum;
    for (const Line& line : *lines)
        sum.add(line.terms);
    if (!sum.countable())
        sqlite3_result_text(ctx, uncountable, -1, SQLITE_STATIC);
    else if (const std::optional<double> total = sum.total())
        sqlite3_result_double(ctx, *total);
    else
        sqlite3_result_null(ctx);
}

void lineCostOf(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (const std::optional<double> cost =
            lineCost({number(argv[0]), number(argv[1]), number(argv[2]), number(argv[3]), number(argv[4])}))
        sqlite3_result_double(ctx, *cost);
    else
        sqlite3_result_null(ctx);
}

} // namespace

// The argument order must match what step reads by position, and the two columns must stay
// adjacent, since batchAt finds the total right after the count.
QString batchColumns() {
    return QStringLiteral("count(Inventory.ID_Inventory), batch_cost(Inventory.ID_Inventory, FoodCost.Sort, "
                          "FoodCost.ID_FoodCost, FoodCost.Quantity, Inventory.Price, %1, PriceUnit.Multiple, "
                          "Inventory.YieldPercent)")
        .arg(RecipeLines::lineMultiple);
}

RecipeBatch batchAt(const Statement& rows, int countColumn) {
    // The file engine's function says so in text; a server's gives no finite number.
    const QVariant total = rows.value(countColumn + 1);
    // A NULL total is not beyond counting: it passes on as a batch without a total.
    const bool beyondCounting =
        total.typeId() == QMetaType::QString || (total.isValid() && !std::isfinite(total.toDouble()));
    return {
        rows.integer(countColumn) > 0,
        BatchSum::made(beyondCounting ? std::nullopt : rows.optionalReal(countColumn + 1), !beyondCounting)};
}

void registerOn(Database& db) {
    sqlite3* handle = db.sqliteHandle();
    if (!handle)
        return; // a server has them in its schema
    // Once per connection: redefining a function is refused while any statement of it runs.
    sqlite3_stmt* probe = nullptr;
    // The probe is only prepared, never run: preparing fails when no batch_cost with eight
    // arguments is known.
    const bool known =
        sqlite3_prepare_v2(handle, "SELECT batch_cost(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)", -1,
                           &probe, nullptr) == SQLITE_OK;
    // Finalizing the null pointer left by a failed prepare does nothing.
    sqlite3_finalize(probe);
    if (known)
        return;
    if (sqlite3_create_function_v2(handle, "batch_cost", 8, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   nullptr, step, final, nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(handle, "line_cost", 5, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   lineCostOf, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw db.failure();
}

} // namespace pantrio::BatchCostFunction
