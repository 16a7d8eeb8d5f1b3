#pragma once

#include "reports/PrintJob.h"

#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace pantrio {

struct AppContext;
class Database;
class RecordStatusBar;
class WaitWindow;

// One run of a print command: the busy pointer, the progress texts in the window's first status
// panel and the wait window while the work tables fill and the report is laid out; then the preview
// (from which the user prints) or the PDF file. Whatever happens, the pointer, the wait window and
// the panel are put back when the run ends.
class ReportRun {
public:
    // An empty `pdfPath` shows the preview.
    ReportRun(AppContext& context, QWidget* window, QString pdfPath, RecordStatusBar* status = nullptr);
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    void showStatus(const QString& text);
    void showWait(const QString& text);

    // Runs `fill` (which writes the work tables and names the report over them), lays the report out
    // and shows or writes it. A failure of the data is told as such; a report stopped while it was
    // laid out shows nothing. False unless the report was shown or written.
    bool run(Database& db, const std::function<PrintJob()>& fill);
    // The same for rows already in hand.
    bool run(const ReportDefinition& report, const QList<ReportRow>& rows);

    // Asks where to export a report as PDF: empty when the user cancels.
    static QString askPdfPath(AppContext& context, QWidget* window, const QString& proposedName);
    // Shows a laid-out report in a modal preview, from which it prints or is exported.
    static void preview(AppContext& context, QWidget* window, const PageModel& model);
    // Writes a laid-out report to `path`; when it cannot, tells the user why.
    static bool exportPdf(AppContext& context, const PageModel& model, const QString& path);

private:
    void endWaiting();
    bool present(const std::optional<PageModel>& model);
    // A report exported without a preview goes to its file page by page, never whole in memory.
    bool writeStraight(Database& db, const PrintJob& job);

    AppContext& context_;
    QPointer<QWidget> window_;
    QString pdfPath_;
    QPointer<RecordStatusBar> status_;
    QString panelBefore_;
    QPointer<WaitWindow> wait_;
    bool busy_ = true;
};

} // namespace pantrio
