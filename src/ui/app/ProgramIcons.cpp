/*
 * Looks for an icon among the program's embedded drawings, then in the desktop theme, and last
 * takes the caller's fallback.
 */
#include "app/ProgramIcons.h"

#include <QFile>

namespace pantrio {

QIcon programIcon(const QString& name) {
    const QString own = QStringLiteral(":/images/%1.svg").arg(name);
    return QFile::exists(own) ? QIcon(own) : QIcon::fromTheme(name);
}

QIcon programIcon(const QString& name, const QIcon& fallback) {
    const QIcon icon = programIcon(name);
    return icon.isNull() ? fallback : icon;
}

} // namespace pantrio
