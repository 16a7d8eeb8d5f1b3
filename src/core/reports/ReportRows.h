#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace pantrio {

class Database;

// One row a report prints, with the rows that belong to it (a recipe's lines). Column names are
// matched without regard to case, as the engine matches them.
struct ReportRow {
    QHash<QString, QVariant> values; // by lower-case column name
    QList<ReportRow> children;

    QVariant value(const QString& column) const { return values.value(column.toLower()); }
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
