#pragma once

namespace pantrio {

struct AppContext;

// Makes the windows this build has known to the window manager.
void registerProgramWindows(AppContext& context);

// Start-up from the Options record to the switchboard: finds the data directory and the kitchen
// database, shows the splash while the switchboard is built, then the switchboard. On failure it
// says that Options.mdb cannot be found or opened and returns false; the program then ends.
bool startProgram(AppContext& context);

} // namespace pantrio
