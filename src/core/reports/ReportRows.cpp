#include "reports/ReportRows.h"

#include "store/Database.h"
#include "store/Statement.h"

namespace pantrio::ReportRows {

namespace {

QList<ReportRow> rowsOf(Database& db, const QString& sql) {
    Statement query = db.prepare(sql);
    QStringList names;
    for (int c = 0; c < query.columnCount(); ++c)
        names << query.columnName(c).toLower();
    QList<ReportRow> rows;
    while (query.step()) {
        ReportRow row;
        row.values.reserve(names.size());
        for (int c = 0; c < names.size(); ++c)
            row.values.insert(names[c], query.value(c));
        rows.append(std::move(row));
    }
    return rows;
}

} // namespace

QList<ReportRow> read(Database& db, const ReportSource& source) {
    QList<ReportRow> rows = rowsOf(db, source.rows);
    if (source.children.isEmpty())
        return rows;
    QHash<qint64, qsizetype> rowOfKey;
    for (qsizetype i = 0; i < rows.size(); ++i)
        rowOfKey.insert(rows[i].value(source.key).toLongLong(), i);
    for (ReportRow& child : rowsOf(db, source.children)) {
        const QVariant reference = child.value(source.childReference);
        const auto parent = rowOfKey.constFind(reference.toLongLong());
        if (!reference.isNull() && parent != rowOfKey.constEnd())
            rows[*parent].children.append(std::move(child));
    }
    return rows;
}

} // namespace pantrio::ReportRows
