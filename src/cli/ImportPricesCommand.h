#pragma once

#include <QStringList>

// `pantrio-cli import-prices`: a purveyor's price list held against the kitchen and, when asked,
// applied.

namespace ImportPricesCommand {

// The arguments after "import-prices". Returns the exit status: 0 when every row could be used (and
// was applied with --apply), 3 when some could not (the others were applied with --apply), 1 on a
// failure that changed nothing (told on standard error), 2 for arguments it does not understand.
int run(const QStringList& args);

} // namespace ImportPricesCommand
