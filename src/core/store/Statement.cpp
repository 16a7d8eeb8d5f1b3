/*
 * Wraps a cursor in the calls the rest of the program uses, adding chained binding, lookup of
 * columns by name and optional reads. Control passes straight to the cursor, which this object
 * owns alone. Values are bound first, then step() moves to a row, and the reading methods apply to
 * that row until the next step or reset.
 */
#include "store/Statement.h"

#include "store/Connection.h"
#include "store/StoreError.h"

namespace pantrio {

Statement::Statement(std::unique_ptr<Cursor> cursor)
    : cursor_(std::move(cursor)) {}

Statement::Statement(Statement&& other) noexcept = default;

// Defined here because unique_ptr needs the whole Cursor type to delete it, and the header only
// declares it.
Statement::~Statement() = default;

Statement& Statement::bind(int index, const QVariant& value) {
    cursor_->bind(index, value);
    return *this;
}

Statement& Statement::bindAll(std::initializer_list<QVariant> values) {
    int index = 1;
    // The first value goes to parameter 1. A list shorter than the parameters leaves the remaining
    // ones as they were.
    for (const QVariant& v : values)
        bind(index++, v);
    return *this;
}

bool Statement::step() {
    return cursor_->step();
}

void Statement::execute() {
    while (step()) {
    }
}

void Statement::reset() {
    cursor_->reset();
}

int Statement::columnCount() const {
    return cursor_->columnCount();
}

QString Statement::columnName(int column) const {
    return cursor_->columnName(column);
}

int Statement::columnIndex(const QString& name) const {
    // When two columns share a name, the leftmost wins.
    for (int i = 0; i < columnCount(); ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Statement::requireColumn(const QString& name) const {
    const int column = columnIndex(name);
    if (column < 0)
        throw StoreError(QStringLiteral("Item not found in this collection: %1").arg(name));
    return column;
}

QVariant Statement::value(int column) const {
    return cursor_->value(column);
}

QVariant Statement::value(const QString& name) const {
    return value(requireColumn(name));
}

bool Statement::isNull(int column) const {
    return cursor_->isNull(column);
}

QString Statement::text(int column) const {
    return cursor_->text(column);
}

qint64 Statement::integer(int column) const {
    return cursor_->integer(column);
}

double Statement::real(int column) const {
    return cursor_->real(column);
}

std::optional<double> Statement::optionalReal(int column) const {
    // Null is tested first, since a plain read could not tell it from a stored 0.
    return isNull(column) ? std::nullopt : std::optional(real(column));
}

std::optional<qint64> Statement::optionalInteger(int column) const {
    return isNull(column) ? std::nullopt : std::optional(integer(column));
}

} // namespace pantrio
