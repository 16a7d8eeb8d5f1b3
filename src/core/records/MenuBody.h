#pragma once

#include <QString>

class QTextDocument;

namespace pantrio {

class Database;

// A menu's body, the card as guests read it: kept formatted as "men" + key + ".rtf" in the data
// directory, with its plain text in Menu.MenuText, the copy the filter searches and the fall-back when
// the file is lost. Throws StoreError.
namespace MenuBody {

QString filePath(const QString& dataPath, qint64 menuKey);

enum class Found {
    File,            // loaded; its path is remembered in Menu.Menu
    MissingExpected, // the record names a file that is gone: ask before rebuilding it from the text
    NoFile,          // none was ever made
};
Found load(Database& db, QTextDocument& body, const QString& dataPath, qint64 menuKey);

// The body rebuilt from Menu.MenuText, without formatting (nothing when there is none), and saved
// when the kitchen may be written.
void rebuildFromStorage(Database& db, QTextDocument& body, const QString& dataPath, qint64 menuKey);

// Writes the file and MenuText (Null for an empty body) together, for a menu row that exists; false,
// writing nothing, when the row is gone. The file replaces the old one in one step.
bool save(Database& db, const QTextDocument& body, const QString& dataPath, qint64 menuKey);
// The same inside the caller's transaction, which a failure must roll back.
bool write(Database& db, const QTextDocument& body, const QString& dataPath, qint64 menuKey);

// A copy of a menu whose body was never loaded takes its stored text, from which it is rebuilt when
// first shown, rather than an empty body.
void copyStoredText(Database& db, qint64 fromKey, qint64 toKey);

// For a menu whose row is gone: a body file left without its record.
void removeFile(const QString& dataPath, qint64 menuKey);

} // namespace MenuBody
} // namespace pantrio
