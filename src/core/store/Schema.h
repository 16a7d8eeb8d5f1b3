#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pantrio {

class Database;

// The tables of both database files, declared once. Creating a file, the tests and the tools all
// build from these declarations, so a field is named in exactly one place.
namespace Schema {

enum class FieldType {
    Key,    // autonumber primary key, never reused
    Long,   // whole number, including references to other tables
    Flag,   // yes/no stored as -1/0
    Number, // real number, money included
    Text,   // short text, compared without regard to case
    Memo,   // long text, compared without regard to case
    Date,   // ISO date text
};

struct Field {
    QString name;
    FieldType type;
    bool operator==(const Field&) const = default;
};

struct Table {
    Table(QString name, QList<Field> fields, QStringList sortColumns = {}, bool isWorkTable = false)
        : name(std::move(name))
        , fields(std::move(fields))
        , sortColumns(std::move(sortColumns))
        , isWorkTable(isWorkTable) {}

    QString name;
    QList<Field> fields;
    // Columns the windows sort or group by, indexed together with Name.
    QStringList sortColumns;
    // Work tables hold copies for one report or order sheet: no keys of their own, no indexes.
    bool isWorkTable = false;
    // The rows a new table starts with, a value for each column after the key.
    QList<QStringList> seedRows;

    bool hasField(const QString& field) const;
    // "ID_Recipe, Name, ...": every column, in order, for copying rows into a work table.
    QString columnList() const;
};

// The type of a field's values alone, without what its declaration adds (keys, checks), on the file
// or the server.
QString valueType(const Field& field, bool server);

const QList<Table>& kitchenTables();
const Table& kitchenTable(const QString& name);
const Table& optionsTable();

// Lays every kitchen table, index and trigger into an empty database, in one transaction.
void createKitchen(Database& db);
// After rows were written with their keys: the next key of every table follows the largest.
void keysFollowRows(Database& db);
// Every window and program fills the work tables (a report's rows, the order sheet) on its own
// connection: gives this one temporary tables of its own, which stand in front of the shared ones
// under the same names, so that none sees another's rows, nothing is left in the kitchen and a
// read-only kitchen prints. They are made as this program defines them, not copied from the
// kitchen's, so that a kitchen made by an earlier version prints every column today's reports fill.
// A database without the kitchen's tables yet gets none. Database makes them before the first
// statement that names one (namesWorkTable) when the connection lacks them (hasWorkTables).
void keepWorkTablesApart(Database& db);
// The statement's text names a work table.
bool namesWorkTable(const QString& sql);
// This connection has its own work tables.
bool hasWorkTables(Database& db);
// Adds a table that kitchens made before it lack, with its indexes and first rows.
void addTableIfMissing(Database& db, const QString& name);
// Adds the columns of a table that kitchens made before them lack; they hold nothing there.
void addColumnsIfMissing(Database& db, const QString& name);
// A kitchen made before a table gained its newest columns gets them: written into the kitchen when
// this connection may change it, otherwise (a read-only file, a server role that may not alter the
// tables) as a view of this connection alone that stands in front of the table with them empty.
// Database calls it on opening a kitchen, so every query may name today's columns.
void addMissingColumns(Database& db);
// Lays the Options table into an empty database; the caller adds its one record.
void createOptions(Database& db);

} // namespace Schema
} // namespace pantrio
