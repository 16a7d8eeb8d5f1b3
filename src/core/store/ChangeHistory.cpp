#include "store/ChangeHistory.h"

#include "store/Database.h"
#include "store/Schema.h"
#include "store/SqlText.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <pwd.h>
#include <unistd.h>

namespace pantrio::ChangeHistory {

namespace {

struct Recorded {
    QString table;
    QString partOf; // the column naming the record this one is a part of, if any
};

const QList<Recorded>& recorded() {
    static const QList<Recorded> tables{
        {"Recipe", {}},
        {"FoodCost", "Recipe_ID"},
        {"Prep", "Recipe_ID"},
        {"Menu", {}},
        {"MenuCompile", "Menu_ID"},
        {"MenuDetail", "MenuCompile_ID"},
        {"Inventory", {}},
        {"InventoryAllergen", "Inventory_ID"},
        {"Price", "Inventory_ID"},
        {"Purveyor", {}},
        {"Wine", {}},
        {"Information", {}},
    };
    return tables;
}

// The computer's user, who makes every change to a kitchen file.
QString loginName() {
    if (const passwd* user = getpwuid(geteuid()); user && user->pw_name)
        return QString::fromLocal8Bit(user->pw_name);
    return qEnvironmentVariable("USER", QStringLiteral("unknown"));
}

// One trigger of this connection: a row of the history for each field the change gave a value, took
// one from or altered. Text columns compare exactly: a change of case is a change.
QString fileTrigger(const Schema::Table& table, const QString& partOf, const QString& event,
                    const QString& who) {
    const bool inserting = event == QLatin1String("INSERT"), deleting = event == QLatin1String("DELETE");
    const QString row = deleting ? QStringLiteral("OLD.") : QStringLiteral("NEW.");
    QStringList fields;
    for (const Schema::Field& f : table.fields.mid(1))
        fields << QStringLiteral("SELECT '%1' AS f, %2 AS b, %3 AS a")
                      .arg(f.name,
                           inserting ? QStringLiteral("NULL") : "CAST(OLD.\"" + f.name + "\" AS TEXT)",
                           deleting ? QStringLiteral("NULL") : "CAST(NEW.\"" + f.name + "\" AS TEXT)");
    return QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS \"history_%1_%2\" AFTER %2 ON main.\"%1\" BEGIN "
                          "INSERT INTO ChangeHistory (ChangedAt, ChangedBy, TableName, RecordKey, PartOf, "
                          "FieldName, OldValue, NewValue) "
                          "SELECT strftime('%Y-%m-%dT%H:%M:%SZ', 'now'), %3, '%1', %4\"%5\", %6, f, b, a "
                          "FROM (%7) WHERE b IS NOT a COLLATE BINARY; END")
        .arg(table.name, event, SqlText::quoted(who), row, table.fields.first().name,
             partOf.isEmpty() ? QStringLiteral("NULL") : row + '"' + partOf + '"',
             fields.join(QStringLiteral(" UNION ALL ")));
}

void keepOnFile(Database& db) {
    if (db.isReadOnly() || !db.hasTable(QStringLiteral("Recipe")))
        return;
    Schema::addTableIfMissing(db, QStringLiteral("ChangeHistory"));
    const QString who = loginName();
    QStringList triggers;
    for (const Recorded& r : recorded()) {
        Schema::addTableIfMissing(db, r.table);
        for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            triggers << fileTrigger(Schema::kitchenTable(r.table), r.partOf, QLatin1String(event), who);
    }
    for (const char* event : {"UPDATE", "DELETE"})
        triggers
            << QStringLiteral(
                   "CREATE TEMP TRIGGER IF NOT EXISTS history_kept_%1 BEFORE %1 ON main.ChangeHistory BEGIN "
                   "SELECT RAISE(ABORT, 'The history of changes is only ever added to.'); END")
                   .arg(QLatin1String(event));
    db.execAsWritten(triggers.join(QStringLiteral("; ")));
}

// A statement's changes at once, from the rows it changed as they were and as they are, which is many
// times quicker than a row at a time when a price list changes thousands. The rows come by their key,
// each one's fields in the order of the table's columns. Who and when come from the server, which a client
// cannot make up; the function runs with its owner's rights, so that a role that may only read the history
// still adds to it, and with the kitchen's own schema first, so that no table of a caller's can stand
// in for it. OFFSET 0 keeps each row's json made once, not once for each of its fields. Its arguments: the
// table as the program names it, its key column, the column naming the record it is a part of ('' for none).
const QString recordChanges = QStringLiteral(R"(CREATE OR REPLACE FUNCTION record_changes() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    changed text := CASE TG_OP
        WHEN 'INSERT' THEN 'SELECT NULL::jsonb AS o, to_jsonb(n) AS n FROM new_rows n'
        WHEN 'DELETE' THEN 'SELECT to_jsonb(o) AS o, NULL::jsonb AS n FROM old_rows o'
        ELSE format('SELECT to_jsonb(o) AS o, to_jsonb(n) AS n FROM old_rows o JOIN new_rows n ON n.%1$I = o.%1$I',
                    TG_ARGV[1]) END;
    columns text[] := ARRAY(SELECT attname::text FROM pg_attribute WHERE attrelid = TG_RELID AND attnum > 0
                            AND NOT attisdropped ORDER BY attnum);
BEGIN
    EXECUTE format($q$
        INSERT INTO changehistory (changedat, changedby, tablename, recordkey, partof, fieldname, oldvalue, newvalue)
        SELECT to_char(statement_timestamp() AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS"Z"'), session_user, %L,
               (coalesce(r.n, r.o) ->> %L)::bigint, (coalesce(r.n, r.o) ->> %L)::bigint, f, r.o ->> f, r.n ->> f
        FROM (%s OFFSET 0) r, jsonb_object_keys(coalesce(r.n, r.o)) AS f
        WHERE f <> %L AND (r.o ->> f) IS DISTINCT FROM (r.n ->> f)
        ORDER BY (coalesce(r.n, r.o) ->> %L)::bigint, array_position(%L::text[], f)$q$,
        TG_ARGV[0], TG_ARGV[1], TG_ARGV[2], changed, TG_ARGV[1], TG_ARGV[1], columns);
    RETURN NULL;
END $$)");

// The three triggers of a recorded table, each with the rows its statement changed.
struct ServerTrigger {
    const char* event;
    const char* rows;
};
const ServerTrigger serverTriggers[] = {
    {"INSERT", "NEW TABLE AS new_rows"},
    {"UPDATE", "OLD TABLE AS old_rows NEW TABLE AS new_rows"},
    {"DELETE", "OLD TABLE AS old_rows"},
};

QString serverTriggerName(const QString& table, const ServerTrigger& trigger) {
    return table.toLower() + QStringLiteral("_history_") + QString::fromLatin1(trigger.event).toLower();
}

// Only the kitchen's owner may take anything out of the history or alter it, whatever else a login
// was granted.
const QString keepHistory = QStringLiteral(R"(CREATE OR REPLACE FUNCTION keep_history() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT pg_has_role((SELECT relowner FROM pg_class WHERE oid = TG_RELID), 'MEMBER') THEN
        RAISE EXCEPTION 'permission denied for table changehistory: the history of changes is only ever added to'
            USING ERRCODE = '42501';
    END IF;
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END $$)");

QStringList serverTriggerNames() {
    QStringList names;
    for (const Recorded& r : recorded())
        for (const ServerTrigger& trigger : serverTriggers)
            names << serverTriggerName(r.table, trigger);
    return names << QStringLiteral("changehistory_kept") << QStringLiteral("changehistory_not_emptied");
}

bool serverKeepsHistory(Database& db) {
    QStringList quotedNames;
    for (const QString& name : serverTriggerNames())
        quotedNames << SqlText::quoted(name);
    Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM pg_trigger WHERE NOT tgisinternal AND "
                                                "tgname IN (%1)")
                                     .arg(quotedNames.join(QStringLiteral(", "))));
    return count.step() && count.integer(0) == serverTriggerNames().size();
}

void keepOnServer(Database& db) {
    if (!db.hasTable(QStringLiteral("Recipe")) || serverKeepsHistory(db))
        return;
    try {
        Transaction change(db);
        Schema::addTableIfMissing(db, QStringLiteral("ChangeHistory"));
        db.execAsWritten(recordChanges);
        db.execAsWritten(keepHistory);
        for (const Recorded& r : recorded()) {
            Schema::addTableIfMissing(db, r.table);
            const Schema::Table& table = Schema::kitchenTable(r.table);
            for (const ServerTrigger& trigger : serverTriggers)
                db.execAsWritten(
                    QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2; CREATE TRIGGER %1 AFTER %3 ON %2 "
                                   "REFERENCING %4 FOR EACH STATEMENT EXECUTE FUNCTION "
                                   "record_changes('%5', '%6', '%7')")
                        .arg(serverTriggerName(r.table, trigger), r.table.toLower(),
                             QLatin1String(trigger.event), QLatin1String(trigger.rows), r.table,
                             table.fields.first().name.toLower(), r.partOf.toLower()));
        }
        db.execAsWritten(QStringLiteral(
            "DROP TRIGGER IF EXISTS changehistory_kept ON changehistory; "
            "CREATE TRIGGER changehistory_kept BEFORE UPDATE OR DELETE ON changehistory FOR EACH ROW "
            "EXECUTE FUNCTION keep_history(); "
            "DROP TRIGGER IF EXISTS changehistory_not_emptied ON changehistory; "
            "CREATE TRIGGER changehistory_not_emptied BEFORE TRUNCATE ON changehistory FOR EACH STATEMENT "
            "EXECUTE FUNCTION keep_history()"));
        change.commit();
    } catch (const StoreError& e) {
        // Only the kitchen's owner lays the triggers in; the other logins use the kitchen as it is
        // until the owner connects once.
        if (e.cause() != StoreError::Cause::ReadOnly)
            throw;
    }
}

// The program's spelling of a field the server gives in lower case.
const Schema::Field* fieldOf(const QString& table, const QString& field) {
    for (const Schema::Field& f : Schema::kitchenTable(table).fields)
        if (f.name.compare(field, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// A number as both engines tell it: the shortest text that reads back as it (the file writes 2 as
// "2.0", the server as "2").
std::optional<QString> valueAt(const Statement& row, int column, const Schema::Field* field) {
    if (row.isNull(column))
        return std::nullopt;
    const QString text = row.text(column);
    bool number = false;
    const double figure = text.toDouble(&number);
    if (field && field->type == Schema::FieldType::Number && number)
        return QString::number(figure, 'g', QLocale::FloatingPointShortest);
    return text;
}

// The tables whose records are parts of `table`'s, as lines are of a recipe.
QStringList partsOf(const QString& table) {
    QStringList parts;
    for (const Recorded& r : recorded())
        if (r.partOf.compare(table + QStringLiteral("_ID"), Qt::CaseInsensitive) == 0)
            parts << r.table;
    return parts;
}

QString quotedList(const QStringList& names) {
    QStringList quoted;
    for (const QString& name : names)
        quoted << SqlText::quoted(name);
    return quoted.join(QStringLiteral(", "));
}

} // namespace

const QStringList& recordedTables() {
    static const QStringList names = [] {
        QStringList tables;
        for (const Recorded& r : recorded())
            tables << r.table;
        return tables;
    }();
    return names;
}

bool mayWrite(const QString& sql) {
    const QStringView text = QStringView(sql).trimmed();
    for (const char* verb : {"INSERT", "UPDATE", "DELETE", "REPLACE", "BEGIN", "SAVEPOINT"})
        if (text.startsWith(QLatin1String(verb), Qt::CaseInsensitive))
            return true;
    // A common table expression before a write.
    static const QRegularExpression writes(QStringLiteral("\\b(INSERT|UPDATE|DELETE|REPLACE)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return text.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive) && writes.match(text).hasMatch();
}

void keep(Database& db) {
    if (db.isServer())
        keepOnServer(db);
    else
        keepOnFile(db);
}

QList<Change> changes(Database& db, const Filter& filter) {
    if (!db.hasTable(QStringLiteral("ChangeHistory")))
        return {};
    QStringList conditions;
    QVariantList values;
    if (!filter.table.isEmpty()) {
        const QString table = Schema::kitchenTable(filter.table).name;
        if (!filter.key) {
            conditions << QStringLiteral("TableName = ?");
            values << table;
        } else {
            // The record, its parts, and their parts in turn (a menu's dishes and their portions).
            QStringList record{QStringLiteral("(TableName = ? AND RecordKey = ?)")};
            values << table << *filter.key;
            const QStringList parts = partsOf(table);
            if (!parts.isEmpty()) {
                record << QStringLiteral("(TableName IN (%1) AND PartOf = ?)").arg(quotedList(parts));
                values << *filter.key;
                for (const QString& part : parts)
                    if (const QStringList inner = partsOf(part); !inner.isEmpty()) {
                        record << QStringLiteral("(TableName IN (%1) AND PartOf IN (SELECT RecordKey FROM "
                                                 "ChangeHistory WHERE TableName = ? AND PartOf = ?))")
                                      .arg(quotedList(inner));
                        values << part << *filter.key;
                    }
            }
            conditions << '(' + record.join(QStringLiteral(" OR ")) + ')';
        }
    }
    if (filter.since.isValid()) {
        conditions << QStringLiteral("ChangedAt >= ?");
        values << filter.since.toString(Qt::ISODate);
    }
    Statement rows = db.prepare(
        QStringLiteral("SELECT ChangedAt, ChangedBy, TableName, RecordKey, FieldName, OldValue, NewValue "
                       "FROM ChangeHistory %1 ORDER BY ID_ChangeHistory DESC")
            .arg(conditions.isEmpty() ? QString()
                                      : QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "))));
    for (int i = 0; i < values.size(); ++i)
        rows.bind(i + 1, values[i]);
    QList<Change> found;
    while (rows.step()) {
        const QString table = Schema::kitchenTable(rows.text(2)).name;
        const Schema::Field* field = fieldOf(table, rows.text(4));
        found.append({rows.text(0), rows.text(1), table, rows.integer(3), field ? field->name : rows.text(4),
                      valueAt(rows, 5, field), valueAt(rows, 6, field)});
    }
    return found;
}

namespace {

// A value on one line of a terminal: its line breaks as spaces, a long text cut short.
QString shown(const std::optional<QString>& value) {
    if (!value)
        return QStringLiteral("(none)");
    QString line = value->simplified();
    if (line.size() > 60)
        line = line.left(59) + QChar(0x2026);
    return '"' + line + '"';
}

} // namespace

QString text(const QList<Change>& changes) {
    QString out;
    for (const Change& c : changes)
        out += QStringLiteral("%1  %2  %3 %4  %5: %6 -> %7\n")
                   .arg(c.at, c.who, c.table)
                   .arg(c.key)
                   .arg(c.field, shown(c.before), shown(c.after));
    return out;
}

QByteArray json(const QList<Change>& changes) {
    QJsonArray list;
    const auto value = [](const std::optional<QString>& v) { return v ? QJsonValue(*v) : QJsonValue(); };
    for (const Change& c : changes)
        list.append(QJsonObject{{"at", c.at},
                                {"who", c.who},
                                {"table", c.table},
                                {"key", c.key},
                                {"field", c.field},
                                {"before", value(c.before)},
                                {"after", value(c.after)}});
    return QJsonDocument(list).toJson(QJsonDocument::Indented);
}

} // namespace pantrio::ChangeHistory
