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
std::optional<PageModel> layOut(const ReportDefinition& report, RowSource& rows,
                                const Progress& progress = {});
std::optional<PageModel> layOut(const ReportDefinition& report, const QList<ReportRow>& rows,
                                const Progress& progress = {});

// A report too long to hold is laid out twice from its source, never holding more than a row and a
// page: once to count its pages, then again handing each page, numbered, to `done` as it is finished.
// Nothing, or false, when `progress` stops it.
using PageSink = std::function<void(const ReportPage&)>;
std::optional<qsizetype> countPages(const ReportDefinition& report, RowSource& rows,
                                    const Progress& progress = {});
bool layOutPages(const ReportDefinition& report, RowSource& rows, qsizetype pageCount, const PageSink& done,
                 const Progress& progress = {});

// A value as a report prints it; a figure that is not a finite number prints as nothing.
QString format(const QVariant& value, ValueFormat format);

} // namespace ReportLayout
} // namespace pantrio
