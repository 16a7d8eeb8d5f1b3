#include "windows/pricelist/PriceImpactWindow.h"

#include "format/Money.h"
#include "framework/ReportList.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

namespace {

QString money(const std::optional<double>& amount) {
    return amount ? Money::currency(*amount) : QString();
}

QString share(const std::optional<double>& fraction) {
    return fraction ? Money::percent(*fraction) : QString();
}

QString counted(qsizetype count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

} // namespace

PriceImpactWindow::PriceImpactWindow(const QString& what, const PriceImpact& impact, QWidget* parent)
    : QDialog(parent) {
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
    int over = 0;
    for (const RecipeImpact& r : impact.recipes) {
        QTreeWidgetItem* row = recipes->addRow(
            {r.name, money(r.before.batchTotal), money(r.after.batchTotal), money(r.before.costPerYieldUnit),
             money(r.after.costPerYieldUnit), share(r.before.foodCost), share(r.after.foodCost),
             share(r.desiredFoodCost), money(r.after.requiredSellingPrice)});
        if (r.nowExceedsDesired()) {
            ++over;
            for (int c = 0; c < recipes->columnCount(); ++c) {
                QFont bold = row->font(c);
                bold.setBold(true);
                row->setFont(c, bold);
                row->setForeground(c, QColor(0xb0, 0x1e, 0x1e));
            }
            row->setToolTip(0, QStringLiteral("Now over its desired food cost"));
        }
    }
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
    summary->setText(
        impact.recipes.isEmpty()
            ? QStringLiteral("%1 changes the cost of no recipe.").arg(what)
            : QStringLiteral("%1 changes the cost of %2, %3 now over the desired food cost (marked), on %4.")
                  .arg(what, counted(impact.recipes.size(), "recipe", "recipes"))
                  .arg(over)
                  .arg(counted(impact.menus.size(), "menu", "menus")));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(new QLabel(QStringLiteral("Recipes"), this));
    layout->addWidget(recipes, 3);
    layout->addWidget(new QLabel(QStringLiteral("Menus"), this));
    layout->addWidget(menus, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(980, 560);
}

} // namespace pantrio
