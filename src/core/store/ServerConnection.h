#pragma once

#include "store/Connection.h"

#include <QByteArray>

struct pg_conn;

namespace pantrio {

// A kitchen in a PostgreSQL database, reached through libpq with a connection string or URI. The SQL
// it is given is the program's own, translated for the server (ServerSql).
class ServerConnection : public Connection {
public:
    // Throws StoreError when the server cannot be reached or refuses the login.
    explicit ServerConnection(const QString& server);
    ~ServerConnection() override;
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    void exec(const QString& sql) override;
    void execAsWritten(const QString& sql) override;
    std::unique_ptr<Cursor> prepare(const QString& sql) override;
    qint64 lastInsertId() override;
    int changes() const override;
    bool inTransaction() const override;
    bool hasTable(const QString& name) override;
    bool hasColumn(const QString& table, const QString& column) override;
    QString beginWriting() const override;
    StoreError failure() const override;
    bool isReadOnly() const override;
    void compact() override;
    KitchenRole role() const override { return role_; }

    // The connection's settings without any password it may hold: what the user is shown.
    static QString described(const QString& server);
    // Passwords belong in libpq's password or service file, never in the program's settings.
    static bool holdsPassword(const QString& server);
    // A kitchen's location names a server rather than a file: a postgresql:// URI, or libpq's
    // keyword=value settings.
    static bool namesServer(const QString& location);

    // For the cursors: the outcome of a command, kept for failure() and changes().
    void noteFailure(const QByteArray& state, const QString& message, const QByteArray& sql);
    void noteChanges(int changes) { changes_ = changes; }
    pg_conn* handle() const { return conn_; }

private:
    void readRole();

    pg_conn* conn_ = nullptr;
    QString server_;
    QByteArray failedState_; // SQLSTATE of the last failure
    QString failedMessage_;
    int changes_ = 0;
    bool failedReading_ = false; // the failed statement only read
    KitchenRole role_ = KitchenRole::Unrestricted;
};

} // namespace pantrio
