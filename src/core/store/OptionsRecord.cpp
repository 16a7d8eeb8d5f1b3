/*
 * Reads and writes the one-row Options table of the SQLite settings file. The typed accessors go
 * through value() and setValue(), which admit only declared field names and throw when the row is
 * missing; each getter then decides how a Null or an unexpected value reads. The server column and
 * the tables for window places and backup keeping are made on first write, so their getters look
 * for them before reading. writeDefaults() inserts the row that the other methods rely on.
 */
#include "store/OptionsRecord.h"

#include "store/OptionsFields.h"
#include "store/Schema.h"
#include "store/ServerConnection.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

namespace pantrio {

namespace F = OptionsFields;

namespace {

// Field names come only from the declared Options table, never from a caller's text.
const QString& checkedField(const QString& field) {
    // A column name cannot be bound as a parameter, so it is joined into the SQL text; this check
    // is what limits it to known names.
    if (!Schema::optionsTable().hasField(field))
        throw StoreError(QStringLiteral("Item not found in this collection: %1").arg(field));
    // The caller's own string comes back by reference, so the result must not outlive it.
    return field;
}

// Null is not False here. Text that is no number converts to 0 and so counts as False.
bool flagIsFalse(const QVariant& v) {
    return !v.isNull() && v.toLongLong() == 0;
}

} // namespace

OptionsRecord::OptionsRecord(const QString& optionsPath)
    : db_(Database::open(optionsPath, QStringLiteral("options file"))) {}

QVariant OptionsRecord::value(const QString& field) {
    Statement select = db_.prepare("SELECT \"" + checkedField(field) + "\" FROM Options LIMIT 1");
    // Throwing here means that a Null result is a Null field, not a missing record.
    if (!select.step())
        throw StoreError(QStringLiteral("The Options table holds no record."));
    return select.value(0);
}

// The UPDATE has no WHERE and relies on the table holding a single row.
void OptionsRecord::setValue(const QString& field, const QVariant& value) {
    db_.prepare("UPDATE Options SET \"" + checkedField(field) + "\" = ?").bindAll({value}).execute();
    // An UPDATE of an empty table succeeds, so the count of changed rows is what shows that
    // nothing was stored.
    if (db_.changes() == 0)
        throw StoreError(QStringLiteral("The Options table holds no record."));
}

bool OptionsRecord::hasKitchenServerField() {
    // Settings files older than the setting lack its column.
    return db_.prepare(QStringLiteral("SELECT * FROM Options")).columnIndex(F::kitchenServer) >= 0;
}

// checkedField() looks at the declared table, not at this file's columns, so it would let the name
// through. SQLite may then read a double-quoted name that matches no column as plain text, and the
// field's name would come back as the server.
QString OptionsRecord::kitchenServer() {
    if (!hasKitchenServerField())
        return {};
    return value(F::kitchenServer).toString().trimmed();
}

QString OptionsRecord::passwordRefusal() {
    return QStringLiteral("The connection holds a password, which is not kept in the settings: put it in the "
                          "password file (~/.pgpass) or a service file instead.");
}

void OptionsRecord::setKitchenServer(const QString& server) {
    // Checked before anything is written, so a refused connection leaves the file unchanged,
    // without even the new column.
    if (ServerConnection::holdsPassword(server))
        throw StoreError(passwordRefusal());
    // If the update below fails, the added column stays behind holding Null, which kitchenServer()
    // reads as no server.
    if (!hasKitchenServerField())
        db_.exec(QStringLiteral("ALTER TABLE Options ADD COLUMN \"%1\" TEXT COLLATE NOCASE")
                     .arg(F::kitchenServer));
    const QString trimmed = server.trimmed();
    // Blank text is stored as Null, so there is one stored form for "no server".
    setValue(F::kitchenServer, trimmed.isEmpty() ? QVariant() : QVariant(trimmed));
}

QString OptionsRecord::dataPath() {
    return value(F::dataPath).toString();
}

void OptionsRecord::setDataPath(const QString& path) {
    setValue(F::dataPath, path);
}

WindowOption OptionsRecord::windowOption() {
    const QVariant v = value(F::windowOption);
    bool ok = false;
    const int n = v.toInt(&ok);
    // The range test keeps the cast within the enumeration: a stored 3 gives Leave, and so does
    // text that is no number.
    if (!ok || v.isNull() || n < 0 || n > 2)
        return WindowOption::Leave;
    return WindowOption(n);
}

void OptionsRecord::setWindowOption(WindowOption option) {
    setValue(F::windowOption, int(option));
}

// isOn() and setOn() both take the column from here, so a switch is read where it was written.
QString OptionsRecord::switchField(KindSwitch which, RecordKind kind) {
    switch (which) {
    case KindSwitch::RememberFilter:
        return F::rememberFilter(kind);
    case KindSwitch::ShowThumbnail:
        return F::showThumbnail(kind);
    case KindSwitch::ListWithinFilter:
        return F::listWithinFilter(kind);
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
    return value(F::filter(kind)).toString();
}

void OptionsRecord::setFilter(RecordKind kind, const QString& statement) {
    // A null QString is replaced by a non-null one before it is bound.
    setValue(F::filter(kind), statement.isNull() ? QString("") : statement);
}

QString OptionsRecord::sortOrder(RecordKind kind) {
    return value(F::sortOrder(kind)).toString();
}

void OptionsRecord::setSortOrder(RecordKind kind, const QString& order) {
    setValue(F::sortOrder(kind), order);
}

QString OptionsRecord::noteFilter() {
    const QString category = value(F::noteFilter).toString();
    return category.isEmpty() ? QStringLiteral("Unfiled") : category;
}

void OptionsRecord::setNoteFilter(const QString& category) {
    setValue(F::noteFilter, category);
}

QString OptionsRecord::noteOpen() {
    return value(F::noteOpen).toString();
}

void OptionsRecord::setNoteOpen(const QString& mode) {
    setValue(F::noteOpen, mode);
}

bool OptionsRecord::foodCostsStale() {
    // Null and 1 both give true; a stored 0 gives false.
    return !flagIsFalse(value(F::foodCostsStale));
}

void OptionsRecord::setFoodCostsStale(bool stale) {
    setValue(F::foodCostsStale, stale);
}

bool OptionsRecord::saveAlternatePrice() {
    const QVariant v = value(F::saveAlternatePrice);
    // Any number but 0 is on, unlike isOn(): a stored -1 is on here and off there.
    return !v.isNull() && v.toLongLong() != 0;
}

void OptionsRecord::setSaveAlternatePrice(bool save) {
    setValue(F::saveAlternatePrice, save);
}

QByteArray OptionsRecord::windowPlace(const QString& window) {
    // Selecting from a table that does not exist would fail, so its presence is looked up first.
    Statement exists = db_.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    exists.bind(1, F::windowPlaceTable);
    if (!exists.step())
        return {};
    Statement place =
        db_.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                        .arg(F::windowPlaceGeometry, F::windowPlaceTable, F::windowPlaceWindow));
    place.bind(1, window);
    return place.step() ? place.value(0).toByteArray() : QByteArray();
}

void OptionsRecord::setWindowPlace(const QString& window, const QByteArray& place) {
    // Run at each write; it does nothing once the table exists.
    db_.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2 TEXT PRIMARY KEY COLLATE NOCASE, %3 BLOB) STRICT")
            .arg(F::windowPlaceTable, F::windowPlaceWindow, F::windowPlaceGeometry));
    // The window's name is the primary key, compared without regard to case, so a second save for
    // a window replaces its place instead of adding a row.
    db_.prepare(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?) ON CONFLICT (%2) DO UPDATE SET %3 = "
                               "excluded.%3")
                    .arg(F::windowPlaceTable, F::windowPlaceWindow, F::windowPlaceGeometry))
        .bindAll({window, place})
        .execute();
}

KitchenBackup::Keeping OptionsRecord::backupKeeping() {
    Statement exists =
        db_.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'BackupKeeping'");
    if (!exists.step())
        return {};
    Statement kept = db_.prepare("SELECT Days, Weeks FROM BackupKeeping");
    // A table without a row is treated like a missing table: the defaults of Keeping apply.
    if (!kept.step())
        return {};
    return {int(kept.integer(0)), int(kept.integer(1))};
}

void OptionsRecord::setBackupKeeping(const KitchenBackup::Keeping& keeping) {
    // Holds the delete and the insert together. With 0 days the insert breaks the CHECK, commit()
    // is not reached, and the earlier setting is not lost.
    Transaction change(db_);
    db_.exec("CREATE TABLE IF NOT EXISTS BackupKeeping (Days INTEGER NOT NULL CHECK (Days >= 1), "
             "Weeks INTEGER NOT NULL CHECK (Weeks >= 0)) STRICT");
    // The table has no key, so clearing it first is what keeps it to one row.
    db_.exec("DELETE FROM BackupKeeping");
    db_.prepare("INSERT INTO BackupKeeping (Days, Weeks) VALUES (?, ?)")
        .bindAll({keeping.days, keeping.weeks})
        .execute();
    change.commit();
}

// Inserts without looking for an existing record, so it belongs to a new file: after a second call
// setValue() would change both rows.
void OptionsRecord::writeDefaults(Database& db) {
    // Fields and values are matched by position, so both lists must grow in the same order. Six
    // come first, then five for each kind: two kinds would make 16.
    QStringList fields{F::windowOption,     F::noteFilter,     F::noteOpen,
                       F::recipeCostsStale, F::foodCostsStale, F::saveAlternatePrice};
    QVariantList values{int(WindowOption::Leave), "All", "Last", true, true, true};
    for (RecordKind kind : kindsWithSettings) {
        fields << F::rememberFilter(kind) << F::showThumbnail(kind) << F::listWithinFilter(kind)
               << F::filter(kind) << F::sortOrder(kind);
        // In the order of the fields above: filter not remembered, thumbnail shown, list not kept
        // within the filter, then the filter and the sort order.
        values << 0 << 1 << 0 << QString("") << "Name";
    }
    QStringList placeholders;
    for (qsizetype i = 0; i < fields.size(); ++i)
        placeholders << "?";
    Statement insert = db.prepare("INSERT INTO Options (" + fields.join(", ") + ") VALUES (" +
                                  placeholders.join(", ") + ")");
    // Parameters are numbered from 1, the list from 0.
    for (qsizetype i = 0; i < values.size(); ++i)
        insert.bind(int(i) + 1, values[i]);
    insert.execute();
}

} // namespace pantrio
