/*
 * Keeps a menu's formatted body in a file and its plain text in the Menu row. load() prefers the
 * file and tells the caller when it is missing; rebuildFromStorage() then makes a body from the
 * text. save() wraps write() in a transaction of its own, while write() relies on the caller's.
 */
#include "records/MenuBody.h"

#include "rtf/RichText.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QFile>
#include <QTextDocument>

namespace pantrio::MenuBody {

QString filePath(const QString& dataPath, qint64 menuKey) {
    // The key is joined straight on, so dataPath must end with a separator: "data/" and 12 give
    // "data/men12.rtf".
    return dataPath + QStringLiteral("men") + QString::number(menuKey) + QStringLiteral(".rtf");
}

Found load(Database& db, QTextDocument& body, const QString& dataPath, qint64 menuKey) {
    // Cleared first, so that a menu without a file does not show the previous one's body.
    body.clear();
    const QString path = filePath(dataPath, menuKey);
    if (QFile::exists(path)) {
        RichText::loadFile(body, path);
        // Remembering where the file is helps only later showings; a kitchen that may not be
        // written still shows its menus.
        if (!db.isReadOnly())
            db.prepare("UPDATE Menu SET Menu = ? WHERE ID_Menu = ? AND Menu IS NOT ?")
                .bindAll({path, menuKey, path})
                .execute();
        return Found::File;
    }
    // A remembered path without its file means a lost body; a Null path or a missing row counts as
    // no file.
    Statement expected = db.prepare("SELECT Menu IS NOT NULL FROM Menu WHERE ID_Menu = ?");
    expected.bind(1, menuKey);
    return expected.step() && expected.integer(0) ? Found::MissingExpected : Found::NoFile;
}

void rebuildFromStorage(Database& db, QTextDocument& body, const QString& dataPath, qint64 menuKey) {
    Statement stored = db.prepare("SELECT MenuText FROM Menu WHERE ID_Menu = ?");
    stored.bind(1, menuKey);
    body.setPlainText(stored.step() ? stored.text(0) : QString());
    if (!db.isReadOnly())
        save(db, body, dataPath, menuKey);
}

void copyStoredText(Database& db, qint64 fromKey, qint64 toKey) {
    // The copy has no file of its own yet, so the path is cleared and load() does not report one
    // as lost.
    db.prepare("UPDATE Menu SET MenuText = (SELECT MenuText FROM Menu WHERE ID_Menu = ?), Menu = NULL "
               "WHERE ID_Menu = ?")
        .bindAll({fromKey, toKey})
        .execute();
}

bool save(Database& db, const QTextDocument& body, const QString& dataPath, qint64 menuKey) {
    Transaction change(db);
    if (!write(db, body, dataPath, menuKey))
        return false;
    change.commit();
    return true;
}

bool write(Database& db, const QTextDocument& body, const QString& dataPath, qint64 menuKey) {
    // The text and the file change together: the row first, inside the transaction, then the file;
    // a file that cannot be written rolls the text back.
    const QString path = filePath(dataPath, menuKey);
    const QString text = RichText::plainText(body);
    db.prepare("UPDATE Menu SET MenuText = ?, Menu = ? WHERE ID_Menu = ?")
        .bindAll({text.isEmpty() ? QVariant() : QVariant(text), path, menuKey})
        .execute();
    // Without a row the file must stay untouched, or a body would be left on disk with no record.
    if (db.changes() == 0)
        return false;
    RichText::saveFile(body, path);
    return true;
}

void removeFile(const QString& dataPath, qint64 menuKey) {
    QFile::remove(filePath(dataPath, menuKey));
}

} // namespace pantrio::MenuBody
