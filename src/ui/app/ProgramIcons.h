#pragma once

#include <QIcon>
#include <QString>

namespace pantrio {

// The icon of a command by its freedesktop name: the program's own drawing where it ships one (the
// desktop theme draws some working commands in the grey of a disabled one), else the theme's.
QIcon programIcon(const QString& name);
// The same, with `fallback` where neither has one.
QIcon programIcon(const QString& name, const QIcon& fallback);

} // namespace pantrio
