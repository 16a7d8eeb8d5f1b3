#pragma once

#include <QDateTime>
#include <QString>

namespace pantrio {

// Copies of a kitchen that can be relied on. Taken while the program or another terminal uses the
// kitchen, a copy is consistent: the file's own online backup, in one read of the whole file, so that
// it holds the kitchen as one moment left it. It is written beside its name and given the name only
// once it is whole and its integrity checked: a stopped backup leaves no file under the name. Throws
// StoreError.
namespace KitchenBackup {

struct Made {
    QString path;        // the copy of the kitchen
    qint64 bytes = 0;    // its size
    QString filesFolder; // the data directory's files beside it; empty when it has none (a server's)
    int files = 0;
};

// Backups/Pantrio-YYYY-MM-DD-HHMM.mdb in the data directory, with -2, -3, … when that is taken.
QString defaultTarget(const QString& dataPath, const QDateTime& now = QDateTime::currentDateTime());

// The kitchen file at `kitchenPath` into `target` (which must not exist), and the data directory's
// other files (menu cards, articles, pictures, attached files) into a folder beside it named as the
// copy with ".files" for ".mdb". A folder keeps them as they are, each readable and restorable by
// itself without a tool to unpack them.
// The copy is checked in full (the engine's integrity_check, indexes against their tables), or, for the
// program's own copies, which a user would otherwise wait for at each day's first start, by its quick
// check of every page and record (a sixth of the time on a large kitchen): a torn copy fails either.
enum class Check { Full, Quick };
Made ofFile(const QString& kitchenPath, const QString& dataPath, const QString& target,
            Check check = Check::Full);

// A kitchen on a server, as pg_dump's custom format, which pg_restore takes back. Needs pg_dump on the
// PATH (Debian's postgresql-client), and says so when it is not.
Made ofServer(const QString& connection, const QString& target);

// A backup asked for by hand of the kitchen `kitchenPath` names, file or server: into `target`, or by
// default into the Backups folder under its time (a server's as Pantrio-….dump).
Made byHand(const QString& kitchenPath, const QString& dataPath, const QString& target = {});

// How many of the program's own daily copies stay: the newest of each of the last `days` days that
// have one, and the newest of each of the `weeks` weeks before those. A copy taken before a change
// counts for none of them: it stays until a later day's first start has made its copy.
struct Keeping {
    int days = 7;
    int weeks = 4;
};

// The program's own copies (Backups/Pantrio-auto-….mdb): once a day, and before a change that is
// hard to take back (compacting, applying a price list), which `reason` names ("before-compacting").
// Then the copies beyond `keeping` go, with their files; a copy made by hand is never removed.
Made automatic(const QString& kitchenPath, const QString& dataPath, const QString& reason,
               const Keeping& keeping, const QDateTime& now = QDateTime::currentDateTime());
// Whether the program has made its daily copy on `day` (a copy before a change is none).
bool hasAutomaticOn(const QString& dataPath, const QDate& day);
// Of the program's own copies named (file names), those `keeping` lets go.
QStringList beyondKeeping(const QStringList& names, const Keeping& keeping);

struct Listed {
    QString path;
    QDateTime made;
    qint64 bytes = 0;
    bool automatic = false;
};
// The backups in the data directory's Backups folder, the newest first.
QList<Listed> listed(const QString& dataPath);

// Puts the backup `from` (a copy ofFile made, with its .files folder when it has one) in place of the
// kitchen file, once it is found to be a kitchen that passes its integrity check and no program has
// the kitchen open. The kitchen as it was is kept first as Backups/Pantrio-before-restore-….mdb, so a
// restore is undone by restoring that. The backup replaces the kitchen in one step; its files are
// copied back into the data directory, each whole, and the data directory's other files are left as
// they are. Returns the copy of the kitchen as it was.
KitchenBackup::Made restore(const QString& kitchenPath, const QString& dataPath, const QString& from,
                            const QDateTime& now = QDateTime::currentDateTime());

} // namespace KitchenBackup
} // namespace pantrio
