/*
 * Carries a print command from filling the work tables through layout to a preview or a PDF file.
 * A database job with a PDF path is written while it is laid out; otherwise a complete page model
 * is built and handed to `present`. The busy pointer starts with the object, and endWaiting takes
 * it away before a preview or a message shows. The destructor calls it again, which covers a run
 * left by an exception.
 */
#include "framework/ReportRun.h"

#include "app/AppContext.h"
#include "app/ModalLoop.h"
#include "app/Prompter.h"
#include "app/WaitWindow.h"
#include "framework/CommonDialogs.h"
#include "framework/RecordStatusBar.h"
#include "framework/ReportPreview.h"
#include "reports/ReportPainter.h"
#include "store/StoreError.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>

namespace pantrio {

namespace {

const char* const retrievalFailed =
    "Data retrieval failed. Please contact Pantrio technical support for help with this problem.";

// Laying out thousands of rows takes a moment: a progress dialog, shown only when it does, lets
// the user stop it. It blocks every window meanwhile, so nothing can close under it.
template <typename Result>
Result layOutWithProgress(QWidget* window,
                          const std::function<Result(const ReportLayout::Progress&)>& layOut) {
    QProgressDialog progress(QStringLiteral("Laying out the report..."), QStringLiteral("&Cancel"), 0, 100,
                             window);
    progress.setWindowTitle(QStringLiteral("Pantrio"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(500);
    // On reaching 100 the dialog would otherwise reset and hide itself while the layout may still
    // be busy. It goes when this function returns.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    return layOut([&progress](qsizetype done, qsizetype total) {
        // 250 of 1000 gives 25, and a total of 0 counts as done rather than dividing by zero. On a
        // modal dialog setValue also handles waiting events, which lets a click on Cancel through,
        // so it comes before the test.
        progress.setValue(total > 0 ? int(done * 100 / total) : 100);
        return !progress.wasCanceled();
    });
}

} // namespace

ReportRun::ReportRun(AppContext& context, QWidget* window, QString pdfPath, RecordStatusBar* status)
    : context_(context)
    , window_(window)
    , pdfPath_(std::move(pdfPath))
    , status_(status)
    , panelBefore_(status ? status->panel(1) : QString()) {
    // Override cursors stack, so this one needs exactly one restore; `busy_` remembers that it is
    // still owed.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

ReportRun::~ReportRun() {
    endWaiting();
    // The pointer is null when no bar was given or when its window has gone meanwhile.
    if (status_)
        status_->setPanel(1, panelBefore_);
}

void ReportRun::showStatus(const QString& text) {
    if (status_)
        status_->setPanel(1, text);
}

void ReportRun::showWait(const QString& text) {
    if (!wait_) {
        wait_ = new WaitWindow(text);
        wait_->show();
    }
    wait_->setText(text);
    // Painted at once, because the work that follows may keep the event loop from running.
    wait_->repaint();
}

// May be called more than once in a run: the guarded pointer turns null with its window, and
// `busy_` lets the cursor be restored only the first time.
void ReportRun::endWaiting() {
    // At once, not when the event loop next runs: the wait window holds the busy pointer, which must
    // be gone before the preview or a message shows.
    delete wait_;
    if (busy_) {
        busy_ = false;
        QApplication::restoreOverrideCursor();
    }
}

bool ReportRun::run(Database& db, const std::function<PrintJob()>& fill) {
    std::optional<PageModel> model;
    try {
        // Inside the try, so that a failure while filling is told like one during layout. The PDF
        // branch catches its own errors and tells them as a failed export.
        const PrintJob job = fill();
        if (!pdfPath_.isEmpty())
            return writeStraight(db, job);
        model = layOutWithProgress<std::optional<PageModel>>(
            window_, [&](const ReportLayout::Progress& progress) { return job.layOut(db, progress); });
    } catch (const StoreError&) {
        endWaiting();
        context_.prompter.critical(retrievalFailed);
        return false;
    }
    return present(model);
}

bool ReportRun::writeStraight(Database& db, const PrintJob& job) {
    try {
        const bool written = layOutWithProgress<bool>(window_, [&](const ReportLayout::Progress& progress) {
            return job.writePdf(db, pdfPath_, progress);
        });
        endWaiting();
        return written;
    } catch (const StoreError& error) {
        endWaiting();
        context_.prompter.critical(QStringLiteral("The report could not be exported. ") + error.text());
        return false;
    }
}

// With a PDF path this still builds the whole model first and lets `present` write it, unlike a
// database job.
bool ReportRun::run(const ReportDefinition& report, const QList<ReportRow>& rows) {
    return present(
        layOutWithProgress<std::optional<PageModel>>(window_, [&](const ReportLayout::Progress& progress) {
            return ReportLayout::layOut(report, rows, progress);
        }));
}

bool ReportRun::present(const std::optional<PageModel>& model) {
    endWaiting();
    // No model means that the layout was stopped, which needs no message.
    if (!model)
        return false;
    if (!pdfPath_.isEmpty())
        return exportPdf(context_, *model, pdfPath_);
    preview(context_, window_, *model);
    // True once the preview has closed, whether or not the user printed from it.
    return true;
}

QString ReportRun::askPdfPath(AppContext& context, QWidget* window, const QString& proposedName) {
    return context.dialogs.saveFileName(window, QStringLiteral("Export PDF"), QStringLiteral("PDF (*.pdf)"),
                                        QDir::home().filePath(proposedName + QStringLiteral(".pdf")));
}

void ReportRun::preview(AppContext& context, QWidget* window, const PageModel& model) {
    // The dialog keeps a reference to the model, which holds because the modal loop ends before
    // this function returns.
    ReportPreview dialog(context, model, window);
    ModalLoop::exec(dialog);
}

bool ReportRun::exportPdf(AppContext& context, const PageModel& model, const QString& path) {
    try {
        ReportPainter::writePdf(model, path);
        return true;
    } catch (const StoreError& error) {
        context.prompter.critical(QStringLiteral("The report could not be exported. ") + error.text());
        return false;
    }
}

} // namespace pantrio
