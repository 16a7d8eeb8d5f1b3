#pragma once

#include <functional>
#include <utility>

namespace pantrio {

class Prompter;

// Every command a window offers runs through here. A failure of the core that the command did not
// handle itself (a kitchen that cannot be read or written, a file that cannot be made) is told as
// the command's failure message and leaves the window as it was: an exception must never unwind
// through the toolkit, which cannot take one and would end the program with the user's work.
namespace CommandGuard {

void run(Prompter& prompter, const std::function<void()>& command);

// The command to connect to a menu item, a button or a signal: it runs through run().
template <class Command> std::function<void()> guarded(Prompter& prompter, Command command) {
    return [&prompter, command = std::move(command)] { run(prompter, command); };
}

} // namespace CommandGuard
} // namespace pantrio
