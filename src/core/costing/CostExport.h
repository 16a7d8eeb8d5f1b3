#pragma once

#include <QStringList>

class QTextStream;

namespace pantrio {

class Database;

// Every recipe's food cost by name, computed as the Costing tab computes it, written as CSV or JSON
// with plain numbers (a dot for decimals, no currency sign, not rounded) and nothing where the tab
// shows nothing. Each recipe is written as soon as its lines have been read, so memory stays flat
// however large the kitchen; whether the stream took it all is the caller's to check.
namespace CostExport {

enum class Format { Csv, Json };

// The header names, in column order; JSON objects carry them as keys in this order and null for
// nothing.
QStringList columns();
// Throws StoreError.
void write(Database& db, QTextStream& out, Format format);

} // namespace CostExport
} // namespace pantrio
