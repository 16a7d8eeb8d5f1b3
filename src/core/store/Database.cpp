#include "store/Database.h"

#include "store/SqlFunctions.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

namespace pantrio {

namespace {

constexpr int busyTimeoutMs = 5000;
constexpr int compactBusyTimeoutMs = 1500;

sqlite3* openHandle(const QString& path, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString text =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw StoreError(QStringLiteral("%1 (%2)").arg(text, path));
    }
    return db;
}

} // namespace

Database::Database(sqlite3* db, QString path, QString what)
    : db_(db)
    , path_(std::move(path))
    , what_(std::move(what)) {}

Database Database::open(const QString& path, const QString& what) {
    const QFileInfo info(path);
    if (!info.exists())
        throw StoreError(QStringLiteral("The file %1 does not exist.").arg(path));
    if (!info.isFile())
        throw StoreError(QStringLiteral("%1 is not a file.").arg(path));
    Database db(openHandle(path, SQLITE_OPEN_READWRITE), path, what);
    db.configure();
    return db;
}

Database Database::create(const QString& path) {
    if (QFileInfo::exists(path))
        throw StoreError(QStringLiteral("The file %1 already exists.").arg(path));
    Database db(openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), path,
                QStringLiteral("database"));
    db.configure();
    return db;
}

Database::Database(Database&& other) noexcept
    : db_(std::exchange(other.db_, nullptr))
    , path_(std::move(other.path_))
    , what_(std::move(other.what_)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        sqlite3_close_v2(db_);
        db_ = std::exchange(other.db_, nullptr);
        path_ = std::move(other.path_);
        what_ = std::move(other.what_);
    }
    return *this;
}

Database::~Database() {
    sqlite3_close_v2(db_);
}

void Database::configure() {
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);
    try {
        // Reading the journal mode is the first access to the file, so a file that is not a database
        // fails here, at open, rather than at the first query of some window.
        exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        exec(QStringLiteral("PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF"));
        registerSqlFunctions(db_);
    } catch (const StoreError& e) {
        throw StoreError(QStringLiteral("%1 (%2)").arg(e.text(), path_), e.cause());
    }
}

void Database::exec(const QString& sql) {
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw failure();
}

void Database::compact() {
    // A user waits on this: a file held by someone else is told within a second or two.
    sqlite3_busy_timeout(db_, compactBusyTimeoutMs);
    try {
        exec(QStringLiteral("VACUUM"));
    } catch (const StoreError&) {
        sqlite3_busy_timeout(db_, busyTimeoutMs);
        throw;
    }
    sqlite3_busy_timeout(db_, busyTimeoutMs);
}

Statement Database::prepare(const QString& sql) {
    return Statement(*this, sql);
}

qint64 Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::changes() const {
    return sqlite3_changes(db_);
}

QString Database::errorText() const {
    return QString::fromUtf8(sqlite3_errmsg(db_));
}

StoreError Database::failure() const {
    switch (sqlite3_extended_errcode(db_)) {
    case SQLITE_READONLY_DIRECTORY:
        return StoreError(QStringLiteral("The %1 %2 is read-only: its folder %3 cannot be written.")
                              .arg(what_, path_, QFileInfo(path_).absolutePath()),
                          StoreError::Cause::ReadOnly);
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
    return StoreError(errorText());
}

bool Database::isReadOnly() const {
    if (sqlite3_db_readonly(db_, "main") == 1)
        return true;
    // The journal goes beside the file; the effective user is the one that writes it.
    const QByteArray folder = QFile::encodeName(QFileInfo(path_).absolutePath());
    return faccessat(AT_FDCWD, folder.constData(), W_OK, AT_EACCESS) != 0;
}

QString Database::engineVersion() {
    return QString::fromLatin1(sqlite3_libversion());
}

} // namespace pantrio
