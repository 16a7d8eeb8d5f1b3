#include "store/KitchenBackup.h"

#include "store/AtomicFile.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/KitchenInUse.h"
#include "store/ServerConnection.h"
#include "store/StagedRestore.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <unistd.h>

namespace pantrio::KitchenBackup {

namespace {

// How long a copy waits for a writer to let go of the file before it gives up: as long as a writer
// waits for its turn.
constexpr int patienceMs = writersPatienceSeconds * 1000;

void refuseTaken(const QString& target) {
    if (QFileInfo::exists(target))
        throw StoreError(QStringLiteral("%1 already exists: a backup never replaces a file.").arg(target));
}

void makeFolderFor(const QString& target) {
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        throw StoreError(QStringLiteral("The folder %1 cannot be made for the backup.").arg(folder));
}

// The copy of the kitchen into `part`, checked. The source is read in one step, under one read lock, so
// that no write lands in the middle of it.
void copyKitchen(sqlite3* source, const QString& part, Check check) {
    sqlite3* copy = nullptr;
    const auto failed = [&](const QString& what) {
        const int code = copy ? sqlite3_extended_errcode(copy) : SQLITE_ERROR;
        const QString why = copy ? QString::fromUtf8(sqlite3_errmsg(copy)) : QString();
        sqlite3_close_v2(copy);
        QFile::remove(part);
        if ((code & 0xff) == SQLITE_FULL)
            return StoreError(
                QStringLiteral("The disk is full: the backup %1 could not be written.").arg(part),
                StoreError::Cause::DiskFull);
        return StoreError(QStringLiteral("%1 (%2)").arg(what, why));
    };
    if (sqlite3_open_v2(part.toUtf8().constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        throw failed(QStringLiteral("The backup %1 cannot be made").arg(part));
    // The engine waits for a writer's lock itself, taking it the moment it is free, where sleeping
    // between tries would starve behind a busy terminal.
    sqlite3_busy_timeout(copy, patienceMs);
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    if (!backup)
        throw failed(QStringLiteral("The kitchen cannot be copied"));
    int rc = SQLITE_OK;
    for (int waited = 0;; waited += 50) {
        rc = sqlite3_backup_step(backup, -1);
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || waited >= patienceMs)
            break;
        QThread::msleep(50);
    }
    sqlite3_backup_finish(backup);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        throw failed(
            QStringLiteral("The kitchen stayed busy with another program's change for %1 seconds, so no "
                           "backup was made")
                .arg(patienceMs / 1000));
    if (rc != SQLITE_DONE)
        throw failed(QStringLiteral("The kitchen could not be copied"));
    sqlite3_stmt* checked = nullptr;
    QString verdict;
    if (sqlite3_prepare_v2(copy, check == Check::Full ? "PRAGMA integrity_check" : "PRAGMA quick_check", -1,
                           &checked, nullptr) == SQLITE_OK &&
        sqlite3_step(checked) == SQLITE_ROW)
        verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(checked, 0)));
    sqlite3_finalize(checked);
    if (verdict != QLatin1String("ok"))
        throw failed(QStringLiteral("The copy failed its integrity check: %1").arg(verdict));
    if (sqlite3_close(copy) != SQLITE_OK)
        throw failed(QStringLiteral("The backup %1 could not be closed").arg(part));
}

// The data directory's files but the kitchen's own and the backups: what the records name.
QFileInfoList dataFiles(const QString& dataPath, const QString& kitchenPath) {
    QFileInfoList files;
    const QString kitchen = QFileInfo(kitchenPath).fileName();
    for (const QFileInfo& file :
         QDir(dataPath).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden))
        if (!file.fileName().startsWith(kitchen) && !file.fileName().endsWith(QLatin1String(".part")))
            files << file;
    return files;
}

// A copy is written under a name of its run's own until it is whole ("….mdb.part-1234"), so that a
// later backup tells the parts of runs that died (killed, or stopped by a full disk) from those of a
// backup being made right now, and removes them: a dead run's part would hold a kitchen's size for good.
QString partOf(const QString& path) {
    return path + QStringLiteral(".part-") + QString::number(getpid());
}

void removeDeadParts(const QString& folder) {
    // The engine's journal of a copy being written goes with it.
    static const QRegularExpression part(QStringLiteral("\\.part(?:-(\\d+))?(?:-journal)?$"));
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QRegularExpressionMatch m = part.match(entry.fileName());
        if (!m.hasMatch())
            continue;
        // A part without a run is an earlier version's, whose run has ended with the update.
        if (m.hasCaptured(1)) {
            const pid_t run = pid_t(m.captured(1).toLongLong());
            if (run == getpid() || kill(run, 0) == 0 || errno == EPERM)
                continue;
        }
        if (entry.isDir())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

QString filesFolderOf(const QString& target) {
    const QFileInfo copy(target);
    return copy.absoluteDir().filePath(copy.completeBaseName() + QStringLiteral(".files"));
}

// Backups/PREFIX-YYYY-MM-DD-HHMM[-n]SUFFIX.EXT in the data directory: the first that neither a copy nor its
// files folder takes.
QString freeName(const QString& dataPath, const QString& prefix, const QDateTime& now,
                 const QString& suffix = {}, const QString& extension = QStringLiteral(".mdb")) {
    const QString stem = QDir(dataPath).filePath(QStringLiteral("Backups/") + prefix +
                                                 now.toString(QStringLiteral("yyyy-MM-dd-HHmm")));
    QString name = stem + suffix + extension;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo::exists(filesFolderOf(name)); ++n)
        name = stem + QStringLiteral("-%1").arg(n) + suffix + extension;
    return name;
}

void putInPlace(const QString& part, const QString& target) {
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        throw StoreError(QStringLiteral("The backup could not be given its name %1.").arg(target));
    }
}

// What keeps `path` from being restored as a kitchen: not there, no database, broken, or not a kitchen.
QString problemAsKitchen(const QString& path) {
    if (!QFileInfo(path).isFile())
        return QStringLiteral("%1 is no file.").arg(path);
    sqlite3* db = nullptr;
    const auto said = [&](const QString& problem) {
        sqlite3_close_v2(db);
        return problem;
    };
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return said(QStringLiteral("%1 cannot be opened as a database.").arg(path));
    const auto answer = [&](const char* sql) -> std::optional<QString> {
        sqlite3_stmt* statement = nullptr;
        std::optional<QString> value;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return value;
    };
    const std::optional<QString> integrity = answer("PRAGMA integrity_check");
    if (!integrity)
        return said(QStringLiteral("%1 is not a database.").arg(path));
    if (*integrity != QLatin1String("ok"))
        return said(QStringLiteral("%1 fails its integrity check: %2").arg(path, *integrity));
    if (answer("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('Recipe', 'Inventory', "
               "'FoodCost', 'Menu')") != QLatin1String("4"))
        return said(QStringLiteral("%1 is a database, but no kitchen: it lacks its recipes, items or menus.")
                        .arg(path));
    return said({});
}

} // namespace

Made restore(const QString& kitchenPath, const QString& dataPath, const QString& from, const QDateTime& now) {
    if (const QString problem = problemAsKitchen(from); !problem.isEmpty())
        throw StoreError(problem + QStringLiteral(" Nothing was changed."));
    if (QFileInfo(from).canonicalFilePath() == QFileInfo(kitchenPath).canonicalFilePath())
        throw StoreError(QStringLiteral("%1 is the kitchen itself. Nothing was changed.").arg(from));
    {
        // Asked before the copy of the kitchen as it is, which must not be taken under a program's change.
        const KitchenInUse alone(kitchenPath, KitchenInUse::Hold::Alone);
    }
    // The kitchen and its files change together or not at all, and a failure says which it was.
    const auto told = [](const StoreError& error, const QString& what) {
        const QString text = error.text();
        return StoreError(text + (text.endsWith(u'.') ? QStringLiteral(" ") : QStringLiteral(". ")) + what,
                          error.cause());
    };
    const QString before = freeName(dataPath, QStringLiteral("Pantrio-before-restore-"), now);
    const Made kept = [&] {
        try {
            return ofFile(kitchenPath, dataPath, before);
        } catch (const StoreError& error) {
            throw told(error, QStringLiteral(
                                  "The kitchen as it was could not be kept first, so nothing was changed."));
        }
    }();
    // From here on no program opens the kitchen until it is replaced.
    const KitchenInUse alone(kitchenPath, KitchenInUse::Hold::Alone);
    std::optional<StagedRestore> staged;
    try {
        staged.emplace(kitchenPath, dataPath);
        const QString files = filesFolderOf(from);
        if (QFileInfo(files).isDir())
            for (const QFileInfo& file : QDir(files).entryInfoList(QDir::Files | QDir::Hidden))
                staged->addFile(file.absoluteFilePath());
        staged->setKitchen(from);
    } catch (const StoreError& error) {
        throw told(error, QStringLiteral("The kitchen and its files were not changed; the kitchen as it was "
                                         "is also kept as %1.")
                              .arg(kept.path));
    }
    try {
        staged->carryOut();
    } catch (const StoreError& error) {
        throw told(error, QStringLiteral("The restore was under way: it is finished when the kitchen is next "
                                         "opened."));
    }
    return kept;
}

namespace {

const QString automaticStem = QStringLiteral("Pantrio-auto-");

// The moment a backup's name gives: Pantrio-[auto-]YYYY-MM-DD-HHMM[-n][-reason].mdb.
std::optional<QDateTime> madeAt(const QString& name) {
    static const QRegularExpression stamp(QStringLiteral(
        "^Pantrio-(?:auto-|before-restore-)?(\\d{4}-\\d{2}-\\d{2}-\\d{4})(?:-[0-9a-z-]+)?\\.mdb$"));
    const QRegularExpressionMatch m = stamp.match(name);
    if (!m.hasMatch())
        return std::nullopt;
    const QDateTime at = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd-HHmm"));
    return at.isValid() ? std::optional(at) : std::nullopt;
}

// Whether a copy of the program's own was taken before a change ("...-before-compacting.mdb"), not as
// the day's first-start copy.
bool takenBeforeAChange(const QString& name) {
    static const QRegularExpression before(QStringLiteral("^Pantrio-auto-[0-9-]+-before-[0-9a-z-]+\\.mdb$"));
    return before.match(name).hasMatch();
}

void removeBackup(const QString& path) {
    QFile::remove(path);
    QDir(filesFolderOf(path)).removeRecursively();
}

} // namespace

QStringList beyondKeeping(const QStringList& names, const Keeping& keeping) {
    QList<QPair<QDateTime, QString>> copies, beforeChanges;
    for (const QString& name : names)
        if (name.startsWith(automaticStem))
            if (const std::optional<QDateTime> at = madeAt(name))
                (takenBeforeAChange(name) ? beforeChanges : copies).append({*at, name});
    std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // A copy taken before a change holds what the day's first-start copy does not (the day's work up
    // to the change), and a second change must not take the first one's copy: each stays until a
    // later day's first start has made its copy.
    const std::optional<QDate> newestDaily =
        copies.isEmpty() ? std::nullopt : std::optional(copies.first().first.date());
    QStringList beyond;
    for (const auto& [at, name] : beforeChanges)
        if (newestDaily && at.date() < *newestDaily)
            beyond << name;
    QSet<QDate> days;
    QSet<QPair<int, int>> weeks;
    for (const auto& [at, name] : copies) {
        const QDate day = at.date();
        int year = 0;
        const QPair<int, int> week{day.weekNumber(&year), year};
        if (days.contains(day) || weeks.contains(week)) {
            beyond << name;
        } else if (days.size() < keeping.days) {
            days.insert(day);
        } else if (weeks.size() < keeping.weeks &&
                   !std::any_of(days.begin(), days.end(), [&](const QDate& kept) {
                       int keptYear = 0;
                       return QPair<int, int>{kept.weekNumber(&keptYear), keptYear} == week;
                   })) {
            weeks.insert(week);
        } else {
            beyond << name;
        }
    }
    return beyond;
}

Made automatic(const QString& kitchenPath, const QString& dataPath, const QString& reason,
               const Keeping& keeping, const QDateTime& now) {
    const Made made = ofFile(
        kitchenPath, dataPath,
        freeName(dataPath, automaticStem, now, reason.isEmpty() ? QString() : u'-' + reason), Check::Quick);
    const QDir folder(QDir(dataPath).filePath(QStringLiteral("Backups")));
    for (const QString& name :
         beyondKeeping(folder.entryList({QStringLiteral("*.mdb")}, QDir::Files), keeping))
        removeBackup(folder.filePath(name));
    return made;
}

bool hasAutomaticOn(const QString& dataPath, const QDate& day) {
    const QDir folder(QDir(dataPath).filePath(QStringLiteral("Backups")));
    const QStringList names = folder.entryList(
        {automaticStem + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("-*.mdb")}, QDir::Files);
    return std::any_of(names.begin(), names.end(),
                       [](const QString& name) { return !takenBeforeAChange(name); });
}

QList<Listed> listed(const QString& dataPath) {
    const QDir folder(QDir(dataPath).filePath(QStringLiteral("Backups")));
    QList<Listed> found;
    for (const QFileInfo& file :
         folder.entryInfoList({QStringLiteral("*.mdb"), QStringLiteral("*.dump")}, QDir::Files))
        found.append({file.absoluteFilePath(), madeAt(file.fileName()).value_or(file.lastModified()),
                      file.size(), file.fileName().startsWith(automaticStem)});
    std::sort(found.begin(), found.end(), [](const Listed& a, const Listed& b) { return a.made > b.made; });
    return found;
}

QString defaultTarget(const QString& dataPath, const QDateTime& now) {
    return freeName(dataPath, QStringLiteral("Pantrio-"), now);
}

Made byHand(const QString& kitchenPath, const QString& dataPath, const QString& target) {
    const QDateTime now = QDateTime::currentDateTime();
    if (ServerConnection::namesServer(kitchenPath))
        return ofServer(kitchenPath, target.isEmpty() ? freeName(dataPath, QStringLiteral("Pantrio-"), now,
                                                                 {}, QStringLiteral(".dump"))
                                                      : target);
    return ofFile(kitchenPath, dataPath, target.isEmpty() ? defaultTarget(dataPath, now) : target);
}

Made ofFile(const QString& kitchenPath, const QString& dataPath, const QString& target, Check check) {
    const QString folder = filesFolderOf(target);
    refuseTaken(target);
    refuseTaken(folder);
    makeFolderFor(target);
    removeDeadParts(QFileInfo(target).absolutePath());
    // The files first, under a name of their own until whole: the copy of the kitchen, named last, is
    // what says the backup is complete.
    const QFileInfoList files = dataFiles(dataPath, kitchenPath);
    const QString folderPart = partOf(folder);
    const QString part = partOf(target);
    QDir(folderPart).removeRecursively();
    QFile::remove(part);
    try {
        if (!files.isEmpty()) {
            if (!QDir().mkpath(folderPart))
                throw StoreError(
                    QStringLiteral("The folder %1 cannot be made for the backup.").arg(folderPart));
            for (const QFileInfo& file : files)
                copyFileAtomically(file.absoluteFilePath(), QDir(folderPart).filePath(file.fileName()));
        }
        Database kitchen = Database::open(kitchenPath);
        copyKitchen(kitchen.sqliteHandle(), part, check);
    } catch (const StoreError&) {
        // A copy that failed (a full disk) leaves nothing of itself to fill the disk for good.
        QDir(folderPart).removeRecursively();
        QFile::remove(part);
        throw;
    }
    if (!files.isEmpty() && !QDir().rename(folderPart, folder)) {
        QFile::remove(part);
        throw StoreError(
            QStringLiteral("The backup's files could not be given their folder %1.").arg(folder));
    }
    putInPlace(part, target);
    return {target, QFileInfo(target).size(), files.isEmpty() ? QString() : folder, int(files.size())};
}

Made ofServer(const QString& connection, const QString& target) {
    const QString dump = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (dump.isEmpty())
        throw StoreError(
            QStringLiteral("pg_dump is not on the PATH, and a kitchen server is backed up with it: "
                           "install Debian's postgresql-client."));
    refuseTaken(target);
    makeFolderFor(target);
    removeDeadParts(QFileInfo(target).absolutePath());
    const QString part = partOf(target);
    QFile::remove(part);
    QProcess process;
    process.start(dump, {QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                         QStringLiteral("--file=") + part, QStringLiteral("--dbname=") + connection});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        QFile::remove(part);
        const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        throw StoreError(
            QStringLiteral("pg_dump could not back up the kitchen on %1: %2")
                .arg(ServerConnection::described(connection), said.isEmpty() ? process.errorString() : said));
    }
    putInPlace(part, target);
    return {target, QFileInfo(target).size(), {}, 0};
}

} // namespace pantrio::KitchenBackup
