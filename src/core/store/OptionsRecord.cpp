#include "store/OptionsRecord.h"

#include "store/Schema.h"
#include "store/Statement.h"
#include "store/StoreError.h"

namespace pantrio {

namespace {

QString requireSettingsKind(RecordKind kind) {
    if (kind == RecordKind::Purveyor)
        throw StoreError(QStringLiteral("The purveyor window keeps no settings."));
    return settingSuffix(kind);
}

// Field names come only from the declared Options table, never from a caller's text.
const QString& checkedField(const QString& field) {
    if (!Schema::optionsTable().hasField(field))
        throw StoreError(QStringLiteral("Item not found in this collection: %1").arg(field));
    return field;
}

bool flagIsFalse(const QVariant& v) {
    return !v.isNull() && v.toLongLong() == 0;
}

} // namespace

OptionsRecord::OptionsRecord(const QString& optionsPath)
    : db_(Database::open(optionsPath)) {}

QVariant OptionsRecord::value(const QString& field) {
    Statement select = db_.prepare("SELECT \"" + checkedField(field) + "\" FROM Options LIMIT 1");
    if (!select.step())
        throw StoreError(QStringLiteral("The Options table holds no record."));
    return select.value(0);
}

void OptionsRecord::setValue(const QString& field, const QVariant& value) {
    db_.prepare("UPDATE Options SET \"" + checkedField(field) + "\" = ?").bindAll({value}).execute();
    if (db_.changes() == 0)
        throw StoreError(QStringLiteral("The Options table holds no record."));
}

QString OptionsRecord::dataPath() {
    return value("Datapath").toString();
}

void OptionsRecord::setDataPath(const QString& path) {
    setValue("Datapath", path);
}

WindowOption OptionsRecord::windowOption() {
    const QVariant v = value("WindowOption");
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok || v.isNull() || n < 0 || n > 2)
        return WindowOption::Leave;
    return WindowOption(n);
}

void OptionsRecord::setWindowOption(WindowOption option) {
    setValue("WindowOption", int(option));
}

QString OptionsRecord::switchField(KindSwitch which, RecordKind kind) {
    const QString suffix = requireSettingsKind(kind);
    switch (which) {
    case KindSwitch::RememberFilter:
        return "FilterSave" + suffix;
    case KindSwitch::ShowThumbnail:
        return "showthumb" + suffix;
    case KindSwitch::ListWithinFilter:
        return "listfilter" + suffix.toLower();
    }
    return {};
}

bool OptionsRecord::isOn(KindSwitch which, RecordKind kind) {
    const QVariant v = value(switchField(which, kind));
    return !v.isNull() && v.toLongLong() == 1;
}

void OptionsRecord::setOn(KindSwitch which, RecordKind kind, bool on) {
    setValue(switchField(which, kind), on ? 1 : 0);
}

QString OptionsRecord::filter(RecordKind kind) {
    return value("Filter" + requireSettingsKind(kind)).toString();
}

void OptionsRecord::setFilter(RecordKind kind, const QString& statement) {
    setValue("Filter" + requireSettingsKind(kind), statement.isNull() ? QString("") : statement);
}

QString OptionsRecord::sortOrder(RecordKind kind) {
    requireSettingsKind(kind);
    return value(tableName(kind) + "SortOrder").toString();
}

void OptionsRecord::setSortOrder(RecordKind kind, const QString& order) {
    requireSettingsKind(kind);
    setValue(tableName(kind) + "SortOrder", order);
}

QString OptionsRecord::noteFilter() {
    const QString category = value("filternote").toString();
    return category.isEmpty() ? QStringLiteral("Unfiled") : category;
}

void OptionsRecord::setNoteFilter(const QString& category) {
    setValue("filternote", category);
}

QString OptionsRecord::noteOpen() {
    return value("noteopen").toString();
}

void OptionsRecord::setNoteOpen(const QString& mode) {
    setValue("noteopen", mode);
}

bool OptionsRecord::recipeCostsStale() {
    return !flagIsFalse(value("rcchange"));
}

void OptionsRecord::setRecipeCostsStale(bool stale) {
    setValue("rcchange", stale);
}

bool OptionsRecord::foodCostsStale() {
    return !flagIsFalse(value("fcchange"));
}

void OptionsRecord::setFoodCostsStale(bool stale) {
    setValue("fcchange", stale);
}

bool OptionsRecord::saveAlternatePrice() {
    const QVariant v = value("savealt");
    return !v.isNull() && v.toLongLong() != 0;
}

void OptionsRecord::setSaveAlternatePrice(bool save) {
    setValue("savealt", save);
}

void OptionsRecord::writeDefaults(Database& db) {
    QStringList fields{"WindowOption", "filternote", "noteopen", "rcchange", "fcchange", "savealt"};
    QVariantList values{int(WindowOption::Leave), "All", "Last", true, true, true};
    for (RecordKind kind : kindsWithSettings) {
        fields << switchField(KindSwitch::RememberFilter, kind)
               << switchField(KindSwitch::ShowThumbnail, kind)
               << switchField(KindSwitch::ListWithinFilter, kind) << "Filter" + settingSuffix(kind)
               << tableName(kind) + "SortOrder";
        values << 0 << 1 << 0 << QString("") << "Name";
    }
    QStringList placeholders;
    for (qsizetype i = 0; i < fields.size(); ++i)
        placeholders << "?";
    Statement insert = db.prepare("INSERT INTO Options (" + fields.join(", ") + ") VALUES (" +
                                  placeholders.join(", ") + ")");
    for (qsizetype i = 0; i < values.size(); ++i)
        insert.bind(int(i) + 1, values[i]);
    insert.execute();
}

} // namespace pantrio
