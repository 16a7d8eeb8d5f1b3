/*
 * Shows what a price change does to recipes and menus, as a sentence of summary above two lists of
 * figures before and after. The constructor fills the lists once from the impact it is given, and
 * nothing updates them afterwards. Printing does not read the lists: printTo builds its report
 * from impact_ and what_.
 */
#include "windows/pricelist/PriceImpactWindow.h"

#include "app/AppContext.h"
#include "app/CommandGuard.h"
#include "app/TextColors.h"
#include "format/Money.h"
#include "framework/DialogButtons.h"
#include "framework/ReportList.h"
#include "framework/ReportRun.h"
#include "reports/PriceImpactReport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

namespace {

// A figure that could not be given stays an empty cell, so it cannot be mistaken for an amount of
// zero.
QString money(const std::optional<double>& amount) {
    return amount ? Money::currency(*amount) : QString();
}

// Takes a fraction, as its parameter says, and leaves the cell empty when there is none, as money
// does.
QString share(const std::optional<double>& fraction) {
    return fraction ? Money::percent(*fraction) : QString();
}

} // namespace

PriceImpactWindow::PriceImpactWindow(AppContext& context, const QString& what, const PriceImpact& impact,
                                     QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , what_(what)
    , impact_(impact) {
    setObjectName(QStringLiteral("frmPriceImpact"));
    setWindowTitle(QStringLiteral("Price Change Impact - Pantrio"));

    const auto right = Qt::AlignRight;
    auto* recipes = new ReportList({{QStringLiteral("Recipe"), 2600},
                                    {QStringLiteral("Batch Was"), 1100, false, right},
                                    {QStringLiteral("Batch Now"), 1100, false, right},
                                    {QStringLiteral("Unit Was"), 1100, false, right},
                                    {QStringLiteral("Unit Now"), 1100, false, right},
                                    {QStringLiteral("Food Cost Was"), 1200, false, right},
                                    {QStringLiteral("Food Cost Now"), 1200, false, right},
                                    {QStringLiteral("Desired"), 900, false, right},
                                    {QStringLiteral("Price Needed Now"), 1400, false, right}},
                                   this);
    recipes->setObjectName(QStringLiteral("lvRecipes"));
    recipes->setAccessibleName(QStringLiteral("Recipes"));
    for (const RecipeImpact& r : impact.recipes) {
        // The cells must follow the order of the headings above, each figure before the change
        // next to the same figure after it. The last column has only its value after the change.
        QTreeWidgetItem* row = recipes->addRow(
            {r.name, money(r.before.batchTotal), money(r.after.batchTotal), money(r.before.costPerYieldUnit),
             money(r.after.costPerYieldUnit), share(r.before.foodCost), share(r.after.foodCost),
             share(r.desiredShare()), money(r.after.requiredSellingPrice)});
        // Marks the recipes that nowExceedsDesired picks out. Bold type goes with the colour, so
        // the mark does not depend on colour alone.
        if (r.nowExceedsDesired()) {
            // A tree item keeps its font and text colour for each column separately, so the whole
            // row has to be marked cell by cell.
            for (int c = 0; c < recipes->columnCount(); ++c) {
                QFont bold = row->font(c);
                bold.setBold(true);
                row->setFont(c, bold);
                row->setForeground(c, TextColors::warning(recipes->palette(), QPalette::Base));
            }
            row->setToolTip(0, QStringLiteral("Now over its desired food cost"));
        }
    }
    // The name column takes up the spare width. The columns are fitted only now, when the rows are
    // in, because the fit goes by the cells' contents.
    recipes->setStretchColumn(0);
    recipes->fitColumnsToCells();

    auto* menus = new ReportList({{QStringLiteral("Menu"), 2600},
                                  {QStringLiteral("A la Carte Was"), 1400, false, right},
                                  {QStringLiteral("A la Carte Now"), 1400, false, right},
                                  {QStringLiteral("Banquet Was"), 1400, false, right},
                                  {QStringLiteral("Banquet Now"), 1400, false, right}},
                                 this);
    menus->setObjectName(QStringLiteral("lvMenus"));
    menus->setAccessibleName(QStringLiteral("Menus"));
    for (const MenuImpact& m : impact.menus)
        menus->addRow({m.name, share(m.carteBefore), share(m.carteAfter), share(m.banquetBefore),
                       share(m.banquetAfter)});
    menus->setStretchColumn(0);
    menus->fitColumnsToCells();

    auto* summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("lblSummary"));
    summary->setWordWrap(true);
    summary->setText(impact.summary(what));

    // The buttons hand the path of the PDF to printTo, which passes it on to the report run.
    auto* buttons = printPdfCloseButtons(this, context_, QStringLiteral("Price Change Impact"),
                                         [this](const QString& pdfPath) { printTo(pdfPath); });

    auto* layout = new QVBoxLayout(this);
    // The stretch factors share spare height three to one between recipes and menus; the summary
    // and the headings have none.
    layout->addWidget(summary);
    layout->addWidget(new QLabel(QStringLiteral("Recipes"), this));
    layout->addWidget(recipes, 3);
    layout->addWidget(new QLabel(QStringLiteral("Menus"), this));
    layout->addWidget(menus, 1);
    layout->addLayout(buttons);
    resize(980, 560);
}

// Works from the stored impact, so the list's column widths, bold rows and colours have no part in
// the printed report.
void PriceImpactWindow::printTo(const QString& pdfPath) {
    ReportRun run(context_, this, pdfPath);
    run.run(PriceImpactReport::definition(impact_, what_), PriceImpactReport::rows(impact_));
}

} // namespace pantrio
