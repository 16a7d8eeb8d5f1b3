#pragma once

#include "CommandLine.h"

namespace pantrio::cli {

// The verbs that work on a program directory's kitchen as a whole: costs, menu-cost, check, compact
// and migrate.
QList<Command> kitchenCommands();

} // namespace pantrio::cli
