/*
 * Draws laid-out pages with QPainter, either a whole model on a paged device or page by page into
 * a PDF file. Painting a page works in twips throughout: print scales the painter to the device,
 * while PdfDocument sets its writer to twips and needs no scaling. A PdfDocument starts its
 * painter with the first page added, and commit must be the last call, since it gives up the
 * writer.
 */
#include "reports/ReportPainter.h"

#include "reports/ReportFonts.h"
#include "store/OutputFile.h"
#include "store/StoreError.h"

#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace pantrio::ReportPainter {

void paint(QPainter& painter, const QString& fontFamily, const ReportPage& page) {
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(15); // three quarters of a point
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const PlacedShape& shape : page.shapes) {
        // A shape that is not a box is a line along the top edge of its rectangle; the height
        // plays no part.
        if (shape.box)
            painter.drawRect(shape.rect);
        else
            painter.drawLine(shape.rect.topLeft(), shape.rect.topRight());
    }
    // The painter's font and `current` start out equal and change together, so a run of texts in
    // one style sets the font once.
    TextStyle current;
    painter.setFont(reportFont(fontFamily, current));
    for (const PlacedText& text : page.texts) {
        if (!(text.style == current)) {
            current = text.style;
            painter.setFont(reportFont(fontFamily, current));
        }
        painter.drawText(text.rect, int(text.align | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip),
                         text.text);
    }
    painter.restore();
}

void paint(QPainter& painter, const PageModel& model, qsizetype page) {
    paint(painter, model.fontFamily, model.pages.at(page));
}

bool print(const PageModel& model, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The smaller ratio keeps the whole page on the paper without distorting it. A page 12240 by
    // 15840 twips on a device of 5100 by 6600 dots gives 5100 / 12240, about 0.417, both ways.
    const double scale =
        std::min(device.width() / model.pageSize.width(), device.height() / model.pageSize.height());
    painter.scale(scale, scale);
    for (qsizetype i = 0; i < model.pages.size(); ++i) {
        // Beginning the painter has already opened the first paper, so a new one is asked for only
        // between pages.
        if (i > 0 && !device.newPage())
            return false;
        paint(painter, model, i);
    }
    return painter.end();
}

void writePdf(const PageModel& model, const QString& path) {
    PdfDocument pdf(path, model.caption, model.fontFamily, model.pageSize);
    for (const ReportPage& page : model.pages)
        pdf.add(page);
    pdf.commit();
}

} // namespace pantrio::ReportPainter

namespace pantrio {

PdfDocument::PdfDocument(const QString& path, const QString& title, const QString& fontFamily,
                         const QSizeF& pageSize)
    : path_(path)
    , fontFamily_(fontFamily)
    , file_(std::make_unique<OutputFile>(path))
    , writer_(std::make_unique<QPdfWriter>(&file_->device())) {
    writer_->setTitle(title);
    writer_->setCreator(QStringLiteral("Pantrio"));
    // Twenty twips make a point: a width of 12240 becomes 612.
    writer_->setPageSize(QPageSize(pageSize / 20, QPageSize::Point));
    writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
    // In twips, as the pages are laid out.
    writer_->setResolution(1440);
}

PdfDocument::~PdfDocument() {
    // Ends the painter before its writer, the writer before its file.
    painter_.reset();
    writer_.reset();
}

void PdfDocument::add(const ReportPage& page) {
    // The painter begins here rather than in the constructor, so a writer that cannot be drawn on
    // is reported at the first page.
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(writer_.get()))
            fail();
    } else if (!writer_->newPage()) {
        fail();
    }
    ReportPainter::paint(*painter_, fontFamily_, page);
    empty_ = false;
}

void PdfDocument::commit() {
    // A report of no pages is still one blank page, as a printer gives it.
    if (empty_)
        add(ReportPage());
    if (!painter_->end())
        fail();
    // The writer draws into the file's device, so it has to be gone before the file is put in
    // place.
    writer_.reset();
    file_->commit();
}

void PdfDocument::fail() const {
    throw StoreError(QStringLiteral("Cannot write %1: the report could not be drawn")
                         .arg(QDir::toNativeSeparators(path_)));
}

} // namespace pantrio
