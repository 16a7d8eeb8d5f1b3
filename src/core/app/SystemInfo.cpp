/*
 * Gathers label and value pairs about the program, the platform and the paths in the shared state,
 * in the order they are listed. File sizes are read from disk at each call, so the answer is a
 * snapshot.
 */
#include "app/SystemInfo.h"

#include "Version.h"
#include "app/ProgramState.h"
#include "store/Database.h"

#include <QFileInfo>
#include <QSysInfo>

namespace pantrio {

namespace {

QString fileDescription(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return path + QStringLiteral("  (missing)");
    // Sizes round up to whole KB: 1 byte gives (1 + 1023) / 1024 = 1, 1024 bytes still give 1, and
    // 1025 give 2. Only an empty file shows 0.
    return QStringLiteral("%1  (%2 KB)").arg(path).arg((info.size() + 1023) / 1024);
}

} // namespace

QList<QPair<QString, QString>> systemInfo(const ProgramState& state) {
    return {
        {"Program", QStringLiteral("%1 %2.%3.%4")
                        .arg(QString::fromLatin1(version::productTitle))
                        .arg(version::major)
                        .arg(version::minor)
                        .arg(version::revision)},
        {"Operating system", QSysInfo::prettyProductName()},
        {"Kernel", QSysInfo::kernelType() + ' ' + QSysInfo::kernelVersion()},
        {"Architecture", QSysInfo::currentCpuArchitecture()},
        {"Qt", QString::fromLatin1(qVersion())},
        {"SQLite", Database::engineVersion()},
        {"Program directory", state.programDir},
        {"Help", state.helpDir},
        {"Options database", fileDescription(state.optionsPath)},
        {"Data directory", state.dataPath},
        {"Kitchen database", fileDescription(state.kitchenPath)},
    };
}

} // namespace pantrio
