#pragma once

#include "CommandLine.h"

namespace pantrio::cli {

// `pantrio-cli import-item-facts`: a supplier's product sheet of yields, allergens and
// nutrition held against the kitchen's items and, with --apply, written. Exits 0 when every row could
// be used, 3 when some could not (the others written with --apply).
Command importItemFactsCommand();

} // namespace pantrio::cli
