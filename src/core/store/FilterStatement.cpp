/*
 * Builds a filter's SQL by appending conditions to a base query, each add method taking its
 * connecting word from joiner, which also counts them.
 */
#include "store/FilterStatement.h"

#include "store/SqlText.h"

namespace pantrio {

FilterStatement::FilterStatement(QString baseQuery, Method method)
    : text_(std::move(baseQuery))
    , method_(method) {}

QString FilterStatement::joiner() {
    // The count goes up with every call, so joiner is called once per condition. With Or, a and b
    // give "base AND a OR b", read as (base AND a) OR b.
    const bool first = conditions_++ == 0;
    return method_ == Method::Or && !first ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
}

void FilterStatement::addContaining(const QString& expression, const QString& text) {
    // Returns before joiner: counting an empty box as the first condition would join the next one
    // with OR to a base that holds for every row, and select them all.
    if (text.isEmpty())
        return;
    text_ += joiner() + expression + u' ' + SqlText::containing(text);
}

void FilterStatement::addEquals(const QString& expression, qint64 value) {
    text_ += joiner() + expression + QStringLiteral(" = ") + QString::number(value);
}

void FilterStatement::addCondition(const QString& condition) {
    text_ += joiner() + condition;
}

void FilterStatement::addSameText(const QString& expression, const QString& text) {
    text_ += joiner() + expression + QStringLiteral(" = ") + SqlText::quoted(text) +
             QStringLiteral(" COLLATE NOCASE");
}

} // namespace pantrio
