#pragma once

#include "CommandLine.h"

namespace pantrio::cli {

// What was on hand and what came in, from sheets: `pantrio-cli import-count` keeps a count sheet as
// the closed count of its day, `pantrio-cli import-purchases` an invoice list as what was received.
// Each previews without --apply, and exits 0 when every row could be used, 3 when some could not
// (the others written with --apply).
Command importCountCommand();
Command importPurchasesCommand();
// `pantrio-cli variance`: the food cost of a period between two closed counts, in theory and in fact.
Command varianceCommand();
// `pantrio-cli menu-engineering`: a menu's dishes classed by what they sold and earn over some days.
Command menuEngineeringCommand();

} // namespace pantrio::cli
