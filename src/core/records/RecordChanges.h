#pragma once

#include <QString>

namespace pantrio {

class Database;

// Changes that the record windows make to more than the shown row, each in one transaction.
namespace RecordChanges {

// Detaches the purveyor from every inventory item that names it and deletes it: all or nothing.
// Price rows keep the purveyor's key. False when no purveyor had the key. Throws StoreError.
bool deletePurveyor(Database& db, qint64 key);

} // namespace RecordChanges
} // namespace pantrio
