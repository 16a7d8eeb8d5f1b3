/*
 * Opens a kitchen on a file or a server and passes each call on to the Connection behind it.
 * Statements take a longer path: exec, execAsWritten and prepare first see that the work tables
 * and the history triggers the SQL needs are in place. Those preparations use this same Database,
 * so a flag for each keeps them from starting themselves again.
 */
#include "store/Database.h"

#include "store/ChangeHistory.h"
#include "store/Schema.h"
#include "store/ServerConnection.h"
#include "store/SqliteConnection.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <sqlite3.h>

namespace pantrio {

Database::Database(std::unique_ptr<Connection> connection, QString path, bool server)
    : connection_(std::move(connection))
    , path_(std::move(path))
    , server_(server) {}

Database Database::open(const QString& path, const QString& what) {
    // Asked before the file checks, which would reject a server's name as a missing file.
    if (ServerConnection::namesServer(path))
        return connect(path);
    const QFileInfo info(path);
    if (!info.exists())
        throw StoreError(QStringLiteral("The file %1 does not exist.").arg(path));
    if (!info.isFile())
        throw StoreError(QStringLiteral("%1 is not a file.").arg(path));
    // The kitchen's own connections mark it as in use; a settings file needs no such mark.
    Database db(std::make_unique<SqliteConnection>(path, SQLITE_OPEN_READWRITE, what,
                                                   what == QLatin1String("kitchen database")),
                path);
    Schema::addMissingColumns(db);
    return db;
}

Database Database::create(const QString& path) {
    if (QFileInfo::exists(path))
        throw StoreError(QStringLiteral("The file %1 already exists.").arg(path));
    Database db(std::make_unique<SqliteConnection>(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                                   QStringLiteral("database")),
                path);
    // What lays out a new file (a sample kitchen, a copy from a server) writes rows that are nobody's
    // change: its connection keeps no history.
    db.historyKept_ = true;
    return db;
}

Database Database::connect(const QString& server) {
    Database db(std::make_unique<ServerConnection>(server), ServerConnection::described(server), true);
    Schema::addMissingColumns(db);
    // Called directly because keepHistoryFor passes over servers, whose triggers stay in the
    // kitchen from one connection to the next.
    ChangeHistory::keep(db);
    return db;
}

// A move takes the connection along: the object moved from can only be assigned to or destroyed,
// as its other methods would go through a null pointer.
Database::Database(Database&& other) noexcept = default;
Database& Database::operator=(Database&& other) noexcept = default;
Database::~Database() = default;

void Database::exec(const QString& sql) {
    // Both preparations come before the statement; if either throws, the statement is not run.
    makeWorkTablesFor(sql);
    keepHistoryFor(sql);
    connection_->exec(sql);
}

void Database::execAsWritten(const QString& sql) {
    makeWorkTablesFor(sql);
    keepHistoryFor(sql);
    connection_->execAsWritten(sql);
}

Statement Database::prepare(const QString& sql) {
    // Done when the statement is prepared, not when it is stepped, so a write that is prepared and
    // never run still lays the triggers in.
    makeWorkTablesFor(sql);
    keepHistoryFor(sql);
    return Statement(connection_->prepare(sql));
}

void Database::makeWorkTablesFor(const QString& sql) {
    if (makingWorkTables_ || !Schema::namesWorkTable(sql))
        return;
    makingWorkTables_ = true;
    // Clears the flag on a throw as well; left set, it would turn this check off for the rest of
    // the connection.
    const auto made = qScopeGuard([this] { makingWorkTables_ = false; });
    if (!Schema::hasWorkTables(*this))
        Schema::keepWorkTablesApart(*this);
}

void Database::keepHistoryFor(const QString& sql) {
    // The flags come first, so once the triggers are in, a statement's text is no longer searched.
    // A plain SELECT stops at mayWrite and leaves the triggers for a later write.
    if (server_ || historyKept_ || keepingHistory_ || !ChangeHistory::mayWrite(sql))
        return;
    keepingHistory_ = true;
    const auto kept = qScopeGuard([this] { keepingHistory_ = false; });
    // A BEGIN outside a transaction gets here before it runs, so historyKept_ turns true and the
    // INSERT after it returns early. If the transaction was already open, the flag stays false and
    // the next write calls keep again, which is harmless as the triggers are created IF NOT
    // EXISTS.
    ChangeHistory::keep(*this);
    // Laid in during a transaction, the triggers go with its rollback: they are looked for again.
    historyKept_ = !inTransaction();
}

qint64 Database::lastInsertId() const {
    return connection_->lastInsertId();
}

int Database::changes() const {
    return connection_->changes();
}

bool Database::inTransaction() const {
    return connection_->inTransaction();
}

bool Database::hasTable(const QString& name) const {
    return connection_->hasTable(name);
}

bool Database::hasColumn(const QString& table, const QString& column) const {
    return connection_->hasColumn(table, column);
}

QString Database::beginWriting() const {
    return connection_->beginWriting();
}

StoreError Database::failure() const {
    return connection_->failure();
}

bool Database::isReadOnly() const {
    return connection_->isReadOnly();
}

sqlite3* Database::sqliteHandle() const {
    return connection_->sqliteHandle();
}

void Database::compact() {
    connection_->compact();
}

KitchenRole Database::role() const {
    return connection_->role();
}

QString Database::engineVersion() {
    // The file engine's version, even when this connection is to a server.
    return SqliteConnection::engineVersion();
}

} // namespace pantrio
