#pragma once

#include <QString>

#include <functional>

class QDialog;
class QHBoxLayout;

namespace pantrio {

struct AppContext;

// The "&Accept" and "&Cancel" buttons of the small dialogs, right-aligned: Accept calls the dialog's
// accept() (which checks before it closes), Cancel rejects. Accept is the default button: Enter in a
// one-line field accepts.
QHBoxLayout* acceptCancelButtons(QDialog* dialog);

// The "&Print..." and "Export P&DF..." buttons of a window that shows a report's figures, and its
// "Close" at the right, the default button. Print hands `printTo` an empty path (the preview); Export asks
// for the file, proposing `pdfName`, and hands it that. Failures are told through the context's prompter.
QHBoxLayout* printPdfCloseButtons(QDialog* dialog, AppContext& context, const QString& pdfName,
                                  std::function<void(const QString& pdfPath)> printTo);

} // namespace pantrio
