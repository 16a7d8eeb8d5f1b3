#pragma once

#include <QList>
#include <QString>

namespace pantrio {

class Database;

// A kitchen copied whole from one engine to the other: a file into an empty server database, or a
// server's kitchen into a new file. The source is only read.
namespace KitchenCopy {

struct TableRows {
    QString table;
    qint64 rows = 0;
};

// Lays the kitchen's tables into `to`, which must hold none, and copies every row of every table of
// `from` with its key (the rows of work tables in their order); the next key of each table follows
// the largest copied. All in one transaction, which commits only when every table of `to` holds as
// many rows as the same table of `from`. Returns those counts. Throws StoreError, `to` then as it was.
QList<TableRows> copy(Database& from, Database& to);

} // namespace KitchenCopy
} // namespace pantrio
