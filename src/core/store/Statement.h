#pragma once

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <optional>

namespace pantrio {

class Cursor;

// A prepared statement. Values always go in as bound parameters (1-based, in the order of the '?'s),
// so user text never becomes part of the SQL.
class Statement {
public:
    explicit Statement(std::unique_ptr<Cursor> cursor);
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;
    ~Statement();

    // A null QVariant binds SQL NULL; strings, integers, doubles and booleans bind as themselves.
    Statement& bind(int index, const QVariant& value);
    Statement& bindAll(std::initializer_list<QVariant> values);

    // Advances to the next row; false when the statement is done.
    bool step();
    // Runs a statement that returns no rows.
    void execute();
    // Makes a run statement ready to be bound and run again.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    // Case-insensitive, like the engine's own name matching; -1 when absent.
    int columnIndex(const QString& name) const;

    QVariant value(int column) const;
    QVariant value(const QString& name) const;
    bool isNull(int column) const;
    QString text(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    // Nothing for a Null.
    std::optional<double> optionalReal(int column) const;
    std::optional<qint64> optionalInteger(int column) const;

private:
    int requireColumn(const QString& name) const;

    std::unique_ptr<Cursor> cursor_;
};

} // namespace pantrio
