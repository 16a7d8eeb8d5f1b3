#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace pantrio {

class Database;

// Which program opens an attached file of a kind: an extension and the program's full path.
struct FileAssociation {
    qint64 key = 0;
    QString extension;
    QString program;
};

// The associations of the ExeList table. Throw StoreError.
namespace FileAssociations {

// In the table's order.
QList<FileAssociation> all(Database& db);
// The association for a file: the first of its whole extension, else the first of its last three
// characters (as associations were stored when an extension had three letters: "tml" for .html);
// letter case does not matter.
std::optional<FileAssociation> forFile(const QList<FileAssociation>& associations, const QString& fileName);

qint64 add(Database& db, const QString& extension, const QString& program);
void change(Database& db, qint64 key, const QString& extension, const QString& program);
void remove(Database& db, qint64 key);

} // namespace FileAssociations
} // namespace pantrio
