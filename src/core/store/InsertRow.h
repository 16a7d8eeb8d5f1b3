#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace pantrio {

class Database;

using FieldValues = QList<QPair<QString, QVariant>>;

// Adds one row to a declared table and returns its new key. Table and field names are checked
// against the schema; the values are bound.
qint64 insertRow(Database& db, const QString& table, const FieldValues& values);

} // namespace pantrio
