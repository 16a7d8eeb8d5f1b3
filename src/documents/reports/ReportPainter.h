#pragma once

#include "reports/PageModel.h"

#include <memory>

class QPainter;
class QPagedPaintDevice;
class QPdfWriter;

namespace pantrio {

class OutputFile;

namespace ReportPainter {

// Paints one page of a laid-out report in the painter's coordinates, taken as twips from the
// paper's top left corner: the caller scales the painter to its device.
void paint(QPainter& painter, const QString& fontFamily, const ReportPage& page);
void paint(QPainter& painter, const PageModel& model, qsizetype page);

// Prints every page of the model on a paged device (a printer or a PDF writer), each scaled to fit
// the paper (which should show the whole paper: a printer set to full page, a PDF without margins),
// a new paper for each page after the first. False when the device could not be painted on.
bool print(const PageModel& model, QPagedPaintDevice& device);

// Writes the report as a PDF file whose text stays text: the whole file or, on any failure, nothing.
// Throws StoreError naming the file and the reason.
void writePdf(const PageModel& model, const QString& path);

} // namespace ReportPainter

// A PDF file whose text stays text, written page by page as pages are laid out: it holds no more
// than the page it is given. The file is put in place by commit(), whole, or on any failure not at
// all. Throws StoreError naming the file and the reason.
class PdfDocument {
public:
    PdfDocument(const QString& path, const QString& title, const QString& fontFamily, const QSizeF& pageSize);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    void add(const ReportPage& page);
    void commit();

private:
    [[noreturn]] void fail() const;

    QString path_;
    QString fontFamily_;
    std::unique_ptr<OutputFile> file_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    bool empty_ = true;
};
} // namespace pantrio
