#include "store/StagedRestore.h"

#include "store/AtomicFile.h"
#include "store/KitchenInUse.h"
#include "store/OutputFile.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pantrio {

namespace {

const QString filesFolder = QStringLiteral("files");
const QString kitchenCopy = QStringLiteral("kitchen.mdb");
// Written last, holding the data directory the files go to: the copies are whole.
const QString readyMark = QStringLiteral("READY");

// `from` in place of `to` in one step; a data directory on another disk than the kitchen takes a
// whole copy instead.
void replace(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return;
    if (errno != EXDEV)
        throw StoreError(QStringLiteral("Cannot put %1 in place of %2: %3")
                             .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to),
                                  QString::fromLocal8Bit(std::strerror(errno))));
    copyFileAtomically(from, to);
    QFile::remove(from);
}

// Carries out a change marked whole, from wherever a stop left it: what was moved is no longer in
// the folder, so each step is taken once. The kitchen goes last: until it is in place, the kitchen
// as it was is the kitchen.
void carryOutMarked(const QString& folder, const QString& kitchenPath) {
    const QString dataPath = QString::fromUtf8(readWholeFile(QDir(folder).filePath(readyMark)));
    const QDir files(QDir(folder).filePath(filesFolder));
    for (const QFileInfo& file : files.entryInfoList(QDir::Files | QDir::Hidden))
        replace(file.absoluteFilePath(), QDir(dataPath).filePath(file.fileName()));
    syncFolder(dataPath);
    const QString kitchen = QDir(folder).filePath(kitchenCopy);
    if (QFileInfo::exists(kitchen)) {
        // A journal left beside the kitchen belongs to the file it replaces, and would be played
        // into the new one.
        QFile::remove(kitchenPath + QStringLiteral("-journal"));
        replace(kitchen, kitchenPath);
        syncFolder(QFileInfo(kitchenPath).absolutePath());
    }
    QDir(folder).removeRecursively();
}

void settleHeld(const QString& folder, const QString& kitchenPath) {
    if (!QFileInfo::exists(folder))
        return;
    if (QFileInfo::exists(QDir(folder).filePath(readyMark)))
        carryOutMarked(folder, kitchenPath);
    else
        QDir(folder).removeRecursively();
}

} // namespace

StagedRestore::StagedRestore(const QString& kitchenPath, const QString& dataPath)
    : kitchenPath_(kitchenPath)
    , dataPath_(dataPath)
    , folder_(folderOf(kitchenPath)) {
    settleHeld(folder_, kitchenPath_);
    if (!QDir().mkpath(QDir(folder_).filePath(filesFolder)))
        throw StoreError(QStringLiteral("The folder %1 cannot be made for the restore.")
                             .arg(QDir::toNativeSeparators(folder_)));
}

StagedRestore::~StagedRestore() {
    // A change marked whole is finished by the next connection; anything less never happened.
    if (!carriedOut_ && !QFileInfo::exists(QDir(folder_).filePath(readyMark)))
        QDir(folder_).removeRecursively();
}

void StagedRestore::addFile(const QString& source) {
    copyFileAtomically(source,
                       QDir(QDir(folder_).filePath(filesFolder)).filePath(QFileInfo(source).fileName()));
}

void StagedRestore::setKitchen(const QString& source) {
    copyFileAtomically(source, QDir(folder_).filePath(kitchenCopy));
}

void StagedRestore::carryOut() {
    writeFileAtomically(QDir(folder_).filePath(readyMark), dataPath_.toUtf8());
    carryOutMarked(folder_, kitchenPath_);
    carriedOut_ = true;
}

void StagedRestore::settle(const QString& kitchenPath) {
    const QString folder = folderOf(kitchenPath);
    if (!QFileInfo::exists(folder))
        return;
    try {
        const KitchenInUse alone(kitchenPath, KitchenInUse::Hold::Alone);
        settleHeld(folder, kitchenPath);
    } catch (const StoreError& error) {
        if (error.cause() != StoreError::Cause::Busy)
            throw;
    }
}

} // namespace pantrio
