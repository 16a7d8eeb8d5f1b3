#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace pantrio {

class Database;

using FieldValues = QList<QPair<QString, QVariant>>;

// Adds one row to a declared table and returns its new key. Table and field names are checked
// against the schema; the values are bound.
qint64 insertRow(Database& db, const QString& table, const FieldValues& values);

// Writes the given fields of the row with that key, checked and bound the same way. False when no
// row has the key.
bool updateRow(Database& db, const QString& table, qint64 key, const FieldValues& values);

// The stored values of the named fields of the row with that key, the names checked the same way;
// none when no row has the key.
std::optional<QVariantMap> readFields(Database& db, const QString& table, qint64 key,
                                      const QStringList& names);

} // namespace pantrio
