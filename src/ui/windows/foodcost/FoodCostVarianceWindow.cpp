/*
 * Compares what was used between two closed stock counts with what should have been used, as a
 * table, a chart and a printed report. The constructor fills both date boxes and ends with a
 * refresh; after that, each change of a box refreshes again. A refresh computes the period once
 * and keeps it in period_, from which the table, the chart and printTo all draw, so a printout
 * matches the figures on screen. An empty period_ means there is nothing to print, and the summary
 * label then holds the reason.
 */
#include "windows/foodcost/FoodCostVarianceWindow.h"

#include "app/AppContext.h"
#include "app/CommandGuard.h"
#include "app/Prompter.h"
#include "app/TextColors.h"
#include "costing/StockCounts.h"
#include "format/Money.h"
#include "format/NumberText.h"
#include "framework/DialogButtons.h"
#include "framework/ReportList.h"
#include "framework/ReportRun.h"
#include "reports/VarianceReport.h"
#include "store/StoreError.h"
#include "windows/foodcost/VarianceChart.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pantrio {

FoodCostVarianceWindow::FoodCostVarianceWindow(AppContext& context, Database& db, QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , db_(db)
    , from_(new QComboBox(this))
    , to_(new QComboBox(this))
    , summary_(new QLabel(this))
    , gaps_(new QLabel(this))
    , items_(new ReportList({{"Item", 2600},
                             {"Unit", 900},
                             {"Opening", 900, false, Qt::AlignRight},
                             {"Received", 900, false, Qt::AlignRight},
                             {"Closing", 900, false, Qt::AlignRight},
                             {"Used", 900, false, Qt::AlignRight},
                             {"In Theory", 900, false, Qt::AlignRight},
                             {"Variance", 900, false, Qt::AlignRight},
                             {"Value", 1000, false, Qt::AlignRight}},
                            this))
    , chart_(new VarianceChart(this)) {
    setObjectName("frmFoodCostVariance");
    setWindowTitle("Food Cost Variance - Pantrio");
    from_->setObjectName("cboFromCount");
    to_->setObjectName("cboToCount");
    summary_->setObjectName("lblVarianceSummary");
    summary_->setWordWrap(true);
    gaps_->setObjectName("lblVarianceGaps");
    gaps_->setWordWrap(true);
    QPalette warning = gaps_->palette();
    warning.setColor(QPalette::WindowText, TextColors::warning(warning));
    gaps_->setPalette(warning);
    items_->setObjectName("lvVariance");
    items_->setAccessibleName("Items bought");
    items_->setStretchColumn(0);
    try {
        // Both boxes get the same dates in the same order. The date itself is stored as item data,
        // so refresh never has to parse the displayed text.
        for (const ClosedCount& count : StockCounts::closed(db_))
            for (QComboBox* list : {from_, to_})
                list->addItem(count.date.toString("M/d/yyyy"), count.date);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    // The last period: from the count before the newest to the newest.
    to_->setCurrentIndex(0);
    // With three counts this picks index 1. With a single count it picks 0, the same as the other
    // box, and with none it gives -1, which is no selection.
    from_->setCurrentIndex(std::min(1, from_->count() - 1));
    // Connected only after the starting dates are set, so that setting them does not compute
    // periods; the constructor's last line does the first refresh.
    for (QComboBox* list : {from_, to_})
        connect(list, &QComboBox::currentIndexChanged, this, &FoodCostVarianceWindow::refresh);

    auto* counts = new QFormLayout;
    counts->addRow("From the count of &day:", from_);
    counts->addRow("To the count of da&y:", to_);
    auto* buttons = printPdfCloseButtons(this, context_, "Food Cost Variance",
                                         [this](const QString& pdfPath) { printTo(pdfPath); });
    auto* chartLabel = new QLabel("The &largest variances, by their value:", this);
    chartLabel->setBuddy(chart_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(counts);
    layout->addWidget(summary_);
    layout->addWidget(gaps_);
    layout->addWidget(items_, 3);
    layout->addWidget(chartLabel);
    layout->addWidget(chart_, 2);
    layout->addLayout(buttons);
    resize(940, 640);
    refresh();
}

void FoodCostVarianceWindow::refresh() {
    items_->clear();
    // Dropped before anything can fail, so that after an early return printTo cannot print the
    // period of an earlier choice.
    period_.reset();
    gaps_->clear();
    gaps_->hide();
    // The boxes hold the same counts, so testing one is enough. Fewer than two closed counts
    // cannot bound a period.
    if (to_->count() < 2) {
        summary_->setText(
            QString("Close a count at the start and at the end of a period first (Close Count in "
                    "the Inventory window or on the order sheet): %1 closed so far.")
                .arg(to_->count()));
        items_->addNoticeRow("No period between two counts");
        chart_->showItems({});
        return;
    }
    try {
        period_ = FoodCostVariance::of(db_, from_->currentData().toDate(), to_->currentData().toDate());
    } catch (const StoreError& error) {
        // Makes a sentence of the error text: "no such count" would become "No such count."
        summary_->setText(error.text().left(1).toUpper() + error.text().mid(1) + '.');
        items_->addNoticeRow("No period between these counts");
        chart_->showItems({});
        return;
    }
    summary_->setText(VarianceReport::summary(*period_));
    gaps_->setText(period_->incompleteText());
    // The label takes up room only when the period has something incomplete to report.
    gaps_->setVisible(!gaps_->text().isEmpty());
    const auto quantity = [](double figure) { return NumberText::fixed(figure, 2); };
    for (const ItemVariance& item : period_->items) {
        // An item without a value is marked "no price", which keeps it apart from one whose
        // variance is worth zero.
        const std::optional<double> value = item.varianceValue();
        items_->addRow({item.item, item.unit, quantity(item.opening), quantity(item.received),
                        quantity(item.closing), quantity(item.actualUsage()), quantity(item.theoretical),
                        quantity(item.variance()), value ? Money::currency(*value) : QString("no price")});
    }
    if (period_->items.isEmpty())
        items_->addNoticeRow("Nothing was counted, received or used in the period");
    // Runs after the rows are in, since the widths follow the cells' contents.
    items_->fitColumnsToCells();
    chart_->showItems(period_->items);
}

void FoodCostVarianceWindow::printTo(const QString& pdfPath) {
    // Without a period the summary already says why, either too few counts or the error of the
    // last refresh, so the same text answers the print command.
    if (!period_) {
        context_.prompter.inform(summary_->text());
        return;
    }
    // The report is made from the stored period, without reading the database for the figures
    // again.
    ReportRun run(context_, this, pdfPath);
    run.run(VarianceReport::definition(*period_), VarianceReport::rows(*period_));
}

} // namespace pantrio
