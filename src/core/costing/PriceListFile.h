#pragma once

#include <QList>
#include <QStringList>

#include <optional>

class QByteArray;

namespace pantrio {

// A purveyor's price list as it came: a header row and the rows under it, each with its line in the
// file so that what is wrong with a row can be found there.
struct PriceListTable {
    char delimiter = ',';
    QStringList header;
    QList<QStringList> rows;
    QList<int> lines; // of each row, counted from 1 (the header's line)
};

// Reads CSV as purveyors send it: a header row; fields split by commas, semicolons or tabs (whichever
// the header row uses most outside quotes); fields in double quotes, with doubled quotes and line
// breaks inside; a UTF-8 byte-order mark; text in UTF-8, or Latin-1 when it is not. Blank lines are
// skipped. Throws StoreError naming the line of a quote that is never closed or of a file without
// a header.
namespace PriceListFile {

char delimiterOf(const QByteArray& headerLine);
PriceListTable read(const QByteArray& bytes, std::optional<char> delimiter = std::nullopt);
// "3 of 4 rows can be used", "1 of 1 row can be used": what a sheet read comes to.
QString usableRows(qsizetype usable, qsizetype rows);

} // namespace PriceListFile
} // namespace pantrio
