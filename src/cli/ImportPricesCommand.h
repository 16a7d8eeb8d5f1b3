#pragma once

#include "CommandLine.h"

namespace pantrio::cli {

// `pantrio-cli import-prices`: a purveyor's price list held against the kitchen and, when asked,
// applied. Exits 0 when every row could be used, 3 when some could not (the others applied with
// --apply).
Command importPricesCommand();

} // namespace pantrio::cli
