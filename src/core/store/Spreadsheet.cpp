/*
 * Turns rows of cells into a one-sheet xlsx file through libxlsxwriter, whose functions are
 * reached by pointers looked up at run time. The workbook is built under a scratch name, and its
 * bytes reach the caller's path only after the library has closed it without error. Rows are
 * pulled through a callback, so they need not all be in memory as a list first. Library errors
 * become StoreErrors that name the caller's path, not the scratch one.
 */
#include "store/Spreadsheet.h"

#include "format/Money.h"
#include "store/AtomicFile.h"
#include "store/RuntimeLibrary.h"
#include "store/ScratchFolder.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstring>
#include <locale.h>
#include <utility>

namespace pantrio::Spreadsheet {

namespace {

// libxlsxwriter, loaded with the first spreadsheet written (RuntimeLibrary): it brings OpenSSL's
// libcrypto along.
struct XlsxWriter {
    // Each pointer takes its type from the library's header, so a call through it is checked like
    // a direct one. A function added here also needs its PANTRIO_RESOLVE line below, or it stays
    // null.
    decltype(&::format_set_bold) format_set_bold;
    decltype(&::format_set_bottom) format_set_bottom;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::lxw_strerror) lxw_strerror;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_close) workbook_close;
    decltype(&::workbook_new) workbook_new;
    decltype(&::worksheet_autofilter) worksheet_autofilter;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::worksheet_write_number) worksheet_write_number;
    decltype(&::worksheet_write_string) worksheet_write_string;
};

const XlsxWriter& xlsx() {
    // Runs once, even with several threads asking. If loading throws, the static stays unset and
    // the next call tries again.
    static const XlsxWriter loaded = [] {
        RuntimeLibrary library(QStringLiteral("xlsxwriter"), 4,
                               QStringLiteral("A spreadsheet cannot be written"));
        XlsxWriter functions{};
// One name serves as both member and symbol, so a pointer cannot be paired with another function's
// symbol.
#define PANTRIO_RESOLVE(name) library.resolve(functions.name, #name)
        PANTRIO_RESOLVE(format_set_bold);
        PANTRIO_RESOLVE(format_set_bottom);
        PANTRIO_RESOLVE(format_set_num_format);
        PANTRIO_RESOLVE(lxw_strerror);
        PANTRIO_RESOLVE(workbook_add_format);
        PANTRIO_RESOLVE(workbook_add_worksheet);
        PANTRIO_RESOLVE(workbook_close);
        PANTRIO_RESOLVE(workbook_new);
        PANTRIO_RESOLVE(worksheet_autofilter);
        PANTRIO_RESOLVE(worksheet_freeze_panes);
        PANTRIO_RESOLVE(worksheet_set_column);
        PANTRIO_RESOLVE(worksheet_write_number);
        PANTRIO_RESOLVE(worksheet_write_string);
#undef PANTRIO_RESOLVE
        return functions;
    }();
    return loaded;
}

// Owns the workbook until it is closed into its file.
class Workbook {
public:
    explicit Workbook(const QString& path)
        : book_(xlsx().workbook_new(QFile::encodeName(path).constData())) {}
    ~Workbook() {
        if (book_)
            xlsx().workbook_close(book_); // only on a failure before close(): its file is thrown away
    }
    lxw_workbook* get() const { return book_; }
    // The pointer is cleared before the result is known: workbook_close frees the workbook even
    // when it fails, and the destructor must not close it again.
    lxw_error close() { return xlsx().workbook_close(std::exchange(book_, nullptr)); }

private:
    lxw_workbook* book_;
};

// libxlsxwriter writes its numbers with the C library's printf, which follows the locale the toolkit
// takes from the environment: under de_DE it wrote 8,16 where the file format has 8.16, and no
// spreadsheet program could read the file. This thread writes the C locale's numbers meanwhile.
class FileFormatNumbers {
public:
    // If newlocale fails, c_ is null; uselocale(null) changes nothing and returns the current
    // locale, so the destructor still restores the right one.
    FileFormatNumbers()
        : c_(newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr)))
        , previous_(uselocale(c_)) {}
    // The old locale goes back first, because a locale still in use by a thread must not be freed.
    ~FileFormatNumbers() {
        uselocale(previous_);
        if (c_)
            freelocale(c_);
    }
    FileFormatNumbers(const FileFormatNumbers&) = delete;
    FileFormatNumbers& operator=(const FileFormatNumbers&) = delete;

private:
    locale_t c_;
    locale_t previous_;
};

StoreError cannotWrite(const QString& path, const QString& reason) {
    return StoreError(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason));
}

void check(lxw_error error, const QString& path) {
    if (error != LXW_NO_ERROR)
        throw cannotWrite(path, QString::fromUtf8(xlsx().lxw_strerror(error)));
}

} // namespace

void write(const QString& path, const char* sheetName, const QList<Column>& columns,
           const std::function<void(const std::function<bool(const QList<DataCell>&)>&)>& forEachRow) {
    const lxw_col_t columnCount = lxw_col_t(columns.size());
    // The library writes a file by name when the workbook closes; it is made in a folder of its own
    // and then put in place whole.
    const ScratchFolder scratch(QDir::tempPath(), QStringLiteral("pantrio-xlsx-"));
    const QString made = scratch.filePath(QStringLiteral("sheet.xlsx"));
    // Declared before `book`, so it is destroyed after it: a close made by the Workbook destructor
    // still writes under the C locale. `scratch` outlives both.
    const FileFormatNumbers numbers;
    Workbook book(made);
    if (!book.get())
        throw cannotWrite(path, QStringLiteral("the spreadsheet cannot be started"));
    lxw_worksheet* sheet = xlsx().workbook_add_worksheet(book.get(), sheetName);
    lxw_format* heading = xlsx().workbook_add_format(book.get());
    xlsx().format_set_bold(heading);
    xlsx().format_set_bottom(heading, LXW_BORDER_THIN);
    lxw_format* money = xlsx().workbook_add_format(book.get());
    xlsx().format_set_num_format(money, Money::spreadsheetFormat().toUtf8().constData());
    lxw_format* percent = xlsx().workbook_add_format(book.get());
    xlsx().format_set_num_format(percent, "0.00%");
    // "General" shows 4 as 4 and 0.5 as 0.5, where "0.###" would show "4.".
    lxw_format* quantity = xlsx().workbook_add_format(book.get());
    xlsx().format_set_num_format(quantity, "General");
    const auto formatOf = [&](Shape shape) -> lxw_format* {
        switch (shape) {
        case Shape::Money:
            return money;
        case Shape::Fraction:
        case Shape::Percent:
            return percent;
        case Shape::Quantity:
        case Shape::Count:
            return quantity;
        case Shape::Key:
        case Shape::Text:
            break;
        }
        // Null means no format of its own, as for keys and text.
        return nullptr;
    };

    for (lxw_col_t c = 0; c < columnCount; ++c) {
        check(xlsx().worksheet_write_string(sheet, 0, c, columns[c].title, heading), path);
        // Wide enough for the heading in bold, whatever the figures need.
        const double width = std::max(columns[c].width, std::strlen(columns[c].title) * 1.15 + 2);
        check(xlsx().worksheet_set_column(sheet, c, c, width, formatOf(columns[c].shape)), path);
    }
    // Row 0 is the heading. The count rises before each row is written, so after three rows it is
    // 3, the last row the filter must cover.
    lxw_row_t row = 0;
    // Keeps the first error: later cells are skipped, the callback answers false, and the throw
    // waits until forEachRow has returned.
    lxw_error failed = LXW_NO_ERROR;
    forEachRow([&](const QList<DataCell>& cells) {
        ++row;
        for (lxw_col_t c = 0; c < columnCount && failed == LXW_NO_ERROR; ++c) {
            const DataCell& cell = cells[c];
            const Column& column = columns[c];
            // A cell of another kind is left unwritten, so it stays empty. The cell's kind picks
            // the call and the column's shape the format: a figure of 25 is written as 0.25 under
            // Percent, while 0.25 under Fraction goes in as it is.
            if (cell.kind == DataCell::Kind::Text)
                failed =
                    xlsx().worksheet_write_string(sheet, row, c, cell.words.toUtf8().constData(), nullptr);
            else if (cell.kind == DataCell::Kind::Key)
                failed = xlsx().worksheet_write_number(sheet, row, c, double(cell.id), nullptr);
            else if (cell.kind == DataCell::Kind::Number)
                failed = xlsx().worksheet_write_number(
                    sheet, row, c, column.shape == Shape::Percent ? cell.figure / 100 : cell.figure,
                    formatOf(column.shape));
        }
        return failed == LXW_NO_ERROR;
    });
    check(failed, path);
    xlsx().worksheet_freeze_panes(sheet, 1, 0);
    check(xlsx().worksheet_autofilter(sheet, 0, 0, row, columnCount - 1), path);
    // Closing is what writes the scratch file, so it must succeed before the file is read back.
    check(book.close(), path);
    writeFileAtomically(path, readWholeFile(made));
}

} // namespace pantrio::Spreadsheet
