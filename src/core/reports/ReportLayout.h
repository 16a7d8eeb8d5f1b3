#pragma once

#include "reports/PageModel.h"
#include "reports/ReportRows.h"

#include <QVariant>

#include <functional>
#include <optional>

namespace pantrio {

namespace ReportLayout {

// Told how many of the rows are laid out; false stops the layout.
using Progress = std::function<bool(qsizetype done, qsizetype total)>;

// Lays the rows out on pages: the page header and footer on every page, the bands of each row in
// order, memo fields continued on the next page where a page ends. Nothing when `progress` stops it.
std::optional<PageModel> layOut(const ReportDefinition& report, const QList<ReportRow>& rows,
                                const Progress& progress = {});

// A value as a report prints it; a figure that is not a finite number prints as nothing.
QString format(const QVariant& value, ValueFormat format);

} // namespace ReportLayout
} // namespace pantrio
