#include "store/InsertRow.h"

#include "store/Database.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <QStringList>

namespace pantrio {

qint64 insertRow(Database& db, const QString& table, const FieldValues& values) {
    const Schema::Table& declared = Schema::kitchenTable(table);
    QStringList fields;
    QStringList placeholders;
    for (const auto& [field, value] : values) {
        if (!declared.hasField(field))
            throw StoreError(QStringLiteral("Item not found in this collection: %1").arg(field));
        fields << '"' + field + '"';
        placeholders << QStringLiteral("?");
    }
    Statement insert = db.prepare("INSERT INTO \"" + declared.name + "\" (" + fields.join(", ") +
                                  ") VALUES (" + placeholders.join(", ") + ")");
    int index = 1;
    for (const auto& value : values)
        insert.bind(index++, value.second);
    insert.execute();
    return db.lastInsertId();
}

} // namespace pantrio
