/*
 * Builds two groups of radio buttons, one for the report and one for its order, and turns the
 * position of the checked button into an enum value. The buttons are listed in the order they are
 * made, so that order has to match InventoryReports::Kind and InventoryReports::Order. The two
 * push buttons only emit printRequested; the receiver then reads the choices back from the tab.
 */
#include "windows/inventory/InventoryPrintTab.h"

#include "framework/ScopedPrintTab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pantrio {

InventoryPrintTab::InventoryPrintTab(QWidget* parent)
    : QWidget(parent) {
    auto* reports = new QGroupBox("            Print Options", this);
    auto* reportLayout = new QVBoxLayout(reports);
    const struct {
        const char* name;
        const char* caption;
    } choices[] = {{"chkInventory", "Inventory List"},
                   {"chkPurchase", "Purchase List - with prices"},
                   {"chkPurchaseByDay", "Purchase List - by day"}};
    for (const auto& choice : choices) {
        auto* option = new QRadioButton(choice.caption, reports);
        option->setObjectName(choice.name);
        reportLayout->addWidget(option);
        reports_ << option;
    }

    // Radio buttons exclude each other within one parent. A group box for each set keeps the
    // choice of order from clearing the choice of report.
    auto* sortFrame = new QGroupBox("Sort Options", this);
    auto* sortLayout = new QVBoxLayout(sortFrame);
    for (const char* caption : {"   Name", "   Section", "   Purveyor", "   Date"}) {
        auto* option = new QRadioButton(caption, sortFrame);
        option->setObjectName("optSortPrint");
        sortLayout->addWidget(option);
        sorts_ << option;
    }

    auto* print = new QPushButton("&Print", this);
    print->setObjectName("cmdPrint");
    connect(print, &QPushButton::clicked, this, [this] { Q_EMIT printRequested(false); });
    auto* exportPdf = new QPushButton("Export PDF...", this);
    exportPdf->setObjectName("cmdExportPdf");
    connect(exportPdf, &QPushButton::clicked, this, [this] { Q_EMIT printRequested(true); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(exportPdf);

    auto* options = new QHBoxLayout;
    options->addWidget(reports, 1);
    options->addWidget(sortFrame, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addStretch();
    layout->addLayout(buttons);
    // Comes last because first() needs both lists filled. From here on each group has a checked
    // button.
    reset();
}

void InventoryPrintTab::reset() {
    reports_.first()->setChecked(true);
    sorts_.first()->setChecked(true);
}

InventoryReports::Kind InventoryPrintTab::report() const {
    return InventoryReports::Kind(checkedIndex(reports_));
}

InventoryReports::Order InventoryPrintTab::order() const {
    return InventoryReports::Order(checkedIndex(sorts_));
}

} // namespace pantrio

namespace pantrio {

// With the third button checked, report() is Kind(2) and entry 2 gives "Purchase List - by day".
QString InventoryPrintTab::reportName() const {
    return reports_.at(int(report()))->text();
}

} // namespace pantrio
