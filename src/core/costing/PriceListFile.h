#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace pantrio {

class PriceListTable;

namespace PriceListFile {

// What a sheet is, as its messages name it.
enum class Sheet { PriceList, Sales, Count, Purchases, ItemFacts };

// Reads CSV as purveyors send it: a header row; fields split by commas, semicolons or tabs (whichever
// the header row uses most outside quotes); fields in double quotes, with doubled quotes and line
// breaks inside; text in UTF-8 (with or without its byte-order mark), in UTF-16 where its byte-order
// mark says so (a spreadsheet's "Unicode text"), or Latin-1 when it is none of them. Blank lines are
// skipped. Throws StoreError naming the sheet, and the line of a quote that is never closed or a file
// without a header.
PriceListTable read(const QByteArray& bytes, Sheet sheet = Sheet::PriceList,
                    std::optional<char> delimiter = std::nullopt);

} // namespace PriceListFile

// A purveyor's price list, or any sheet read like one: a header row and the rows under it, each with
// its line in the file so that what is wrong with a row can be found there. The rows are read from
// the sheet's text as they are taken, each time: a long sheet of short fields held as rows would take
// tens of times its size in memory.
class PriceListTable {
public:
    char delimiter = ',';
    QStringList header;

    // Each row under the header, in the file's order, with its line (counted from 1, the header's).
    void forEachRow(const std::function<void(const QStringList& row, int line)>& take) const;
    qsizetype rowCount() const { return rowCount_; }

private:
    friend PriceListTable PriceListFile::read(const QByteArray& bytes, PriceListFile::Sheet sheet,
                                              std::optional<char> delimiter);
    QByteArray text_; // UTF-8, or Latin-1 when it is no UTF-8
    bool latin1_ = false;
    qsizetype rowCount_ = 0;
};

namespace PriceListFile {

QString nameOf(Sheet sheet); // "price list", "sales sheet", ...

// The largest file read as a sheet: a year of a busy point of sale's export is a small part of it.
constexpr qint64 largestSheet = qint64(64) << 20;

char delimiterOf(const QByteArray& headerLine);
// The sheet in the file at `path`, refused unread beyond largestSheet. Throws StoreError.
PriceListTable readFile(const QString& path, Sheet sheet);
// "3 of 4 rows can be used", "1 of 1 row can be used": what a sheet read comes to.
QString usableRows(qsizetype usable, qsizetype rows);

} // namespace PriceListFile
} // namespace pantrio
