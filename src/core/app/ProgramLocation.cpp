/*
 * Works out where a program's help and the user's own program directory are, and has the command
 * line tool fill that directory on first use. An existing options file ends the work at once, so
 * it can be asked for at every start.
 */
#include "app/ProgramLocation.h"

#include "app/DataPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace pantrio::ProgramLocation {

QString helpDir(const QString& executableDir) {
    const QString beside = DataPaths::withSeparator(executableDir) + QStringLiteral("help/");
    const QString installed =
        DataPaths::withSeparator(QDir::cleanPath(executableDir + QStringLiteral("/../share/pantrio/help")));
    // The installed folder is taken only when it exists and the one beside does not; with neither,
    // the answer is the path beside.
    return QFileInfo(beside).isDir() || !QFileInfo(installed).isDir() ? beside : installed;
}

QString userProgramDir() {
    return DataPaths::withSeparator(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                    QStringLiteral("/pantrio"));
}

QString layOutUserProgramDir(const QString& cli, const QString& dir) {
    if (QFileInfo::exists(DataPaths::withSeparator(dir) + DataPaths::optionsFileName))
        return {};
    QProcess init;
    init.start(cli, {QStringLiteral("init"), dir});
    if (!init.waitForStarted())
        return QStringLiteral("Your program directory %1 cannot be laid out: %2 cannot be started (%3).")
            .arg(QDir::toNativeSeparators(dir), QDir::toNativeSeparators(cli), init.errorString());
    // End of input, so a tool that reads its input cannot wait for an answer.
    init.closeWriteChannel();
    // -1 waits without a time limit; the caller blocks until the tool ends.
    init.waitForFinished(-1);
    if (init.exitStatus() == QProcess::NormalExit && init.exitCode() == 0)
        return {};
    const QString said = QString::fromLocal8Bit(init.readAllStandardError()).trimmed();
    return QStringLiteral("Your program directory %1 cannot be laid out:\n%2")
        .arg(QDir::toNativeSeparators(dir),
             said.isEmpty() ? QStringLiteral("%1 ended without finishing it.").arg(cli) : said);
}

} // namespace pantrio::ProgramLocation
