#pragma once

#include "reports/ReportLayout.h"

namespace pantrio {

class Database;

// A report ready to print: its layout and the rows it prints, which a filler has just written.
struct PrintJob {
    ReportDefinition report;
    ReportSource source;

    // Reads the rows and lays them out. Nothing when `progress` stops it. Throws StoreError.
    std::optional<PageModel> layOut(Database& db, const ReportLayout::Progress& progress = {}) const;
    // Lays the rows out straight into a PDF file, holding no more than a row and a page however long
    // the report: the rows are read twice, once to count the pages. False, and no file, when
    // `progress` stops it. Throws StoreError.
    bool writePdf(Database& db, const QString& path, const ReportLayout::Progress& progress = {}) const;
};

} // namespace pantrio
