/*
 * Turns a record's name into its key and its stored spelling, insisting on exactly one match. It
 * collects every row of the kind's table whose whole name matches under the FOLDED collation and
 * throws StoreError for none or for several, so a caller gets one record or an exception.
 */
#include "records/RecordNames.h"

#include "records/RecordTable.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <QStringList>

namespace pantrio::RecordNames {

namespace {

struct Nouns {
    const char* one;
    const char* several;
};

Nouns nounsOf(RecordKind kind) {
    switch (kind) {
    case RecordKind::Recipe:
        return {"recipe", "recipes"};
    case RecordKind::Inventory:
        return {"item", "items"};
    case RecordKind::Menu:
        return {"menu", "menus"};
    case RecordKind::Wine:
        return {"wine", "wines"};
    case RecordKind::Information:
        return {"article", "articles"};
    case RecordKind::Purveyor:
        return {"purveyor", "purveyors"};
    }
    return {"record", "records"};
}

} // namespace

NamedRecord find(Database& db, RecordKind kind, const QString& name) {
    const RecordTable& table = RecordTable::of(kind);
    // Parameters can stand only for values, so the table and key column go in as text and the name
    // is bound. Sorting by key makes the error below list the keys in ascending order.
    Statement rows =
        db.prepare(QStringLiteral("SELECT %1, Name FROM %2 WHERE Name = ? COLLATE FOLDED ORDER BY %1")
                       .arg(table.keyColumn, table.table));
    rows.bind(1, name);
    QList<NamedRecord> found;
    while (rows.step())
        found.append({rows.integer(0), rows.text(1)});
    const Nouns nouns = nounsOf(kind);
    if (found.isEmpty())
        throw StoreError(QStringLiteral("there is no %1 named \"%2\"").arg(QLatin1String(nouns.one), name));
    if (found.size() > 1) {
        QStringList keys;
        for (const NamedRecord& record : found)
            keys << QString::number(record.key);
        // The count fills %1 first, then the other three go in together, so a name holding "%4"
        // stays as typed. Two recipes named Tart give "2 recipes are named "Tart" (keys 3, 9)".
        throw StoreError(QStringLiteral("%1 %2 are named \"%3\" (keys %4): rename all but one to name it")
                             .arg(found.size())
                             .arg(QLatin1String(nouns.several), name, keys.join(QStringLiteral(", "))));
    }
    return found.first();
}

} // namespace pantrio::RecordNames
