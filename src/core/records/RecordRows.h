#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace pantrio {

class Database;
struct RecordTable;

// Reading and deleting the rows a record window shows. Throws StoreError.
namespace RecordRows {

// Every column of the row with that key, as the window's base query gives it; empty when the row
// is gone.
QVariantMap read(Database& db, const RecordTable& table, qint64 key);

// Names and keys of the filter's rows in the sort order, for the sort order list.
QList<QPair<QString, qint64>> namesInOrder(Database& db, const RecordTable& table,
                                           const QString& filterStatement, const QString& sortOrder);

// Every row that has a name, by name: the choices of a list of menus or purveyors.
QList<QPair<QString, qint64>> named(Database& db, const RecordTable& table);

// The distinct, non-empty values of a column of a table, for a pick list; for Name columns in
// name order.
QStringList distinctValues(Database& db, const QString& table, const QString& column);

// Deletes the row and nothing else: its lines and links stay in their tables. False when no row had
// the key.
bool remove(Database& db, const RecordTable& table, qint64 key);

} // namespace RecordRows
} // namespace pantrio
