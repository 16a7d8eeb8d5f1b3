#pragma once

#include "reports/PrintJob.h"

namespace pantrio {

class Database;

// The inventory list with its values and the two purchase lists, over the items of a filter.
namespace InventoryReports {

enum class Kind { InventoryList, PurchaseList, PurchaseByDay };
enum class Order { Name, Section, Purveyor, Date };

// Copies the items of `filterStatement` (every column of the item and its Total) into the print
// table in the chosen order, each with its purveyor's name, in one transaction; returns the report
// over it. Throws StoreError.
PrintJob fill(Database& db, const QString& filterStatement, Kind kind, Order order);

} // namespace InventoryReports
} // namespace pantrio
