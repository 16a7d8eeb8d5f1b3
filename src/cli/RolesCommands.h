#pragma once

#include "CommandLine.h"

namespace pantrio::cli {

// Who may do what on a shared kitchen (roles), and who changed what (history).
Command rolesCommand();
Command historyCommand();

} // namespace pantrio::cli
