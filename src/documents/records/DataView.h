#pragma once

#include "store/RecordKind.h"

#include <QList>
#include <QStringList>

namespace pantrio {

class Database;

// The data view's lists: every row of one of the six record tables in five columns, for deleting
// records in quantity.
struct DataViewTable {
    RecordKind kind;
    QString caption;      // the tab: "Recipe"
    QStringList headings; // "Name", "Date", ...
    QStringList columns;  // the fields shown under them
    QList<int> widths;    // twips
    QString emptyText;    // "No recipe": the line of a table without rows, before "items"
    QString openingText;  // "Opening recipe data, please wait..."

    static const QList<DataViewTable>& all();
};

struct DataViewRow {
    qint64 key = 0;
    QStringList cells; // dates as yy/mm/dd
    QStringList order; // what each cell sorts by: the stored date for a date, else the cell
};

namespace DataView {

// Every row of the table, by key. Throws StoreError.
QList<DataViewRow> rows(Database& db, const DataViewTable& table);

enum class Deleted { Rows, RefusedLastRecords };
// Deletes the rows of `keys` in one transaction, as the record windows delete: a purveyor is first
// detached from the inventory items that name it; a menu's card and an article's text file leave
// the data directory once their rows are gone (the article's is set aside). Refuses, deleting
// nothing, when the keys are every row of the table: a record window cannot open on an empty one.
// Throws StoreError.
Deleted deleteRows(Database& db, RecordKind kind, const QList<qint64>& keys, const QString& dataPath);

} // namespace DataView
} // namespace pantrio
