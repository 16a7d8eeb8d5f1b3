/*
 * Runs the small queries behind a record window: one row, lists of names, pick list values and a
 * delete. Each function puts table, column, filter and order into the SQL as text and binds only a
 * row's key, so those arguments must be SQL fragments, not typed words. Nothing is kept between
 * calls.
 */
#include "records/RecordRows.h"

#include "records/RecordTable.h"
#include "store/Database.h"
#include "store/Statement.h"

namespace pantrio::RecordRows {

QVariantMap read(Database& db, const RecordTable& table, qint64 key) {
    // Querying around `selectAll` lets computed columns, such as the inventory's Total, arrive
    // beside the stored ones.
    Statement row =
        db.prepare(QStringLiteral("SELECT * FROM (%1) WHERE %2 = ?").arg(table.selectAll, table.keyColumn));
    row.bind(1, key);
    QVariantMap values;
    if (row.step())
        for (int c = 0; c < row.columnCount(); ++c)
            values.insert(row.columnName(c), row.value(c));
    return values;
}

QList<QPair<QString, qint64>> namesInOrder(Database& db, const RecordTable& table,
                                           const QString& filterStatement, const QString& sortOrder) {
    // One `arg` call fills all places in a single pass, so a "%1" inside the filter's own text is
    // left alone.
    Statement rows = db.prepare(QStringLiteral("SELECT Name, %1 FROM (%2) ORDER BY %3")
                                    .arg(table.keyColumn, filterStatement, sortOrder));
    QList<QPair<QString, qint64>> list;
    while (rows.step())
        list.append({rows.text(0), rows.integer(1)});
    return list;
}

QList<QPair<QString, qint64>> named(Database& db, const RecordTable& table) {
    // This relies on `selectAll` having no WHERE of its own; `baseQuery()` already has one and
    // would not fit here.
    return namesInOrder(db, table, table.selectAll + " WHERE Name IS NOT NULL AND Name <> ''", "Name");
}

QStringList distinctValues(Database& db, const QString& table, const QString& column) {
    Statement rows = db.prepare(
        QStringLiteral("SELECT %2 FROM %1 WHERE %2 IS NOT NULL AND %2 <> '' GROUP BY %2 ORDER BY %2")
            .arg(table, column));
    QStringList values;
    while (rows.step())
        values << rows.text(0);
    return values;
}

bool remove(Database& db, const RecordTable& table, qint64 key) {
    db.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table.table, table.keyColumn))
        .bindAll({key})
        .execute();
    // Read straight after the delete: zero changed rows means the key matched nothing.
    return db.changes() > 0;
}

} // namespace pantrio::RecordRows
