#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace pantrio {

struct ProgramState;

// What the System Info dialog reports: the program, the platform, the libraries and the paths in use.
QList<QPair<QString, QString>> systemInfo(const ProgramState& state);

} // namespace pantrio
