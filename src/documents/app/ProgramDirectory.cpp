/*
 * Creates the two databases and the sample files in a scratch folder inside the target, then
 * renames them into place. Existing files are looked for twice: the two databases before any work,
 * and each file made once the names are known. StoreError leaves at the first problem, and the
 * scratch folder object spans the whole build and move.
 */
#include "app/ProgramDirectory.h"

#include "app/DataPaths.h"
#include "app/SampleKitchen.h"
#include "store/Database.h"
#include "store/OptionsRecord.h"
#include "store/Schema.h"
#include "store/ScratchFolder.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFileInfo>

namespace pantrio {

namespace {

void buildInto(const QString& scratch, const QString& finalDataPath) {
    const QString scratchData = scratch + DataPaths::defaultDataFolder + '/';
    if (!QDir().mkpath(scratchData))
        throw StoreError(QStringLiteral("The folder %1 cannot be created.").arg(scratchData));
    {
        // The block closes the options database before the kitchen is built. The kitchen in turn
        // closes when this function returns, so neither file is open when it is moved.
        Database options = Database::create(scratch + DataPaths::optionsFileName);
        Schema::createOptions(options);
        OptionsRecord::writeDefaults(options);
    }
    Database kitchen = Database::create(scratchData + DataPaths::kitchenFileName);
    Schema::createKitchen(kitchen);
    // The records get the path the files will have after the move, while the files themselves are
    // written to the scratch folder.
    fillSampleKitchen(kitchen, finalDataPath, scratchData);
}

// Every file made in the scratch folder, relative to it.
QStringList madeFiles(const QString& scratch) {
    // Looks in the scratch root and its data folder, not deeper, so a file made elsewhere would
    // not be moved.
    QStringList files;
    for (const QString& name : QDir(scratch).entryList(QDir::Files))
        files << name;
    const QString data = DataPaths::defaultDataFolder + '/';
    for (const QString& name : QDir(scratch + data).entryList(QDir::Files))
        files << data + name;
    return files;
}

} // namespace

void createProgramDirectory(const QString& dir) {
    const QString root = DataPaths::withSeparator(QFileInfo(dir).absoluteFilePath());
    const QString data = root + DataPaths::defaultDataFolder + '/';
    for (const QString& existing : {root + DataPaths::optionsFileName, data + DataPaths::kitchenFileName})
        if (QFileInfo::exists(existing))
            throw StoreError(QStringLiteral("%1 already exists; nothing was changed.").arg(existing));
    if (!QDir().mkpath(data))
        throw StoreError(QStringLiteral("The folder %1 cannot be created.").arg(data));

    // Built aside and moved in only when complete, so a failure leaves the directory as it was.
    const ScratchFolder scratchDir(root, QStringLiteral(".pantrio-init-"));
    const QString scratch = scratchDir.path();
    buildInto(scratch, data);

    const QStringList files = madeFiles(scratch);
    // All targets are checked before the first move, so a clash on the last file is found while
    // nothing has been moved. This covers the texts whose names come from record keys.
    for (const QString& file : files)
        if (QFileInfo::exists(root + file))
            throw StoreError(QStringLiteral("%1 already exists; nothing was changed.").arg(root + file));
    for (const QString& file : files)
        if (!QFile::rename(scratch + file, root + file))
            throw StoreError(QStringLiteral("Cannot move %1 into %2.").arg(file, root));
}

} // namespace pantrio
