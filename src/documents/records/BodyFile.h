#pragma once

#include <QString>

class QTextDocument;

namespace pantrio {

class Database;

// Where a record keeps its formatted body: a menu's card ("men" + key + ".rtf") or an information
// article ("inf" + key + ".rtf") in the data directory, with the file's path and its plain text in the
// record. The plain text is what the filters search and the fall-back when the file is lost.
struct BodyKind {
    QString table;      // "Menu"
    QString keyColumn;  // "ID_Menu"
    QString pathColumn; // "Menu": the file's full path, once the file was found
    QString textColumn; // "MenuText"
    QString prefix;     // "men"

    static BodyKind menu();
    static BodyKind information();
};

// The bodies of one kind of record in one data directory. Throws StoreError.
class BodyFile {
public:
    BodyFile(BodyKind kind, QString dataPath);

    QString filePath(qint64 key) const;

    enum class Found {
        File,            // loaded; its path is remembered in the record
        MissingExpected, // the record names a file that is gone: ask before rebuilding it from the text
        NoFile,          // none was ever made
    };
    Found load(Database& db, QTextDocument& body, qint64 key) const;

    // The body rebuilt from the stored plain text, without formatting (nothing when there is none),
    // and saved when the kitchen may be written.
    void rebuildFromStorage(Database& db, QTextDocument& body, qint64 key) const;

    // Writes the file and the plain text (Null for an empty body) together, for a record that exists;
    // false, writing nothing, when the row is gone. The file replaces the old one in one step.
    bool save(Database& db, const QTextDocument& body, qint64 key) const;
    // The same inside the caller's transaction, which a failure must roll back.
    bool write(Database& db, const QTextDocument& body, qint64 key) const;

    // A copy of a record whose body was never loaded takes its stored text, from which it is rebuilt
    // when first shown, rather than an empty body.
    void copyStoredText(Database& db, qint64 fromKey, qint64 toKey) const;

    // For a record whose row is gone: its body file goes too.
    void removeFile(qint64 key) const;
    // For a record whose row is gone, when its body is to be kept: the file is renamed aside
    // ("inf12.rtf" becomes "inf12.deleted.rtf", replacing an older one), so that no later record of
    // that key could ever show it.
    void setAside(qint64 key) const;

private:
    BodyKind kind_;
    QString dataPath_;
};

} // namespace pantrio
