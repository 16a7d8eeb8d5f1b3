/*
 * Keeps the files in the data directory and the columns that name them in agreement. A RecordFile
 * says which column, prefix and label apply, and the operations combine it with a key to build the
 * stored name and update the row. Files are copied in before the row names them and removed after
 * it stops doing so, so an interruption can leave a spare file but not a name without its file.
 */
#include "records/RecordFiles.h"

#include "app/DataPaths.h"
#include "records/RecordTable.h"
#include "store/AtomicFile.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pantrio {

RecordFile RecordFile::picture(RecordKind kind) {
    // The empty label marks a picture; the queries, updates and error texts below test for it.
    return {kind, QStringLiteral("Picture"), settingSuffix(kind), {}};
}

std::optional<RecordFile> RecordFile::attachment(RecordKind kind) {
    if (kind != RecordKind::Recipe && kind != RecordKind::Menu && kind != RecordKind::Information)
        return std::nullopt;
    // The longer prefix keeps a record's two files apart: tart.jpg for recipe 7 is Rec7_tart.jpg
    // as a picture and RecFil7_tart.jpg as an attachment.
    return RecordFile{kind, QStringLiteral("AttachFilePath"), settingSuffix(kind) + QStringLiteral("Fil"),
                      QStringLiteral("AttachFileName")};
}

QString RecordFile::storedName(qint64 key, const QString& chosenPath) const {
    return prefix + QString::number(key) + u'_' + QFileInfo(chosenPath).fileName();
}

QString RecordFile::pathIn(const QString& dataPath, const QString& storedName) const {
    if (const std::optional<QString> path = DataPaths::fileInside(dataPath, storedName))
        return *path;
    throw StoreError(label.isEmpty()
                         ? QStringLiteral("The picture's file name points outside the data directory")
                         : QStringLiteral("The attached file's name points outside the data directory"));
}

namespace RecordFiles {

namespace {

void name(Database& db, const RecordFile& file, qint64 key, const QVariant& stored) {
    FieldValues values{{file.column, stored}};
    // The label describes the file, so it is cleared along with the name. A new name leaves the
    // label as it is.
    if (stored.isNull() && !file.label.isEmpty())
        values.append({file.label, QVariant()});
    // Throwing here stops replace and remove before they delete the earlier file.
    if (!updateRow(db, RecordTable::of(file.kind).table, key, values))
        throw StoreError(QStringLiteral("The record is no longer in the database."));
}

bool sameFile(const QString& a, const QString& b) {
    // The canonical path resolves links and relative parts, and is empty for a file that does not
    // exist, so two missing files do not count as the same.
    const QString first = QFileInfo(a).canonicalFilePath();
    return !first.isEmpty() && first == QFileInfo(b).canonicalFilePath();
}

void removeFromDataDirectory(const QString& dataPath, const QString& stored) {
    // A stored name that reaches outside the data directory names nothing of the kitchen's to remove.
    if (const std::optional<QString> path = DataPaths::fileInside(dataPath, stored))
        QFile::remove(*path);
}

} // namespace

StoredFile stored(Database& db, const RecordFile& file, qint64 key) {
    const RecordTable& table = RecordTable::of(file.kind);
    // Table and column names cannot be bound as parameters, so they are put into the text and only
    // the key is bound. A picture selects NULL for its label, which keeps two columns in the
    // result.
    Statement row =
        db.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                       .arg(file.column, file.label.isEmpty() ? QStringLiteral("NULL") : file.label,
                            table.table, table.keyColumn));
    row.bind(1, key);
    if (!row.step() || row.isNull(0) || row.text(0).isEmpty())
        return {};
    return {row.text(0), row.text(1)};
}

QString storedName(Database& db, const RecordFile& file, qint64 key) {
    return stored(db, file, key).name;
}

void setLabel(Database& db, const RecordFile& file, qint64 key, const QString& label) {
    // Needs an attachment's RecordFile, as a picture has no label column.
    updateRow(db, RecordTable::of(file.kind).table, key, {{file.label, label}});
}

QString replace(Database& db, const RecordFile& file, qint64 key, const QString& dataPath,
                const QString& chosenPath) {
    if (!QFileInfo(chosenPath).isFile())
        throw StoreError(QStringLiteral("Cannot read %1: there is no such file")
                             .arg(QDir::toNativeSeparators(chosenPath)));
    const QString before = storedName(db, file, key);
    // The record's own copy chosen again is already in place.
    const std::optional<QString> beforePath = DataPaths::fileInside(dataPath, before);
    if (beforePath && sameFile(chosenPath, *beforePath))
        return before;
    const QString after = file.storedName(key, chosenPath);
    const QString target = file.pathIn(dataPath, after);
    // The chosen file may already be the target although the record names another; copying it onto
    // itself is skipped.
    if (!sameFile(chosenPath, target))
        copyFileAtomically(chosenPath, target);
    name(db, file, key, after);
    // Choosing another tart.jpg for recipe 7 gives Rec7_tart.jpg again. The copy has then taken
    // the old file's place, and removing the old name would delete the new file.
    if (before != after)
        removeFromDataDirectory(dataPath, before);
    return after;
}

void remove(Database& db, const RecordFile& file, qint64 key, const QString& dataPath) {
    // Read first, because clearing the column loses the name needed for the removal.
    const QString before = storedName(db, file, key);
    name(db, file, key, QVariant());
    removeFromDataDirectory(dataPath, before);
}

void exportTo(const RecordFile& file, const QString& dataPath, const QString& storedName,
              const QString& targetPath) {
    const QString source = file.pathIn(dataPath, storedName);
    if (sameFile(source, targetPath))
        return;
    copyFileAtomically(source, targetPath);
}

QString extension(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    // "stock.tar.gz" gives "gz". The directory part is already cut off, so a dot in a folder's
    // name does not count.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

} // namespace RecordFiles

QSizeF thumbnailSize(const QSizeF& picture, const QSizeF& box, double threshold) {
    // Also keeps the divisions below from dividing by zero.
    if (picture.width() <= 0 || picture.height() <= 0)
        return box;
    const double shape = picture.height() / picture.width();
    // With a box 200 wide and 100 high and a threshold of 0.5, a 300 by 300 picture has shape 1
    // and becomes 100 by 100; one of 400 by 100 has shape 0.25 and becomes 200 by 50. The result
    // stays within the box when the threshold is the box's own height ÷ width.
    if (shape > threshold)
        return {box.height() / shape, box.height()};
    if (shape < threshold)
        return {box.width(), box.width() * shape};
    return box;
}

} // namespace pantrio
