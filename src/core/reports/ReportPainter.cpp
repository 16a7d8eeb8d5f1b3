/*
 * Draws laid-out pages on anything a QPainter can paint, and builds paged printing and PDF output
 * on that one routine. A PDF goes through the same path as a printer: writePdf sets up the writer,
 * print scales the painter and turns the pages, and paint draws each page's shapes and then its
 * texts in twips. A failure to draw is a false result in print, which writePdf turns into an
 * exception before the file is committed.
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

void paint(QPainter& painter, const PageModel& model, qsizetype page) {
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(15); // three quarters of a point
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const ReportPage& shown = model.pages.at(page);
    for (const PlacedShape& shape : shown.shapes) {
        if (shape.box)
            painter.drawRect(shape.rect);
        else
            painter.drawLine(shape.rect.topLeft(), shape.rect.topRight());
    }
    // The font is set once before the loop because a first text in the default style equals
    // `current` and would not set it; after that it changes only when the style does.
    TextStyle current;
    painter.setFont(reportFont(model.fontFamily, current));
    for (const PlacedText& text : shown.texts) {
        if (!(text.style == current)) {
            current = text.style;
            painter.setFont(reportFont(model.fontFamily, current));
        }
        painter.drawText(text.rect, int(text.align | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip),
                         text.text);
    }
    painter.restore();
}

bool print(const PageModel& model, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The smaller ratio keeps the whole page on the paper in its proportions. From writePdf it is
    // about 1: a page 12240 twips wide is 612 points, which at 1440 dots per inch is 12240 device
    // units.
    const double scale =
        std::min(device.width() / model.pageSize.width(), device.height() / model.pageSize.height());
    painter.scale(scale, scale);
    for (qsizetype i = 0; i < model.pages.size(); ++i) {
        // Beginning the painter already opened the first paper, so a new one is asked for only
        // between pages; otherwise the output would start with a blank sheet.
        if (i > 0 && !device.newPage())
            return false;
        paint(painter, model, i);
    }
    return painter.end();
}

void writePdf(const PageModel& model, const QString& path) {
    // Page by page into the file as it is made, never the whole document in memory; the file is put
    // in place only once it is complete.
    OutputFile file(path);
    {
        QPdfWriter pdf(&file.device());
        pdf.setTitle(model.caption);
        pdf.setCreator(QStringLiteral("Pantrio"));
        pdf.setPageSize(QPageSize(model.pageSize / 20, QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(1440);
        if (!print(model, pdf))
            throw StoreError(QStringLiteral("Cannot write %1: the report could not be drawn")
                                 .arg(QDir::toNativeSeparators(path)));
    }
    // The writer's block has ended by now, so nothing more can be written to the device when the
    // file is put in place.
    file.commit();
}

} // namespace pantrio::ReportPainter
