/*
 * Maps each kind of record to its table name and to the short suffix cut from it.
 */
#include "store/RecordKind.h"

namespace pantrio {

QString tableName(RecordKind kind) {
    switch (kind) {
    case RecordKind::Recipe:
        return QStringLiteral("Recipe");
    case RecordKind::Inventory:
        return QStringLiteral("Inventory");
    case RecordKind::Menu:
        return QStringLiteral("Menu");
    case RecordKind::Wine:
        return QStringLiteral("Wine");
    case RecordKind::Information:
        return QStringLiteral("Information");
    case RecordKind::Purveyor:
        return QStringLiteral("Purveyor");
    }
    return {};
}

QString settingSuffix(RecordKind kind) {
    // "Information" gives "Inf". The suffixes are part of stored column names, so renaming a table
    // here would change which settings columns are looked up.
    return tableName(kind).left(3);
}

} // namespace pantrio
