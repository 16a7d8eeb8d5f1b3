/*
 * Hands the program, its argument list and the working directory straight to Qt and returns Qt's
 * success flag.
 */
#include "framework/ProcessLauncher.h"

#include <QProcess>

namespace pantrio {

bool QtProcessLauncher::startDetached(const QString& program, const QStringList& arguments,
                                      const QString& workingDir) {
    return QProcess::startDetached(program, arguments, workingDir);
}

} // namespace pantrio
