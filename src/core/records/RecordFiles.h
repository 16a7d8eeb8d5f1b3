#pragma once

#include "store/RecordKind.h"

#include <QSizeF>
#include <QString>

#include <optional>

namespace pantrio {

class Database;

// A record's picture or attached file: a copy in the data directory under the record's own name
// (prefix, key, "_" and the chosen file's name), named by one column of the record.
struct RecordFile {
    RecordKind kind;
    QString column; // "Picture" or "AttachFilePath"
    QString prefix; // "Rec", "RecFil", ...
    QString label;  // "AttachFileName": the name the user gave it, which goes with the file

    static RecordFile picture(RecordKind kind);
    // Nothing for the kinds that carry no attachment (inventory, wine, purveyor).
    static std::optional<RecordFile> attachment(RecordKind kind);

    // "Rec7_tart.jpg" for recipe 7 and /anywhere/tart.jpg.
    QString storedName(qint64 key, const QString& chosenPath) const;
    // The path of the file a record names, in the data directory and nowhere else; throws StoreError
    // ("The picture's file name points outside the data directory") for a name that reaches out.
    QString pathIn(const QString& dataPath, const QString& storedName) const;
};

// Operations on those files. Each changes the record only once the file is safely in place, and
// removes a file only once no record names it: whatever stops them midway (a full disk, a killed
// program), the record names a whole file, its old one or its new one. Throw StoreError.
namespace RecordFiles {

// What the record names: the file's stored name (null when it has none) and its label.
struct StoredFile {
    QString name;
    QString label;
};
StoredFile stored(Database& db, const RecordFile& file, qint64 key);
QString storedName(Database& db, const RecordFile& file, qint64 key);
// The label the user gave the record's file.
void setLabel(Database& db, const RecordFile& file, qint64 key, const QString& label);
// Copies `chosenPath` into `dataPath` under the record's own name, names it in the record, then
// removes the file the record named before (unless that is the same file). Returns the new name.
QString replace(Database& db, const RecordFile& file, qint64 key, const QString& dataPath,
                const QString& chosenPath);
// Names no file in the record, then removes the file from the data directory when it is there.
void remove(Database& db, const RecordFile& file, qint64 key, const QString& dataPath);
// Copies a stored file out to `targetPath`, whole or not at all.
void exportTo(const RecordFile& file, const QString& dataPath, const QString& storedName,
              const QString& targetPath);

// The text after the last dot of a file name; empty without one.
QString extension(const QString& fileName);

} // namespace RecordFiles

// How large a thumbnail shows a picture in a box of `box` (twips): a picture taller than the box's
// shape (height ÷ width above `threshold`) takes the box's height, a wider one its width, keeping
// the picture's shape; one of exactly the threshold's shape, or of no size, fills the box.
QSizeF thumbnailSize(const QSizeF& picture, const QSizeF& box, double threshold);

} // namespace pantrio
