#pragma once

#include "reports/PageModel.h"

class QPainter;
class QPagedPaintDevice;

namespace pantrio {

namespace ReportPainter {

// Paints one page of a laid-out report in the painter's coordinates, taken as twips from the
// paper's top left corner: the caller scales the painter to its device.
void paint(QPainter& painter, const PageModel& model, qsizetype page);

// Prints every page of the model on a paged device (a printer or a PDF writer), each scaled to fit
// the paper (which should show the whole paper: a printer set to full page, a PDF without margins),
// a new paper for each page after the first. False when the device could not be painted on.
bool print(const PageModel& model, QPagedPaintDevice& device);

// Writes the report as a PDF file whose text stays text: the whole file or, on any failure, nothing.
// Throws StoreError naming the file and the reason.
void writePdf(const PageModel& model, const QString& path);

} // namespace ReportPainter
} // namespace pantrio
