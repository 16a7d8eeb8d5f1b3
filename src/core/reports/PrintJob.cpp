/*
 * Reads the job's rows and lays them out in one step; a layout stopped by `progress` comes back as
 * no model.
 */
#include "reports/PrintJob.h"

namespace pantrio {

std::optional<PageModel> PrintJob::layOut(Database& db, const ReportLayout::Progress& progress) const {
    return ReportLayout::layOut(report, ReportRows::read(db, source), progress);
}

} // namespace pantrio
