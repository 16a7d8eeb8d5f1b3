/*
 * Weighs a menu's sales between two typed days and shows the result as a summary, a list and a
 * chart. The constructor fills in the seven days ending on the last sale and calls showDays, which
 * Enter and the Show button run as well. showDays keeps the result in menu_ together with the days
 * it was worked out for, and printTo prints from those rather than from the boxes. While menu_ is
 * empty there is nothing to print, and printTo gives the summary's text as the reason.
 */
#include "windows/foodcost/MenuEngineeringWindow.h"

#include "app/AppContext.h"
#include "app/CommandGuard.h"
#include "app/Prompter.h"
#include "format/DateText.h"
#include "framework/DialogButtons.h"
#include "framework/FocusRules.h"
#include "framework/ReportList.h"
#include "framework/ReportRun.h"
#include "reports/MenuEngineeringReport.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "windows/foodcost/MenuEngineeringChart.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

namespace {

// The last day anything was sold; today when nothing was.
QDate lastSale(Database& db) {
    // A database without the table gives today instead of a failed query.
    if (db.hasTable("Sale")) {
        Statement last = db.prepare("SELECT max(SaleDate) FROM Sale");
        // max() over no rows still returns one row, holding null, so a successful step alone does
        // not prove there was a sale.
        if (last.step() && !last.isNull(0))
            return QDate::fromString(last.text(0), Qt::ISODate);
    }
    return QDate::currentDate();
}

} // namespace

// The context and the database are kept by reference and have to outlive the window.
MenuEngineeringWindow::MenuEngineeringWindow(AppContext& context, Database& db, qint64 menuKey,
                                             const QString& menuName, QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , db_(db)
    , menuKey_(menuKey)
    , menuName_(menuName)
    , from_(new QLineEdit(this))
    , to_(new QLineEdit(this))
    , summary_(new QLabel(this))
    , dishes_(new ReportList({{"Dish", 2800},
                              {"Sold", 800, false, Qt::AlignRight},
                              {"Mix", 900, false, Qt::AlignRight},
                              {"Price", 900, false, Qt::AlignRight},
                              {"Portion Cost", 1100, false, Qt::AlignRight},
                              {"Margin", 900, false, Qt::AlignRight},
                              {"Class", 1100}},
                             this))
    , chart_(new MenuEngineeringChart(this)) {
    setObjectName("frmMenuEngineering");
    setWindowTitle("Menu Engineering - " + menuName + " - Pantrio");
    from_->setObjectName("txtFromDate");
    to_->setObjectName("txtToDate");
    summary_->setObjectName("lblEngineeringSummary");
    summary_->setWordWrap(true);
    dishes_->setObjectName("lvDishes");
    dishes_->setAccessibleName("Dishes of the menu");
    dishes_->setStretchColumn(0);
    QDate last = QDate::currentDate();
    try {
        // A failed read is reported and the window still opens, with today as the last day.
        last = lastSale(db_);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    // Both ends count, so six days back makes a week: a last sale on the 14th gives the 8th to the
    // 14th.
    from_->setText(DateText::toDisplay(last.addDays(-6)));
    to_->setText(DateText::toDisplay(last));
    for (QLineEdit* box : {from_, to_}) {
        selectAllOnFocus(box);
        connect(box, &QLineEdit::returnPressed, this, &MenuEngineeringWindow::showDays);
    }

    auto* show = new QPushButton("&Show", this);
    show->setObjectName("cmdShow");
    // Buttons in a dialog are auto-default, so Enter in a box could press this one on top of
    // returnPressed and work out the days twice.
    show->setAutoDefault(false);
    connect(show, &QPushButton::clicked, this, &MenuEngineeringWindow::showDays);
    auto* days = new QHBoxLayout;
    auto* fromLabel = new QLabel("Sold &from:", this);
    fromLabel->setBuddy(from_);
    auto* toLabel = new QLabel("&to:", this);
    toLabel->setBuddy(to_);
    days->addWidget(fromLabel);
    days->addWidget(from_);
    days->addWidget(toLabel);
    days->addWidget(to_);
    days->addWidget(show);
    days->addStretch();

    // Made before the lookup below, which finds cmdClose by name among the window's children.
    auto* buttons = printPdfCloseButtons(this, context_, "Menu Engineering",
                                         [this](const QString& pdfPath) { printTo(pdfPath); });
    // Enter in a day's box shows those days, rather than closing the window.
    findChild<QPushButton*>("cmdClose")->setDefault(false);
    auto* chartLabel = new QLabel("&Where each dish stands:", this);
    chartLabel->setBuddy(chart_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(days);
    layout->addWidget(summary_);
    // Spare height is shared two parts to the list and three to the chart.
    layout->addWidget(dishes_, 2);
    layout->addWidget(chartLabel);
    layout->addWidget(chart_, 3);
    layout->addLayout(buttons);
    resize(820, 680);
    // Comes last because it reads the boxes and fills the summary, the list and the chart.
    showDays();
}

// A day that cannot be read leaves the earlier result standing, on screen and for printing. Once
// both days are read, the old result is dropped before the new one is sought, so a failure cannot
// leave outdated figures to be printed.
void MenuEngineeringWindow::showDays() {
    const std::optional<QDate> from = DateText::fromTyped(from_->text());
    const std::optional<QDate> to = DateText::fromTyped(to_->text());
    if (!from || !to) {
        // The focus goes to the first box at fault: the from box when both are wrong, the to box
        // when just that one is.
        context_.prompter.inform(notAValidDate());
        (from ? to_ : from_)->setFocus();
        return;
    }
    dishes_->clear();
    menu_.reset();
    // The same day in both boxes is accepted and weighs that single day.
    if (*to < *from) {
        summary_->setText("The last day must not come before the first.");
        dishes_->addNoticeRow("No days to weigh");
        chart_->showMenu({});
        return;
    }
    try {
        // If this throws, nothing is assigned and menu_ stays empty from the reset above.
        menu_ = MenuEngineering::of(db_, menuKey_, *from, *to);
    } catch (const StoreError& error) {
        summary_->setText(error.text());
        chart_->showMenu({});
        return;
    }
    // Kept apart from the boxes, which can be edited without pressing Show; a printout then still
    // names the days its figures belong to.
    shownFrom_ = *from;
    shownTo_ = *to;
    summary_->setText(MenuEngineeringReport::summary(*menu_));
    // The recipe fills the first of seven columns, so figures() has to supply the other six in the
    // order of the headings.
    for (const EngineeredDish& dish : menu_->dishes)
        dishes_->addRow(QStringList{dish.recipe} + MenuEngineeringReport::figures(dish));
    if (menu_->dishes.isEmpty())
        dishes_->addNoticeRow("No recipes for this menu");
    // Follows the rows, since the widths are taken from the cells.
    dishes_->fitColumnsToCells();
    chart_->showMenu(*menu_);
}

void MenuEngineeringWindow::printTo(const QString& pdfPath) {
    // After days typed in the wrong order, for example, the message is that the last day must not
    // come before the first.
    if (!menu_) {
        context_.prompter.inform(summary_->text());
        return;
    }
    ReportRun run(context_, this, pdfPath);
    run.run(MenuEngineeringReport::definition(menuName_, shownFrom_, shownTo_, *menu_),
            MenuEngineeringReport::rows(*menu_));
}

} // namespace pantrio
