#pragma once

#include "CommandLine.h"

namespace pantrio::cli {

// `pantrio-cli report`: a report of the kitchen written as a PDF file, without a display.
Command reportCommand();

} // namespace pantrio::cli
