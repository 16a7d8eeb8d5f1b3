#include "store/SqliteConnection.h"

#include "store/StagedRestore.h"

#include "store/SqlFunctions.h"
#include "store/StoreError.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

namespace pantrio {

namespace {

constexpr int busyTimeoutMs = writersPatienceSeconds * 1000;
constexpr int compactBusyTimeoutMs = 1500;

// The engine sets 20 pages aside for every page cache it makes, a kitchen's and each sort or
// subquery's scratch table alike, and touching that fresh memory took a command-line verb on a small
// kitchen a tenth of its time; a cache takes its pages as it needs them instead. Only possible
// before the engine's first use in the process.
void takeCachePagesAsNeeded() {
    // A static local is initialised once per process, even when threads open files at the same
    // moment. Later calls cost nothing.
    static const bool once = [] {
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        return true;
    }();
    Q_UNUSED(once);
}

sqlite3* openHandle(const QString& path, int flags) {
    // Has to come before the open, which initialises the engine; after that sqlite3_config is
    // refused.
    takeCachePagesAsNeeded();
    sqlite3* db = nullptr;
    // NOMUTEX drops the engine's lock around the handle, so a connection and its cursors must not
    // be used by two threads at once.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle. Its message is copied before the close that
        // would free it; without a handle the text comes from the code alone, and closing null
        // does nothing.
        const QString text =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw StoreError(QStringLiteral("%1 (%2)").arg(text, path));
    }
    return db;
}

class SqliteCursor : public Cursor {
public:
    SqliteCursor(const SqliteConnection& connection, sqlite3* db, const QString& sql)
        : connection_(connection) {
        const QByteArray utf8 = sql.toUtf8();
        // The first statement of the text is the one compiled; scripts of several go through exec.
        // On failure stmt_ stays null, so nothing leaks although the destructor does not run.
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt_, nullptr) != SQLITE_OK)
            throw connection.failure();
        // Blank text or a lone comment compiles without error into no statement at all.
        if (!stmt_)
            throw StoreError(QStringLiteral("The statement is empty."));
    }
    ~SqliteCursor() override { sqlite3_finalize(stmt_); }
    SqliteCursor(const SqliteCursor&) = delete;
    SqliteCursor& operator=(const SqliteCursor&) = delete;

    void bind(int index, const QVariant& value) override {
        if (value.isNull()) {
            check(sqlite3_bind_null(stmt_, index));
            return;
        }
        switch (value.typeId()) {
        case QMetaType::Bool:
            // Yes/no flags are stored as -1/0.
            check(sqlite3_bind_int64(stmt_, index, value.toBool() ? -1 : 0));
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            check(sqlite3_bind_int64(stmt_, index, value.toLongLong()));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            check(sqlite3_bind_double(stmt_, index, value.toDouble()));
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // TRANSIENT makes the engine copy the bytes, which are gone at the end of this case,
            // long before the statement runs.
            check(sqlite3_bind_blob64(stmt_, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                      SQLITE_TRANSIENT));
            break;
        }
        default: {
            // Everything else is bound as text; a QDate, for one, becomes ISO text such as
            // 2026-11-30. An empty string is stored as empty text, not as Null.
            const QByteArray utf8 = value.toString().toUtf8();
            check(sqlite3_bind_text64(stmt_, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                      SQLITE_TRANSIENT, SQLITE_UTF8));
        }
        }
    }

    bool step() override {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        // The error is worded before the reset, which is a further call on the same handle. The
        // reset then ends the failed run, so the statement no longer holds it open.
        const StoreError failure = connection_.failure();
        sqlite3_reset(stmt_);
        throw failure;
    }

    // Bound values survive a reset; a parameter not bound again keeps its last one.
    void reset() override { sqlite3_reset(stmt_); }

    int columnCount() const override { return sqlite3_column_count(stmt_); }

    QString columnName(int column) const override {
        return QString::fromUtf8(sqlite3_column_name(stmt_, column));
    }

    QVariant value(int column) const override {
        // The type is that of this row's cell, not of the declared column, so one column can give
        // different QVariant types from row to row. It is asked before any read that might convert
        // the cell.
        switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(stmt_, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt_, column));
        case SQLITE_TEXT:
            return QVariant(text(column));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, column)),
                                       sqlite3_column_bytes(stmt_, column)));
        default:
            return QVariant();
        }
    }

    bool isNull(int column) const override { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

    QString text(int column) const override {
        // The text is fetched before its length, since fetching may convert the cell and change
        // the byte count. Null gives a null QString.
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return chars ? QString::fromUtf8(chars, sqlite3_column_bytes(stmt_, column)) : QString();
    }

    // Null reads as 0 here and in real(); isNull() tells the two apart.
    qint64 integer(int column) const override { return sqlite3_column_int64(stmt_, column); }
    double real(int column) const override { return sqlite3_column_double(stmt_, column); }

private:
    void check(int rc) const {
        if (rc != SQLITE_OK)
            throw connection_.failure();
    }

    const SqliteConnection& connection_;
    sqlite3_stmt* stmt_ = nullptr;
};

// A kitchen's connection holds it shared, once a restore that was stopped is settled: finished when
// it had copied everything, else undone.
std::unique_ptr<KitchenInUse> heldShared(const QString& path) {
    StagedRestore::settle(path);
    return std::make_unique<KitchenInUse>(path, KitchenInUse::Hold::Shared);
}

} // namespace

SqliteConnection::SqliteConnection(const QString& path, int flags, QString what, bool kitchen)
    : inUse_(kitchen ? heldShared(path) : nullptr)
    , db_(openHandle(path, flags))
    , path_(path)
    , what_(std::move(what)) {
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);
    try {
        // Reading the journal mode is the first access to the file, so a file that is not a database
        // fails here, at open, rather than at the first query of some window.
        exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        exec(QStringLiteral("PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF"));
        registerSqlFunctions(db_);
    } catch (const StoreError& e) {
        sqlite3_close_v2(db_);
        throw StoreError(QStringLiteral("%1 (%2)").arg(e.text(), path_), e.cause());
    }
}

SqliteConnection::~SqliteConnection() {
    // Closing is put off until the last statement is finalized, so a cursor destroyed after the
    // connection still has a valid statement to finalize.
    sqlite3_close_v2(db_);
}

void SqliteConnection::exec(const QString& sql) {
    // Runs all statements in the text in turn and stops at the first that fails; outside a
    // transaction the earlier ones stay done.
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw failure();
}

std::unique_ptr<Cursor> SqliteConnection::prepare(const QString& sql) {
    return std::make_unique<SqliteCursor>(*this, db_, sql);
}

qint64 SqliteConnection::lastInsertId() {
    return sqlite3_last_insert_rowid(db_);
}

int SqliteConnection::changes() const {
    return sqlite3_changes(db_);
}

bool SqliteConnection::inTransaction() const {
    // Autocommit is off from BEGIN to COMMIT or ROLLBACK. It also comes back on when the engine
    // rolls back by itself after a failure.
    return sqlite3_get_autocommit(db_) == 0;
}

bool SqliteConnection::hasTable(const QString& name) {
    const std::unique_ptr<Cursor> table = prepare(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    table->bind(1, name);
    return table->step();
}

bool SqliteConnection::hasColumn(const QString& table, const QString& column) {
    const std::unique_ptr<Cursor> found =
        prepare(QStringLiteral("SELECT 1 FROM pragma_table_info(?, 'main') WHERE name = ? COLLATE NOCASE"));
    found->bind(1, table);
    found->bind(2, column);
    return found->step();
}

QString SqliteConnection::beginWriting() const {
    // The write lock at once: two writers find out at the start, not at their first write.
    return QStringLiteral("BEGIN IMMEDIATE");
}

void SqliteConnection::compact() {
    // A user waits on this: a file held by someone else is told within a second or two.
    sqlite3_busy_timeout(db_, compactBusyTimeoutMs);
    try {
        // VACUUM is refused inside a transaction. Both ways out put the longer timeout back, as it
        // belongs to the handle and would shorten later waits.
        exec(QStringLiteral("VACUUM"));
    } catch (const StoreError&) {
        sqlite3_busy_timeout(db_, busyTimeoutMs);
        throw;
    }
    sqlite3_busy_timeout(db_, busyTimeoutMs);
}

StoreError SqliteConnection::failure() const {
    const QString folderReadOnly = QStringLiteral("The %1 %2 is read-only: its folder %3 cannot be written.")
                                       .arg(what_, path_, QFileInfo(path_).absolutePath());
    switch (sqlite3_extended_errcode(db_)) {
    case SQLITE_READONLY_DIRECTORY:
        return StoreError(folderReadOnly, StoreError::Cause::ReadOnly);
    case SQLITE_CONSTRAINT_TRIGGER:
        // A connection that may not write holds no trigger that refuses but the ones standing in for
        // columns an older kitchen lacks (Schema::addMissingColumns): the write was refused for it.
        if (isReadOnly())
            return sqlite3_db_readonly(db_, "main") == 1
                       ? StoreError(QStringLiteral("The %1 %2 is read-only.").arg(what_, path_),
                                    StoreError::Cause::ReadOnly)
                       : StoreError(folderReadOnly, StoreError::Cause::ReadOnly);
        break;
    case SQLITE_FULL:
        return StoreError(QStringLiteral("The disk holding the %1 %2 is full.").arg(what_, path_),
                          StoreError::Cause::DiskFull);
    default:
        break;
    }
    if ((sqlite3_extended_errcode(db_) & 0xff) == SQLITE_BUSY)
        return StoreError(
            QStringLiteral("The %1 %2 is busy: another window or program is using it.").arg(what_, path_),
            StoreError::Cause::Busy);
    if ((sqlite3_extended_errcode(db_) & 0xff) == SQLITE_READONLY)
        return StoreError(QStringLiteral("The %1 %2 is read-only.").arg(what_, path_),
                          StoreError::Cause::ReadOnly);
    return StoreError(QString::fromUtf8(sqlite3_errmsg(db_)));
}

bool SqliteConnection::isReadOnly() const {
    if (sqlite3_db_readonly(db_, "main") == 1)
        return true;
    // The journal goes beside the file; the effective user is the one that writes it.
    const QByteArray folder = QFile::encodeName(QFileInfo(path_).absolutePath());
    return faccessat(AT_FDCWD, folder.constData(), W_OK, AT_EACCESS) != 0;
}

QString SqliteConnection::engineVersion() {
    return QString::fromLatin1(sqlite3_libversion());
}

} // namespace pantrio
