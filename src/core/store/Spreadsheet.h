#pragma once

#include "format/DataCell.h"

#include <QList>
#include <QString>

#include <functional>

namespace pantrio {

// Rows of figures as a spreadsheet (.xlsx) for whoever works them further: numbers as numbers, money
// and percentages in their own formats, a header that stays in view and a filter on every column.
namespace Spreadsheet {

// How a column is shown. A percent is kept as 25 for 25 %, a fraction as 0.25; both show as 25.00%.
enum class Shape { Key, Text, Quantity, Money, Fraction, Percent, Count };

struct Column {
    const char* title;
    Shape shape;
    double width; // in characters, at least the title's
};

// Writes one sheet of the columns, its rows handed over by `forEachRow`, which stops when the `take`
// it is given returns false. The file is whole or not written. Throws StoreError naming the file and
// the reason.
void write(const QString& path, const char* sheetName, const QList<Column>& columns,
           const std::function<void(const std::function<bool(const QList<DataCell>&)>&)>& forEachRow);

} // namespace Spreadsheet
} // namespace pantrio
