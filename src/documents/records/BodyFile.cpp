/*
 * Keeps a record's formatted body in an .rtf file and its plain text in the record's row, with a
 * BodyKind supplying the names from which the SQL and paths are built. Loading takes the file and
 * asks the row only to tell a lost file from one never made; rebuilding goes from row to file.
 * Saving wraps write in its own transaction, so a caller that already holds one calls write
 * directly.
 */
#include "records/BodyFile.h"

#include "rtf/RichText.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QFile>
#include <QTextDocument>

namespace pantrio {

BodyKind BodyKind::menu() {
    return {QStringLiteral("Menu"), QStringLiteral("ID_Menu"), QStringLiteral("Menu"),
            QStringLiteral("MenuText"), QStringLiteral("men")};
}

BodyKind BodyKind::information() {
    return {QStringLiteral("Information"), QStringLiteral("ID_Information"), QStringLiteral("Information"),
            QStringLiteral("InformationText"), QStringLiteral("inf")};
}

BodyFile::BodyFile(BodyKind kind, QString dataPath)
    : kind_(std::move(kind))
    , dataPath_(std::move(dataPath)) {}

QString BodyFile::filePath(qint64 key) const {
    // Nothing is put between directory and name, so dataPath must end in a separator: "data/" and
    // key 7 give "data/men7.rtf" for a menu.
    return dataPath_ + kind_.prefix + QString::number(key) + QStringLiteral(".rtf");
}

BodyFile::Found BodyFile::load(Database& db, QTextDocument& body, qint64 key) const {
    body.clear();
    const QString path = filePath(key);
    // A file on disk wins whatever the row says. IS NOT in the update also matches a NULL path,
    // which <> would skip, so a first find is recorded.
    if (QFile::exists(path)) {
        RichText::loadFile(body, path);
        // Remembering where the file is helps only later showings, and is written only when it
        // changed; a kitchen that may not be written still shows its bodies.
        if (!db.isReadOnly())
            db.prepare(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %3 = ?2 AND %2 IS NOT ?1")
                           .arg(kind_.table, kind_.pathColumn, kind_.keyColumn))
                .bindAll({path, key})
                .execute();
        return Found::File;
    }
    Statement expected = db.prepare(QStringLiteral("SELECT %1 IS NOT NULL FROM %2 WHERE %3 = ?")
                                        .arg(kind_.pathColumn, kind_.table, kind_.keyColumn));
    expected.bind(1, key);
    // A missing row and a NULL path both give NoFile.
    return expected.step() && expected.integer(0) ? Found::MissingExpected : Found::NoFile;
}

void BodyFile::rebuildFromStorage(Database& db, QTextDocument& body, qint64 key) const {
    Statement stored = db.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(kind_.textColumn, kind_.table, kind_.keyColumn));
    stored.bind(1, key);
    body.setPlainText(stored.step() ? stored.text(0) : QString());
    if (!db.isReadOnly())
        save(db, body, key);
}

bool BodyFile::save(Database& db, const QTextDocument& body, qint64 key) const {
    Transaction change(db);
    if (!write(db, body, key))
        return false;
    change.commit();
    return true;
}

bool BodyFile::write(Database& db, const QTextDocument& body, qint64 key) const {
    // The text and the file change together: the row first, inside the transaction, then the file;
    // a file that cannot be written rolls the text back.
    const QString path = filePath(key);
    const QString text = RichText::plainText(body);
    db.prepare(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
                   .arg(kind_.table, kind_.textColumn, kind_.pathColumn, kind_.keyColumn))
        .bindAll({text.isEmpty() ? QVariant() : QVariant(text), path, key})
        .execute();
    // SQLite counts matched rows even when their values stay the same, so zero means no row has
    // this key.
    if (db.changes() == 0)
        return false;
    RichText::saveFile(body, path);
    return true;
}

void BodyFile::copyStoredText(Database& db, qint64 fromKey, qint64 toKey) const {
    // The first ? is the source key, the second the target. With its path NULL, the copy is not
    // reported by load as MissingExpected for a file it never had.
    db.prepare(QStringLiteral("UPDATE %1 SET %2 = (SELECT %2 FROM %1 WHERE %4 = ?), %3 = NULL WHERE %4 = ?")
                   .arg(kind_.table, kind_.textColumn, kind_.pathColumn, kind_.keyColumn))
        .bindAll({fromKey, toKey})
        .execute();
}

void BodyFile::removeFile(qint64 key) const {
    QFile::remove(filePath(key));
}

void BodyFile::setAside(qint64 key) const {
    const QString path = filePath(key);
    if (!QFile::exists(path))
        return;
    const QString aside = dataPath_ + kind_.prefix + QString::number(key) + QStringLiteral(".deleted.rtf");
    // QFile::rename does not overwrite, so an older set-aside file has to go first.
    QFile::remove(aside);
    QFile file(path);
    if (!file.rename(aside))
        throw StoreError(QStringLiteral("The file %1 could not be renamed to %2: %3")
                             .arg(path, aside, file.errorString()));
}

} // namespace pantrio
