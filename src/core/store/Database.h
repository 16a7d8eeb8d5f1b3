#pragma once

#include "store/KitchenRole.h"

#include <QString>

#include <memory>

struct sqlite3;

namespace pantrio {

class Connection;
class Statement;
class StoreError;

// One open connection to a kitchen or options database. Opening never creates a file: the program
// works only on files that already exist, and a missing file is reported, not silently made empty.
// `what` names the file to the user in the failures that are theirs to mend ("The kitchen database …
// is read-only.").
class Database {
public:
    // A `path` that names a kitchen server (see connect) connects to it instead. A kitchen made by an
    // earlier version is given today's columns first (Schema::addMissingColumns).
    static Database open(const QString& path, const QString& what = QStringLiteral("kitchen database"));
    // For the tools that lay out a new program directory: refuses a path that already exists. Its rows
    // are no one's change, so this connection records none (ChangeHistory).
    static Database create(const QString& path);
    // A kitchen on a PostgreSQL server: `server` is a libpq connection string or URI. Its path() is
    // the connection without a password.
    static Database connect(const QString& server);

    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    const QString& path() const { return path_; }
    void exec(const QString& sql);
    // SQL written for this engine alone (a server's functions), run as it stands.
    void execAsWritten(const QString& sql);
    Statement prepare(const QString& sql);
    qint64 lastInsertId() const;
    int changes() const;
    bool inTransaction() const;
    // A table of that name, in any case, is in the database.
    bool hasTable(const QString& name) const;
    // Whether the kitchen's table (not a connection's own work table) has the column.
    bool hasColumn(const QString& table, const QString& column) const;
    // The statement that opens a transaction that will write.
    QString beginWriting() const;
    // The last failure of the connection, with its cause when the file or its folder may not be
    // written or the disk is full.
    StoreError failure() const;
    // Writes will fail: the file, or the folder that must take its journal, may not be written.
    bool isReadOnly() const;
    // The file engine's handle, for the functions registered on each of its connections; none on a
    // server, which keeps them in its schema.
    sqlite3* sqliteHandle() const;

    // Rewrites the file in place without the free space its deletions left. The engine does it
    // through its rollback journal: stopped at any point, even killed, the file is as it was or
    // compacted, never lost, and the program's other connections stay valid. It needs free disk space
    // for a copy; while another connection uses the file it waits a few seconds, then gives up.
    // Throws StoreError (cause Busy, DiskFull, ReadOnly or Failure), the file then as it was. On a
    // server: its VACUUM, with fresh statistics.
    void compact();

    // What this login may do on a shared kitchen (KitchenRole); Unrestricted on a file.
    KitchenRole role() const;

    // The engine's kind: the SQL of a few maintenance tasks differs.
    bool isServer() const { return server_; }

    static QString engineVersion();

private:
    Database(std::unique_ptr<Connection> connection, QString path, bool server = false);

    // The connection's own work tables (Schema::keepWorkTablesApart) are made before the first
    // statement that names one, not at open: most connections never print, and making them took a
    // command-line verb on a small kitchen a tenth of its time. A change rolled back takes them with
    // it, so whether they are there is asked again, not remembered.
    void makeWorkTablesFor(const QString& sql);
    // The file's record of changes is laid on this connection (ChangeHistory::keep) before the first
    // statement that may write, not at open: laying it took a command-line verb that only reads as
    // long again as the verb itself.
    void keepHistoryFor(const QString& sql);

    std::unique_ptr<Connection> connection_;
    QString path_;
    bool server_ = false;
    bool makingWorkTables_ = false; // its own statements name them
    bool historyKept_ = false;
    bool keepingHistory_ = false; // its own statements write
};

} // namespace pantrio
