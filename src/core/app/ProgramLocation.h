#pragma once

#include <QString>

namespace pantrio {

// Where a started program finds its files. A program directory keeps the program, its help and
// Options.mdb together; a program installed for the desktop keeps its help in the shared data folder
// and cannot write beside itself, so each user gets a program directory of their own.
namespace ProgramLocation {

// The help beside the program (a program directory, the build tree), or else in the shared data
// folder of an installed program (bin/../share/pantrio/help). Always ends with "/".
QString helpDir(const QString& executableDir);

// The user's own program directory, under the XDG data folder. Ends with "/".
QString userProgramDir();

// Lays out dir with `cli init dir` when it holds no Options.mdb yet: the program never creates
// Options.mdb itself, the command line tool does, as for any new program directory. Returns what went
// wrong, in the user's words, or an empty string.
QString layOutUserProgramDir(const QString& cli, const QString& dir);

} // namespace ProgramLocation
} // namespace pantrio
