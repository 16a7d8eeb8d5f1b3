/*
 * Turns one food cost period into what the report layout takes: a landscape page definition and
 * the rows to fill it. definition() and rows() never call each other and meet only through column
 * names, so a field named in one must be set under the same name in the other. Figures become text
 * here, before layout, and summary() supplies the revenue and cost line of the page header.
 */
#include "reports/VarianceReport.h"

#include "format/Money.h"
#include "format/NumberText.h"
#include "reports/ReportLayout.h"

namespace pantrio::VarianceReport {

namespace {

using namespace ReportItems;

// Landscape: the item and its unit, then eight figures.
constexpr int width = 14400;
// Figure c starts at 4800 + c * 1200 and is 1150 wide, leaving 50 between neighbours: the last
// caption, c = 6, spans 12000 to 13150, inside the width of 14400.
constexpr int firstFigure = 4800;
constexpr int figurePitch = 1200;
constexpr int figureWidth = 1150;

// Same order as the figures list in rows(): caption c stands over field figure(c + 1), so a column
// is added or moved in both places.
const QStringList captions{"Opening", "Received", "Closing", "Used", "In Theory", "Variance", "Value"};

QString quantity(double figure) {
    return NumberText::fixed(figure, 2);
}

QString day(const QDate& date) {
    return date.toString(QStringLiteral("M/d/yyyy"));
}

QString share(const std::optional<double>& fraction) {
    return fraction ? ReportLayout::format(*fraction, ValueFormat::Percent) : QStringLiteral("none");
}

} // namespace

QString summary(const FoodCostPeriod& period) {
    // All five texts go in through one arg call, so a percent sign inside one is not taken for a
    // place marker.
    QString text = QStringLiteral("Revenue %1; theoretical food cost %2 (%3); actual %4 (%5)")
                       .arg(Money::currency(period.revenue), share(period.theoreticalFoodCost()),
                            Money::currency(period.theoreticalCost), share(period.actualFoodCost()),
                            Money::currency(period.actualCost));
    // Both shares must be present before they are dereferenced. Theoretical 0.30 against actual
    // 0.325 gives a gap of 2.5 points; an actual below the theoretical gives a negative one.
    if (period.theoreticalFoodCost() && period.actualFoodCost())
        text +=
            QStringLiteral("; gap %1 points")
                .arg(NumberText::fixed((*period.actualFoodCost() - *period.theoreticalFoodCost()) * 100, 2));
    return text;
}

ReportDefinition definition(const FoodCostPeriod& period) {
    ReportDefinition report;
    report.caption = QStringLiteral("Food Cost Variance");
    report.page = {15840, 12240};
    report.pageHeader.items << label(QStringLiteral("Food Cost Variance"), 0, 0, width, {14, true})
                            << label(QStringLiteral("From the count of %1 to the count of %2")
                                         .arg(day(period.from), day(period.to)),
                                     0, 380, width)
                            << label(summary(period), 0, 640, width)
                            << label(period.incompleteText(), 0, 900, width, {10, false, true});
    report.pageHeader.height = 1200;
    // The captions over the figures, under the summary on every page.
    Band& columns = report.groupHeader;
    columns.items << label(QStringLiteral("Item"), 0, 60, 3000, {9, true})
                  << label(QStringLiteral("Unit"), 3300, 60, 1400, {9, true});
    for (int c = 0; c < captions.size(); ++c)
        columns.items << label(captions[c], firstFigure + c * figurePitch, 60, figureWidth, {9, true},
                               Qt::AlignRight);
    columns.items << rule(0, 320, width);
    columns.height = 380;
    columns.repeats = true;
    // rows() gives every row the same section, so the whole report is one group and its header
    // serves as the column headings.
    report.groupField = QStringLiteral("section");
    report.detail.items << field(QStringLiteral("item"), 0, 0, 3200)
                        << field(QStringLiteral("unit"), 3300, 0, 1400);
    for (int c = 0; c < captions.size(); ++c)
        report.detail.items << field(QStringLiteral("figure%1").arg(c + 1), firstFigure + c * figurePitch, 0,
                                     figureWidth, ValueFormat::Plain, Qt::AlignRight);
    report.detail.height = 260;
    report.pageFooter = pageNumbers(QStringLiteral("Page"));
    // moveLeft keeps the item's size and puts its left edge at 11400; last() needs a footer with
    // at least one item.
    report.pageFooter.items.last().at.moveLeft(width - 3000);
    return report;
}

QList<ReportRow> rows(const FoodCostPeriod& period) {
    QList<ReportRow> printed;
    for (const ItemVariance& item : period.items) {
        ReportRow row;
        row.set(QStringLiteral("section"), QStringLiteral("items"));
        row.set(QStringLiteral("item"), item.item);
        row.set(QStringLiteral("unit"), item.unit);
        // Kept optional so that a missing value prints as words, not as a zero amount.
        const std::optional<double> value = item.varianceValue();
        const QStringList figures{quantity(item.opening),
                                  quantity(item.received),
                                  quantity(item.closing),
                                  quantity(item.actualUsage()),
                                  quantity(item.theoretical),
                                  quantity(item.variance()),
                                  value ? Money::currency(*value) : QStringLiteral("no price")};
        for (int c = 0; c < figures.size(); ++c)
            row.set(QStringLiteral("figure%1").arg(c + 1), figures[c]);
        printed << row;
    }
    return printed;
}

} // namespace pantrio::VarianceReport
