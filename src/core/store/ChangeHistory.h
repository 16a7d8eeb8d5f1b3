#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace pantrio {

class Database;

// The record of who changed what: every change to the kitchen's prices, recipes and their lines,
// menus, inventory items and purveyors, a row per field, written in the change's own transaction. On a
// server by its triggers, so that no client can leave it out; on the file by triggers this program
// lays on each of its connections, as the file can hold no function that names the computer's user.
namespace ChangeHistory {

struct Change {
    QString at;    // "2027-01-04T14:03:11Z", in UTC
    QString who;   // the server's login, or the computer's user on the file
    QString table; // as the program names it: "Recipe", "FoodCost", ...
    qint64 key = 0;
    QString field;
    std::optional<QString> before; // none: there was no value (a new record, an empty field)
    std::optional<QString> after;  // none: the record was deleted, or the field emptied
};

struct Filter {
    QString table;             // empty: every table
    std::optional<qint64> key; // with a table: that record and the records that are its parts
    QDate since;               // invalid: from the start
};

// The tables whose changes are recorded.
const QStringList& recordedTables();

// Lays the record of changes into the kitchen this connection opened, when the connection may write:
// on the file its own triggers, on a server the kitchen's triggers when they are not there yet and this
// login owns the kitchen. Database calls it on connecting to a server and before a file connection's
// first write; KitchenCopy once the rows are in.
void keep(Database& db);

// The statement may write (or begins a transaction that may): the file's triggers must be in first.
bool mayWrite(const QString& sql);

// The changes the filter asks for, newest first.
QList<Change> changes(Database& db, const Filter& filter);

// The changes as the history command writes them: a line each, or a JSON list of
// {"at", "who", "table", "key", "field", "before", "after"}.
QString text(const QList<Change>& changes);
QByteArray json(const QList<Change>& changes);

} // namespace ChangeHistory
} // namespace pantrio
