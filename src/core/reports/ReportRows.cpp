/*
 * Turns query results into report rows whose values are found by column name, and hangs child rows
 * under their parents. Each query builds one table of names that its rows share, so a lookup goes
 * from name to place to value. The children are joined in memory through a hash of the parents'
 * keys, which keeps both lists in the order their queries gave.
 */
#include "reports/ReportRows.h"

#include "store/Database.h"
#include "store/Statement.h"

namespace pantrio {

QVariant ReportRow::value(const QString& column) const {
    if (!columns_)
        return {};
    // The reports name their columns as the queries do; only a name in another case is lowered.
    auto found = columns_->constFind(column);
    if (found == columns_->cend())
        found = columns_->constFind(column.toLower());
    return found == columns_->cend() ? QVariant() : values_.value(*found);
}

// The shared table of names is copied before it is changed, so the other rows of the same query
// keep theirs. A known name overwrites its value in place; a new one takes the next place, so on
// an empty row the first name gets 0 and the second 1.
void ReportRow::set(const QString& column, const QVariant& value) {
    auto columns = columns_ ? std::make_shared<Columns>(*columns_) : std::make_shared<Columns>();
    const QString name = column.toLower();
    if (const auto known = columns->constFind(name); known != columns->cend()) {
        values_[*known] = value;
    } else {
        columns->insert(name, int(values_.size()));
        values_.append(value);
    }
    columns_ = std::move(columns);
}

} // namespace pantrio

namespace pantrio::ReportRows {

namespace {

QList<ReportRow> rowsOf(Database& db, const QString& sql) {
    Statement query = db.prepare(sql);
    auto columns = std::make_shared<ReportRow::Columns>();
    for (int c = 0; c < query.columnCount(); ++c) {
        // Under its own name too, which the reports mostly use: no lowering on every lookup then.
        columns->insert(query.columnName(c), c);
        columns->insert(query.columnName(c).toLower(), c);
    }
    const std::shared_ptr<const ReportRow::Columns> shared = std::move(columns);
    QList<ReportRow> rows;
    while (query.step()) {
        QVariantList values;
        values.reserve(query.columnCount());
        for (int c = 0; c < query.columnCount(); ++c)
            values << query.value(c);
        rows.append(ReportRow(shared, std::move(values)));
    }
    return rows;
}

} // namespace

QList<ReportRow> read(Database& db, const ReportSource& source) {
    QList<ReportRow> rows = rowsOf(db, source.rows);
    if (source.children.isEmpty())
        return rows;
    // Holds places in `rows`, which stay right because the list neither grows nor is reordered
    // below. If two rows have the same key, the later one takes the children.
    QHash<qint64, qsizetype> rowOfKey;
    for (qsizetype i = 0; i < rows.size(); ++i)
        rowOfKey.insert(rows[i].value(source.key).toLongLong(), i);
    for (ReportRow& child : rowsOf(db, source.children)) {
        const QVariant reference = child.value(source.childReference);
        const auto parent = rowOfKey.constFind(reference.toLongLong());
        // A null reference converts to 0 and would otherwise hang under a parent whose key is 0. A
        // child whose key no parent has is left out.
        if (!reference.isNull() && parent != rowOfKey.constEnd())
            rows[*parent].children.append(std::move(child));
    }
    return rows;
}

} // namespace pantrio::ReportRows
