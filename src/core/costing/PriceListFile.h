#pragma once

#include <QList>
#include <QStringList>

#include <optional>

class QByteArray;

namespace pantrio {

// One row of a sheet. Its fields are kept in one text, not a text apiece: a long sheet of short
// fields would otherwise take tens of times its size in memory.
class SheetRow {
public:
    SheetRow() = default;
    SheetRow(const QStringList& fields); // NOLINT: a row is its fields

    qsizetype size() const { return ends_.size(); }
    // The field at `column`; empty beyond the row's last, as a short row lacks its last fields.
    QString value(qsizetype column) const;
    QStringList fields() const;
    bool operator==(const SheetRow&) const = default;

private:
    QString text_;
    QList<int> ends_; // where each field ends in the text
};

// A purveyor's price list as it came: a header row and the rows under it, each with its line in the
// file so that what is wrong with a row can be found there.
struct PriceListTable {
    char delimiter = ',';
    QStringList header;
    QList<SheetRow> rows;
    QList<int> lines; // of each row, counted from 1 (the header's line)
};

// Reads CSV as purveyors send it: a header row; fields split by commas, semicolons or tabs (whichever
// the header row uses most outside quotes); fields in double quotes, with doubled quotes and line
// breaks inside; text in UTF-8 (with or without its byte-order mark), in UTF-16 where its byte-order
// mark says so (a spreadsheet's "Unicode text"), or Latin-1 when it is none of them. Blank lines are
// skipped. Throws StoreError naming the sheet, and the line of a quote that is never closed or a file
// without a header.
namespace PriceListFile {

// What a sheet is, as its messages name it.
enum class Sheet { PriceList, Sales, Count, Purchases, ItemFacts };
QString nameOf(Sheet sheet); // "price list", "sales sheet", ...

// The largest file read as a sheet: a year of a busy point of sale's export is a small part of it.
constexpr qint64 largestSheet = qint64(64) << 20;

char delimiterOf(const QByteArray& headerLine);
PriceListTable read(const QByteArray& bytes, Sheet sheet = Sheet::PriceList,
                    std::optional<char> delimiter = std::nullopt);
// The sheet in the file at `path`, refused unread beyond largestSheet. Throws StoreError.
PriceListTable readFile(const QString& path, Sheet sheet);
// "3 of 4 rows can be used", "1 of 1 row can be used": what a sheet read comes to.
QString usableRows(qsizetype usable, qsizetype rows);

} // namespace PriceListFile
} // namespace pantrio
