/*
 * Builds the per-kind column names of the Options record from a fixed stem and the kind, refusing
 * the purveyor kind before any name is made.
 */
#include "store/OptionsFields.h"

#include "store/StoreError.h"

namespace pantrio::OptionsFields {

namespace {

QString suffixOf(RecordKind kind) {
    if (kind == RecordKind::Purveyor)
        throw StoreError(QStringLiteral("The purveyor window keeps no settings."));
    return settingSuffix(kind);
}

} // namespace

QString rememberFilter(RecordKind kind) {
    return QStringLiteral("FilterSave") + suffixOf(kind);
}

QString filter(RecordKind kind) {
    return QStringLiteral("Filter") + suffixOf(kind);
}

QString sortOrder(RecordKind kind) {
    // Called only for its throw: this name starts with the whole table name, "RecipeSortOrder" and
    // not "RecSortOrder", so the suffix itself is dropped.
    suffixOf(kind);
    return tableName(kind) + QStringLiteral("SortOrder");
}

QString showThumbnail(RecordKind kind) {
    return QStringLiteral("showthumb") + suffixOf(kind);
}

QString listWithinFilter(RecordKind kind) {
    return QStringLiteral("listfilter") + suffixOf(kind).toLower();
}

} // namespace pantrio::OptionsFields
