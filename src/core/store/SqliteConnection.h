#pragma once

#include "store/Connection.h"
#include "store/KitchenInUse.h"

#include <memory>

namespace pantrio {

// A kitchen in one SQLite file.
class SqliteConnection : public Connection {
public:
    // `flags` as sqlite3_open_v2 takes them. `what` names the file to the user in the failures that
    // are theirs to mend ("The kitchen database … is read-only.").
    // A kitchen's connection (`kitchen`) marks the file as in use while it lives (KitchenInUse).
    SqliteConnection(const QString& path, int flags, QString what, bool kitchen = false);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void exec(const QString& sql) override;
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
    sqlite3* sqliteHandle() const override { return db_; }

    static QString engineVersion();

private:
    std::unique_ptr<KitchenInUse> inUse_;
    sqlite3* db_ = nullptr;
    QString path_;
    QString what_;
};

} // namespace pantrio
