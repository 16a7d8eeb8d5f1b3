#pragma once

#include "CommandLine.h"

namespace pantrio::cli {

// `pantrio-cli init`: a ready program directory with the sample kitchen.
Command initCommand();

} // namespace pantrio::cli
