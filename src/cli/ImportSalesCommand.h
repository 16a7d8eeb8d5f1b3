#pragma once

#include "CommandLine.h"

namespace pantrio::cli {

// `pantrio-cli import-sales`: a point-of-sale export of what each dish sold a day held against the
// kitchen's recipes and, with --apply, written, each day replacing what was stored for its dishes.
// Exits 0 when every row could be used, 3 when some could not (the others written with --apply).
Command importSalesCommand();

} // namespace pantrio::cli
