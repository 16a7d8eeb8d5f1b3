#pragma once

#include <QString>

struct sqlite3;

namespace pantrio {

class Statement;

// One open connection to a database file. Opening never creates a file: the program works only on
// files that already exist, and a missing file is reported, not silently made empty.
class Database {
public:
    static Database open(const QString& path);
    // For the tools that lay out a new program directory: refuses a path that already exists.
    static Database create(const QString& path);

    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    const QString& path() const { return path_; }
    void exec(const QString& sql);
    Statement prepare(const QString& sql);
    qint64 lastInsertId() const;
    int changes() const;
    QString errorText() const;
    sqlite3* handle() const { return db_; }

    static QString engineVersion();

private:
    Database(sqlite3* db, QString path);
    void configure();

    sqlite3* db_ = nullptr;
    QString path_;
};

} // namespace pantrio
