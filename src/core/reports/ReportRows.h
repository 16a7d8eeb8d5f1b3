#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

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
// and optionally a second query whose rows hang under the first's by a shared key.
struct ReportSource {
    QString rows;
    QString children;       // empty: no children
    QString key;            // the column of `rows` that the children refer to
    QString childReference; // the column of `children` that holds that key
};

namespace ReportRows {

// Runs both queries once each, however many rows there are. Throws StoreError.
QList<ReportRow> read(Database& db, const ReportSource& source);

} // namespace ReportRows
} // namespace pantrio
