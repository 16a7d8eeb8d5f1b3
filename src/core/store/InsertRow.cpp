#include "store/InsertRow.h"

#include "store/Database.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <QStringList>

#include <optional>

namespace pantrio {

namespace {

// The quoted names of the fields, each checked against the table's declaration.
QStringList declaredFields(const Schema::Table& declared, const QStringList& names) {
    QStringList fields;
    for (const QString& name : names) {
        if (!declared.hasField(name))
            throw StoreError(QStringLiteral("Item not found in this collection: %1").arg(name));
        fields << '"' + name + '"';
    }
    return fields;
}

QStringList declaredFields(const Schema::Table& declared, const FieldValues& values) {
    QStringList names;
    for (const auto& value : values)
        names << value.first;
    return declaredFields(declared, names);
}

std::optional<QString> keyOf(const Schema::Table& declared) {
    for (const Schema::Field& field : declared.fields)
        if (field.type == Schema::FieldType::Key)
            return field.name;
    return std::nullopt;
}

QString keyField(const Schema::Table& declared) {
    if (const std::optional<QString> key = keyOf(declared))
        return *key;
    throw StoreError(QStringLiteral("%1 has no key.").arg(declared.name));
}

} // namespace

bool updateRow(Database& db, const QString& table, qint64 key, const FieldValues& values) {
    const Schema::Table& declared = Schema::kitchenTable(table);
    const QStringList fields = declaredFields(declared, values);
    if (fields.isEmpty())
        return true;
    Statement update = db.prepare("UPDATE \"" + declared.name + "\" SET " + fields.join(" = ?, ") +
                                  " = ? WHERE \"" + keyField(declared) + "\" = ?");
    int index = 1;
    for (const auto& value : values)
        update.bind(index++, value.second);
    update.bind(index, key);
    update.execute();
    return db.changes() > 0;
}

std::optional<QVariantMap> readFields(Database& db, const QString& table, qint64 key,
                                      const QStringList& names) {
    const Schema::Table& declared = Schema::kitchenTable(table);
    QStringList fields = declaredFields(declared, names);
    const QString keyName = keyField(declared);
    fields << '"' + keyName + '"'; // so that a row with none of the named fields is still found
    Statement row = db.prepare("SELECT " + fields.join(", ") + " FROM \"" + declared.name + "\" WHERE \"" +
                               keyName + "\" = ?");
    row.bind(1, key);
    if (!row.step())
        return std::nullopt;
    QVariantMap values;
    for (qsizetype c = 0; c < names.size(); ++c)
        values.insert(names[c], row.value(int(c)));
    return values;
}

qint64 insertRow(Database& db, const QString& table, const FieldValues& values) {
    const Schema::Table& declared = Schema::kitchenTable(table);
    const QStringList fields = declaredFields(declared, values);
    QStringList placeholders;
    for (qsizetype i = 0; i < fields.size(); ++i)
        placeholders << QStringLiteral("?");
    QString sql = "INSERT INTO \"" + declared.name + "\" (" + fields.join(", ") + ") VALUES (" +
                  placeholders.join(", ") + ")";
    // The key as the row has it, given or made: both engines say so in the same words. A work table
    // has none; its row's number is the engine's last.
    const std::optional<QString> key = keyOf(declared);
    if (key)
        sql += " RETURNING \"" + *key + "\"";
    Statement insert = db.prepare(sql);
    int index = 1;
    for (const auto& value : values)
        insert.bind(index++, value.second);
    if (!key) {
        insert.execute();
        return db.lastInsertId();
    }
    if (!insert.step())
        throw StoreError(QStringLiteral("%1 took no row.").arg(declared.name));
    const qint64 made = insert.integer(0);
    insert.execute(); // the file engine finishes the statement when it is stepped to its end
    return made;
}

} // namespace pantrio
