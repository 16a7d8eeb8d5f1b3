/*
 * Keeps the ExeList table and picks the association for a file name. forFile() works on a list
 * already read, such as the one from all(), so it needs no database.
 */
#include "records/FileAssociations.h"

#include "records/RecordFiles.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"

namespace pantrio::FileAssociations {

QList<FileAssociation> all(Database& db) {
    // The key order decides which association counts as the first when forFile() meets duplicates.
    Statement rows =
        db.prepare(QStringLiteral("SELECT ID_ExeList, Name, File FROM ExeList ORDER BY ID_ExeList"));
    QList<FileAssociation> found;
    while (rows.step())
        found.append({rows.integer(0), rows.text(1), rows.text(2)});
    return found;
}

std::optional<FileAssociation> forFile(const QList<FileAssociation>& associations, const QString& fileName) {
    const QString whole = RecordFiles::extension(fileName);
    const QString lastThree = QStringView(fileName).right(3).toString();
    // The whole list is searched for the full extension before the last three characters are
    // tried, so a full match wins even when a three-letter one stands earlier.
    for (const QString& wanted : {whole, lastThree}) {
        // A name without an extension must not match an association stored with an empty one.
        if (wanted.isEmpty())
            continue;
        for (const FileAssociation& association : associations)
            if (association.extension.compare(wanted, Qt::CaseInsensitive) == 0)
                return association;
    }
    return std::nullopt;
}

qint64 add(Database& db, const QString& extension, const QString& program) {
    return insertRow(db, QStringLiteral("ExeList"), {{"Name", extension}, {"File", program}});
}

void change(Database& db, qint64 key, const QString& extension, const QString& program) {
    updateRow(db, QStringLiteral("ExeList"), key, {{"Name", extension}, {"File", program}});
}

void remove(Database& db, qint64 key) {
    db.prepare(QStringLiteral("DELETE FROM ExeList WHERE ID_ExeList = ?")).bindAll({key}).execute();
}

} // namespace pantrio::FileAssociations
