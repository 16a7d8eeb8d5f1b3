#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace pantrio {

class Database;

// One row a report prints, with the rows that belong to it (a recipe's lines). Column names are
// matched without regard to case, as the engine matches them. The rows of one query share the names
// of its columns and hold only their values: a report of 60,000 rows must not hold 60,000 tables of
// names.
class ReportRow {
public:
    using Columns = QHash<QString, int>; // by column name (and lower-case), the place of its value

    ReportRow() = default;
    ReportRow(std::shared_ptr<const Columns> columns, QVariantList values)
        : columns_(std::move(columns))
        , values_(std::move(values)) {}

    QVariant value(const QString& column) const;
    // A value by name, for a row made outside a query.
    void set(const QString& column, const QVariant& value);

    QList<ReportRow> children;

private:
    std::shared_ptr<const Columns> columns_;
    QVariantList values_;
};

// Where a report's rows come from: a query over a work table, in the order the report prints them,
// and optionally a second query whose rows hang under the first's by a shared key. The second gives
// the children of each row together and in the order of their rows, so that both are read side by
// side, a row at a time.
struct ReportSource {
    QString rows;
    QString children;       // empty: no children
    QString key;            // the column of `rows` that the children refer to
    QString childReference; // the column of `children` that holds that key
};

// Rows one at a time, in the order a report prints them: a report laid out straight into a file
// holds only the row it is at.
class RowSource {
public:
    virtual ~RowSource() = default;
    // The next row with its children; valid until the next call. Null after the last.
    virtual const ReportRow* next() = 0;
    // How many rows there are in all, for telling progress.
    virtual qsizetype size() const = 0;
};

// The rows of a list made beforehand.
class RowList final : public RowSource {
public:
    explicit RowList(const QList<ReportRow>& rows)
        : rows_(rows) {}
    const ReportRow* next() override { return at_ < rows_.size() ? &rows_[at_++] : nullptr; }
    qsizetype size() const override { return rows_.size(); }

private:
    const QList<ReportRow>& rows_;
    qsizetype at_ = 0;
};

namespace ReportRows {

// The rows of a source as the queries give them, read as they are asked for. Throws StoreError.
class Reader final : public RowSource {
public:
    Reader(Database& db, const ReportSource& source);
    ~Reader() override;
    const ReportRow* next() override;
    qsizetype size() const override { return size_; }

private:
    class Query;
    std::unique_ptr<Query> rows_;
    std::unique_ptr<Query> children_;
    QString key_;
    QString childReference_;
    std::optional<ReportRow> nextChild_;
    ReportRow current_;
    qsizetype size_ = 0;
};

} // namespace ReportRows
} // namespace pantrio
