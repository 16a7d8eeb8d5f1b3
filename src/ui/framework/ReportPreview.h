#pragma once

#include "reports/PageModel.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPrinter;

namespace pantrio {

struct AppContext;
class PageView;

// A laid-out report on screen, page under page, from which the user prints (choosing the printer and
// its page setup) or exports a PDF. Pages are painted as they come into view, so a report of a
// thousand pages opens on its first at once.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(AppContext& context, const PageModel& model, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const PageModel& model() const { return model_; }
    int pageCount() const;
    // From 0: the page at the top of the view.
    int currentPage() const;
    void showPage(int page);

private:
    void print();
    void pageSetup();
    void exportPdf();
    void showPageNumber(int page);

    AppContext& context_;
    const PageModel& model_;
    PageView* view_ = nullptr;
    QLineEdit* pageNumber_ = nullptr;
    QLabel* pageCount_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace pantrio
