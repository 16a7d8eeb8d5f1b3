#pragma once

#include "app/ProgramState.h"

namespace pantrio {

class CommonDialogs;
class ProcessLauncher;
class Prompter;
class WindowManager;

// What every window is handed: the program-wide state and the services that talk to the user or the
// desktop. Tests hand scripted services instead of the Qt ones.
struct AppContext {
    ProgramState& state;
    Prompter& prompter;
    CommonDialogs& dialogs;
    ProcessLauncher& launcher;
    WindowManager& windows;
};

} // namespace pantrio
