#pragma once

#include <QString>

namespace pantrio {

class Database;

// The cost export as a spreadsheet (.xlsx) for whoever works the figures further: the same rows as the
// CSV, numbers as numbers, money and percentages in their own formats, a header that stays in view and
// a filter on every column.
namespace CostSpreadsheet {

// The file is whole or not written. Throws StoreError naming the file and the reason.
void write(Database& db, const QString& path);

} // namespace CostSpreadsheet
} // namespace pantrio
