#pragma once

#include "store/Database.h"

#include <QString>

#include <functional>

class QIODevice;

namespace pantrio::cli {

// The kitchen of a program directory, found as start-up finds it, without repairing anything.
// Throws StoreError.
Database kitchenOf(const QString& programDir);
// The same for a command that shows prices or costs, which a cook's login may not see: the items
// priced from recipes are recalculated first when the kitchen says they wait for it, as the windows
// do before they show a cost, so that no command reports from stale prices; with `recalcAlways`
// whatever the kitchen says. `recalculated` tells whether it ran.
Database costedKitchenOf(const QString& programDir, bool recalcAlways = false, bool* recalculated = nullptr);

// Writes to standard output, which takes the rows as they come, or to the file `output`, whole or not
// at all. Throws StoreError.
void writeOut(const QString& output, const std::function<bool(QIODevice&)>& write);

} // namespace pantrio::cli
