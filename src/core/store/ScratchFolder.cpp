/*
 * Sweeps the parent folder for leftovers of dead processes while building the name template for a
 * QTemporaryDir, then turns a failed creation into a StoreError.
 */
#include "store/ScratchFolder.h"

#include "store/StoreError.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <csignal>

namespace pantrio {

namespace {

QString withSeparator(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

void removeAbandoned(const QString& parent, const QString& prefix) {
    for (const QString& name : QDir(parent).entryList({prefix + u'*'}, QDir::Dirs | QDir::Hidden)) {
        bool numbered = false;
        // With prefix "tmp-", the name "tmp-4711-aB3xYz" gives 4711; a name without a number there
        // is left alone.
        const pid_t pid = name.mid(prefix.size()).section(u'-', 0, 0).toInt(&numbered);
        // Signal 0 only tests for the process: ESRCH means it is gone, while EPERM means it runs
        // under another user, so its folder stays.
        if (numbered && pid > 0 && kill(pid, 0) != 0 && errno == ESRCH)
            QDir(withSeparator(parent) + name).removeRecursively();
    }
}

// Called from the initializer of dir_, so the sweep finishes before the new folder exists.
QString made(const QString& parent, const QString& prefix) {
    removeAbandoned(parent, prefix);
    return withSeparator(parent) + prefix + QString::number(QCoreApplication::applicationPid()) +
           QStringLiteral("-XXXXXX");
}

} // namespace

ScratchFolder::ScratchFolder(const QString& parent, const QString& prefix)
    : dir_(made(parent, prefix)) {
    if (!dir_.isValid())
        throw StoreError(QStringLiteral("Cannot make a scratch folder in %1: %2")
                             .arg(QDir::toNativeSeparators(parent), dir_.errorString()));
}

QString ScratchFolder::path() const {
    return withSeparator(dir_.path());
}

QString ScratchFolder::filePath(const QString& name) const {
    return dir_.filePath(name);
}

} // namespace pantrio
