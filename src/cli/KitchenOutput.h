#pragma once

#include "store/Database.h"

#include <QString>

#include <functional>

class QIODevice;

namespace pantrio::cli {

// The kitchen of a program directory, found as start-up finds it, without repairing anything.
// Throws StoreError.
Database kitchenOf(const QString& programDir);
// The same for a command that shows prices or costs, which a cook's login may not see.
Database costedKitchenOf(const QString& programDir);

// Writes to standard output, which takes the rows as they come, or to the file `output`, whole or not
// at all. Throws StoreError.
void writeOut(const QString& output, const std::function<bool(QIODevice&)>& write);

} // namespace pantrio::cli
