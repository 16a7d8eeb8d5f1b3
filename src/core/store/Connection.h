#pragma once

#include "store/KitchenRole.h"

#include <QString>
#include <QVariant>

#include <memory>

struct sqlite3;

namespace pantrio {

class StoreError;

// How long a writer waits its turn behind another's change before it says the kitchen is busy: well
// beyond the longest ordinary change (a price list on a large kitchen, a year of sales, a backup's
// read of the whole file), so that two terminals or commands writing at once take turns.
inline constexpr int writersPatienceSeconds = 60;

// What an engine does for a Statement: parameters bound 1-based, rows read one at a time.
class Cursor {
public:
    virtual ~Cursor() = default;

    virtual void bind(int index, const QVariant& value) = 0;
    virtual bool step() = 0;
    virtual void reset() = 0;

    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual QVariant value(int column) const = 0;
    virtual bool isNull(int column) const = 0;
    virtual QString text(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
    virtual double real(int column) const = 0;
};

// What an engine does for a Database: one open connection to one kitchen.
class Connection {
public:
    virtual ~Connection() = default;

    virtual void exec(const QString& sql) = 0;
    // SQL written for this engine alone, as it stands.
    virtual void execAsWritten(const QString& sql) { exec(sql); }
    virtual std::unique_ptr<Cursor> prepare(const QString& sql) = 0;
    virtual qint64 lastInsertId() = 0;
    virtual int changes() const = 0;
    virtual bool inTransaction() const = 0;
    virtual bool hasTable(const QString& name) = 0;
    virtual bool hasColumn(const QString& table, const QString& column) = 0;
    // The statement that opens a transaction that will write.
    virtual QString beginWriting() const = 0;
    virtual StoreError failure() const = 0;
    virtual bool isReadOnly() const = 0;
    virtual void compact() = 0;
    // The file engine's own handle, for the functions it registers on each connection; a server keeps
    // its functions in its schema and has none.
    virtual sqlite3* sqliteHandle() const { return nullptr; }
    // What the login may do on a shared kitchen, as the server last said; a file has no roles.
    virtual KitchenRole role() const { return KitchenRole::Unrestricted; }
};

} // namespace pantrio
