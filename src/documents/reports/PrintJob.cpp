/*
 * Runs a job's query through the report layout, either into a page model held in memory or page by
 * page into a PDF. Each pass over the rows opens its own reader.
 */
#include "reports/PrintJob.h"

#include "reports/ReportPainter.h"

namespace pantrio {

std::optional<PageModel> PrintJob::layOut(Database& db, const ReportLayout::Progress& progress) const {
    ReportRows::Reader rows(db, source);
    return ReportLayout::layOut(report, rows, progress);
}

bool PrintJob::writePdf(Database& db, const QString& path, const ReportLayout::Progress& progress) const {
    // Each pass is half the work.
    const auto half = [&progress](qsizetype before) -> ReportLayout::Progress {
        // Without a callback the passes get an empty one too, not a wrapper around nothing.
        if (!progress)
            return {};
        // With 100 rows the first pass reports 0 to 100 of 200, the second 100 to 200.
        return [&progress, before](qsizetype done, qsizetype total) {
            return progress(before * total + done, 2 * total);
        };
    };
    std::optional<qsizetype> pages;
    {
        ReportRows::Reader rows(db, source);
        pages = ReportLayout::countPages(report, rows, half(0));
    }
    if (!pages)
        return false;
    PdfDocument pdf(path, report.caption, report.fontFamily, QSizeF(report.page));
    ReportRows::Reader rows(db, source);
    if (!ReportLayout::layOutPages(
            report, rows, *pages, [&pdf](const ReportPage& page) { pdf.add(page); }, half(1)))
        return false;
    pdf.commit();
    return true;
}

} // namespace pantrio
