/*
 * Shows the pages of a laid-out report in a scrolling view, with a toolbar to move, zoom, print
 * and export. The view derives all its geometry from the zoom, in pixels per twip, and from the
 * scroll bars, so the current page is computed from the scroll position and not stored. Toolbar
 * commands move the scroll bar, and its changes come back through pageShown to update the page
 * number field. The dialog and the view both hold the model by reference, so it must outlive them.
 * Page setup and printing share one printer, created by whichever is used first.
 */
#include "framework/ReportPreview.h"
#include "app/ProgramIcons.h"

#include "app/AppContext.h"
#include "app/ModalLoop.h"
#include "app/Prompter.h"
#include "framework/ReportRun.h"
#include "reports/ReportPainter.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace pantrio {

// The pages one under another on a grey ground, each painted only while some of it is in view.
class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    PageView(const PageModel& model, QWidget* parent)
        : QAbstractScrollArea(parent)
        , model_(model) {
        setObjectName(QStringLiteral("vwPages"));
        setAccessibleName(QStringLiteral("Pages"));
        // paintEvent fills the whole viewport itself, so an automatic background would be painted
        // for nothing.
        viewport()->setAutoFillBackground(false);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this] { Q_EMIT pageShown(topPage()); });
    }

    // Pixels per twip; a width that fits the view until the user zooms.
    void zoomBy(double factor) {
        // Stops resizeEvent from fitting the width again, which would undo the user's zoom at the
        // next resize.
        fitting_ = false;
        setZoom(std::clamp(zoom_ * factor, 0.01, 0.5));
    }
    void fitWidth() {
        fitting_ = true;
        // Leaves a gap on both sides: a viewport 900 pixels wide and a page of 12240 twips give
        // (900 - 24) / 12240, about 0.072.
        setZoom((viewport()->width() - 2.0 * gap) / model_.pageSize.width());
    }

    // The page whose stretch of the scroll range holds the current position: with a pitch of 1000,
    // a value of 2500 gives page 2, counted from 0. The upper bound keeps the result within the
    // last page.
    int topPage() const {
        const int pitch = pagePitch();
        return pitch > 0 ? std::min(int(model_.pages.size()) - 1, verticalScrollBar()->value() / pitch) : 0;
    }
    void scrollToPage(int page) { verticalScrollBar()->setValue(page * pagePitch()); }

Q_SIGNALS:
    void pageShown(int page);

protected:
    void resizeEvent(QResizeEvent* event) override {
        QAbstractScrollArea::resizeEvent(event);
        if (fitting_)
            fitWidth();
        else
            updateRanges();
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
        const int pitch = pagePitch();
        const QSize page = pageSize();
        // Centres a page narrower than the view. A wider one starts at the gap and is shifted by
        // the horizontal scroll bar.
        const int left =
            std::max(gap, (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
        // Pages before topPage() end at or above the upper edge of the viewport, so painting can
        // start here and stop at the first page below the view.
        for (int i = topPage(); i < model_.pages.size(); ++i) {
            const int top = gap + i * pitch - verticalScrollBar()->value();
            if (top > viewport()->height())
                break;
            painter.fillRect(QRect(QPoint(left, top), page), Qt::white);
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.translate(left, top);
            // From here the painter works in twips, the unit of the model. The restore below is
            // needed because the next page's white rectangle is again placed in pixels.
            painter.scale(zoom_, zoom_);
            ReportPainter::paint(painter, model_, i);
            painter.restore();
        }
    }

private:
    // In screen pixels, so it stays the same at any zoom.
    static constexpr int gap = 12;

    QSize pageSize() const {
        return QSize(int(model_.pageSize.width() * zoom_), int(model_.pageSize.height() * zoom_));
    }
    int pagePitch() const { return pageSize().height() + gap; }

    void setZoom(double zoom) {
        // Must be read before zoom_ changes, because the page pitch depends on it. The ranges are
        // then updated before scrolling, since the scroll bar would clamp the new position to its
        // old range. The view lands at the top of that page, whatever the offset within it was.
        const int page = topPage();
        // Fitting a viewport narrower than the two gaps gives a negative zoom, which this floor
        // catches.
        zoom_ = std::max(zoom, 0.01);
        updateRanges();
        scrollToPage(page);
        viewport()->update();
    }

    void updateRanges() {
        // Computed in 64 bits because a long report at high zoom can exceed an int; the result is
        // clamped for the scroll bar. Three pages with a pitch of 1000 are 3012 high, so a
        // viewport of 800 gives a maximum of 2212.
        const qint64 height = qint64(model_.pages.size()) * pagePitch() + gap;
        verticalScrollBar()->setRange(0, int(std::clamp<qint64>(height - viewport()->height(), 0, INT_MAX)));
        verticalScrollBar()->setPageStep(viewport()->height());
        verticalScrollBar()->setSingleStep(std::max(1, pagePitch() / 20));
        horizontalScrollBar()->setRange(0, std::max(0, pageSize().width() + 2 * gap - viewport()->width()));
        horizontalScrollBar()->setPageStep(viewport()->width());
    }

    const PageModel& model_;
    double zoom_ = 0.06;
    bool fitting_ = true;
};

ReportPreview::ReportPreview(AppContext& context, const PageModel& model, QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , model_(model)
    , view_(new PageView(model, this))
    , pageNumber_(new QLineEdit(this))
    , pageCount_(new QLabel(this)) {
    setObjectName(QStringLiteral("dlgReportPreview"));
    setWindowTitle(model.caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("tbPreview"));
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The commands that act on the report show their words; moving and zooming show icons only.
    const auto add = [this, tools](const QString& icon, const QString& text, const QKeySequence& keys,
                                   auto slot) {
        QAction* action = tools->addAction(programIcon(icon), text);
        action->setShortcut(keys);
        // Drops the mnemonic mark and the dots: "Page Set&up..." becomes "Page Setup".
        action->setToolTip(QString(text).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
        connect(action, &QAction::triggered, this, slot);
        // The form of the text decides: a dot or a leading ampersand keeps the words, so "&Close"
        // shows them while "Zoom &In" is reduced to its icon. An action whose icon is missing
        // keeps its words too, or its button would be blank.
        if (!action->icon().isNull() && !text.contains(QLatin1Char('.')) &&
            !text.startsWith(QLatin1Char('&')))
            if (auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(action)))
                button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return action;
    };
    add("document-print", "&Print...", QKeySequence::Print, &ReportPreview::print);
    add("document-page-setup", "Page Set&up...", {}, &ReportPreview::pageSetup);
    add("document-save-as", "Export PDF...", {}, &ReportPreview::exportPdf);
    tools->addSeparator();
    add("go-first", "First Page", QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { showPage(0); });
    add("go-previous", "Previous Page", QKeySequence(Qt::Key_PageUp),
        [this] { showPage(currentPage() - 1); });
    pageNumber_->setObjectName(QStringLiteral("txtPage"));
    pageNumber_->setAccessibleName(QStringLiteral("Page"));
    // returnPressed is emitted only for input the validator accepts, so the handler below gets a
    // number from 1 to the page count and turns it into an index from 0.
    pageNumber_->setValidator(new QIntValidator(1, pageCount(), pageNumber_));
    pageNumber_->setMaximumWidth(pageNumber_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    pageNumber_->setAlignment(Qt::AlignRight);
    connect(pageNumber_, &QLineEdit::returnPressed, this,
            [this] { showPage(pageNumber_->text().toInt() - 1); });
    tools->addWidget(pageNumber_);
    pageCount_->setObjectName(QStringLiteral("lblPageCount"));
    pageCount_->setText(QStringLiteral(" of %1 ").arg(pageCount()));
    tools->addWidget(pageCount_);
    add("go-next", "Next Page", QKeySequence(Qt::Key_PageDown), [this] { showPage(currentPage() + 1); });
    add("go-last", "Last Page", QKeySequence(Qt::CTRL | Qt::Key_End), [this] { showPage(pageCount() - 1); });
    tools->addSeparator();
    add("zoom-in", "Zoom &In", QKeySequence::ZoomIn, [this] { view_->zoomBy(1.25); });
    add("zoom-out", "Zoom &Out", QKeySequence::ZoomOut, [this] { view_->zoomBy(0.8); });
    add("zoom-fit-width", "Fit &Width", {}, [this] { view_->fitWidth(); });
    tools->addSeparator();
    add("window-close", "&Close", {}, &QDialog::reject);

    connect(view_, &PageView::pageShown, this, &ReportPreview::showPageNumber);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(view_, 1);
    // No scroll has happened yet to emit pageShown, so the first number is set by hand.
    showPageNumber(0);
    resize(900, 1000);
}

// Defined here, where QPrinter is a complete type, as the unique_ptr needs for deleting it.
ReportPreview::~ReportPreview() = default;

int ReportPreview::pageCount() const {
    return int(model_.pages.size());
}

int ReportPreview::currentPage() const {
    return view_->topPage();
}

void ReportPreview::showPage(int page) {
    // Stepping past either end stays on the first or last page. The model needs at least one page,
    // as the bounds must be in order.
    view_->scrollToPage(std::clamp(page, 0, pageCount() - 1));
    // Reads the page back from the view, because the scroll bar may stop short of the requested
    // page near the end of the report.
    showPageNumber(view_->topPage());
}

void ReportPreview::showPageNumber(int page) {
    pageNumber_->setText(QString::number(page + 1));
}

// The printer is kept while the preview is open, so that its page setup holds for the printing.
void ReportPreview::pageSetup() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // A point is 20 twips, so a page of 12240 by 15840 twips becomes 612 by 792 points.
        printer_->setPageSize(QPageSize(model_.pageSize / 20, QPageSize::Point));
    }
    QPageSetupDialog dialog(printer_.get(), this);
    ModalLoop::exec(dialog);
}

void ReportPreview::print() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageSize(QPageSize(model_.pageSize / 20, QPageSize::Point));
    }
    printer_->setDocName(model_.caption);
    QPrintDialog dialog(printer_.get(), this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (ModalLoop::exec(dialog) != QDialog::Accepted)
        return;
    // The paper takes the whole page: the report keeps its own margins.
    printer_->setFullPage(true);
    // A copy, so that cutting it down to the chosen range leaves the model behind the view
    // untouched.
    PageModel chosen = model_;
    if (printer_->printRange() == QPrinter::PageRange && printer_->fromPage() > 0) {
        const int from = std::clamp(printer_->fromPage(), 1, pageCount());
        // With 40 pages, a request for 38 to 99 becomes 38 to 40, and mid(37, 3) takes those
        // three. An end page of 0 means up to the last page, and an end before the start prints
        // the start page alone.
        const int to =
            std::clamp(printer_->toPage() > 0 ? printer_->toPage() : pageCount(), from, pageCount());
        chosen.pages = model_.pages.mid(from - 1, to - from + 1);
    }
    if (!ReportPainter::print(chosen, *printer_))
        context_.prompter.critical(
            QStringLiteral("The report could not be printed: the printer did not take it."));
}

void ReportPreview::exportPdf() {
    // An empty path means the user cancelled. The export takes the whole model, whatever page
    // range was chosen for printing.
    const QString path = ReportRun::askPdfPath(context_, this, model_.caption);
    if (!path.isEmpty())
        ReportRun::exportPdf(context_, model_, path);
}

} // namespace pantrio

#include "ReportPreview.moc"
