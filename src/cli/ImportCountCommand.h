#pragma once

#include "CommandLine.h"

namespace pantrio::cli {

// `pantrio-cli import-count`: a count sheet held against the kitchen's items and, with --apply,
// written as the closed count of its day. Exits 0 when every row could be used, 3 when some could
// not (the others written with --apply).
Command importCountCommand();

} // namespace pantrio::cli
