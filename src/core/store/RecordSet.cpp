#include "store/RecordSet.h"

#include "store/Database.h"
#include "store/Statement.h"

namespace pantrio {

namespace {

// The condition that a row comes after (or before) one whose sort values are `values`, from column
// `from` on, the earlier columns being equal; its parameters are appended to `bound` in order. Nulls
// sort first, as both engines sort them here; the last column is the key, never Null.
QString beyond(const QStringList& columns, const QVariantList& values, qsizetype from, bool after,
               QVariantList& bound) {
    const QString& column = columns[from];
    const QVariant& value = values[from];
    if (from == columns.size() - 1) {
        bound << value;
        return column + (after ? " > ?" : " < ?");
    }
    if (!value.isNull())
        bound << value << value;
    const QString tail = beyond(columns, values, from + 1, after, bound);
    if (value.isNull()) {
        return after ? "(" + column + " IS NOT NULL OR (" + column + " IS NULL AND " + tail + "))"
                     : "(" + column + " IS NULL AND " + tail + ")";
    }
    return after ? "(" + column + " > ? OR (" + column + " = ? AND " + tail + "))"
                 : "(" + column + " IS NULL OR " + column + " < ? OR (" + column + " = ? AND " + tail + "))";
}

} // namespace

RecordSet::RecordSet(Database& db, QString keyColumn)
    : db_(db)
    , keyColumn_(std::move(keyColumn)) {}

void RecordSet::open(const QString& filterStatement, const QString& sortOrder) {
    statement_ = filterStatement;
    columns_.clear();
    for (const QString& column : sortOrder.split(','))
        columns_ << column.trimmed();
    columns_ << keyColumn_;
    current_.reset();
    requery();
}

void RecordSet::requery() {
    Statement counted = db_.prepare(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(statement_));
    count_ = counted.step() ? int(counted.integer(0)) : 0;
    if (!current_ || !moveTo(current_->key))
        first();
}

std::optional<qint64> RecordSet::currentKey() const {
    return current_ ? std::optional(current_->key) : std::nullopt;
}

std::optional<qint64> RecordSet::previousKey() const {
    return previous_ ? std::optional(previous_->key) : std::nullopt;
}

std::optional<qint64> RecordSet::nextKey() const {
    return next_ ? std::optional(next_->key) : std::nullopt;
}

void RecordSet::first() {
    stand(fetch({}, {}, Side::After));
}

void RecordSet::last() {
    stand(fetch({}, {}, Side::Before));
}

void RecordSet::previous() {
    if (!previous_)
        return;
    next_ = std::move(current_);
    current_ = std::move(previous_);
    previous_ = beside(*current_, Side::Before);
}

void RecordSet::next() {
    if (!next_)
        return;
    previous_ = std::move(current_);
    current_ = std::move(next_);
    next_ = beside(*current_, Side::After);
}

bool RecordSet::moveTo(qint64 key) {
    std::optional<Row> row = fetch(keyColumn_ + " = ?", {key}, Side::After);
    if (!row)
        return false;
    stand(std::move(row));
    return true;
}

void RecordSet::stand(std::optional<Row> row) {
    current_ = std::move(row);
    previous_ = current_ ? beside(*current_, Side::Before) : std::nullopt;
    next_ = current_ ? beside(*current_, Side::After) : std::nullopt;
}

std::optional<RecordSet::Row> RecordSet::beside(const Row& row, Side side) {
    const bool after = side == Side::After;
    QVariantList bound;
    const QString condition = beyond(columns_, row.sortValues, 0, after, bound);
    // The leading column bounds where the engine starts in the sort index. Rows with no value in it
    // come first, so a bound that excludes them is tried before them.
    const QString& leading = columns_.first();
    const QVariant& value = row.sortValues.first();
    if (value.isNull()) {
        if (std::optional<Row> found = fetch(leading + " IS NULL AND " + condition, bound, side); found || !after)
            return found;
        return fetch(leading + " IS NOT NULL", {}, side);
    }
    if (after)
        return fetch(leading + " >= ? AND " + condition, QVariantList{value} + bound, side);
    if (std::optional<Row> found = fetch(leading + " <= ? AND " + condition, QVariantList{value} + bound, side))
        return found;
    return fetch(leading + " IS NULL", {}, side);
}

std::optional<RecordSet::Row> RecordSet::fetch(const QString& where, const QVariantList& values, Side side) {
    // Ascending for the row after, descending for the row before: the first row found is the nearest.
    QStringList orderBy;
    for (const QString& column : columns_)
        orderBy << (side == Side::After ? column : column + " DESC");
    Statement rows = db_.prepare(QStringLiteral("SELECT %1 FROM (%2)%3 ORDER BY %4 LIMIT 1")
                                     .arg(columns_.join(", "), statement_,
                                          where.isEmpty() ? QString() : " WHERE " + where, orderBy.join(", ")));
    for (int i = 0; i < values.size(); ++i)
        rows.bind(i + 1, values[i]);
    if (!rows.step())
        return std::nullopt;
    Row row;
    for (int i = 0; i < columns_.size(); ++i)
        row.sortValues << rows.value(i);
    row.key = rows.integer(int(columns_.size()) - 1);
    return row;
}

} // namespace pantrio
