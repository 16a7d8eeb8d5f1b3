#pragma once

#include "CommandLine.h"

namespace pantrio::cli {

// `pantrio-cli serve`: the kitchen tablets' web server, until stopped.
Command serveCommand();

} // namespace pantrio::cli
