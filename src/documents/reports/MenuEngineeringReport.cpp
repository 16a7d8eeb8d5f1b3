/*
 * Lays out an engineered menu as a printed report and turns its dishes into text. The layout and
 * the rows are built separately and meet through field names: "section", "dish" and "figure1" to
 * "figure6". The captions, the column positions and the figures share one order, with the class
 * last, and the last column is treated differently throughout. Amounts are formatted before they
 * reach the report, so its fields print them unchanged.
 */
#include "reports/MenuEngineeringReport.h"

#include "format/Money.h"
#include "format/NumberText.h"

namespace pantrio::MenuEngineeringReport {

namespace {

using namespace ReportItems;

constexpr int width = 10800;
constexpr int firstFigure = 3600;
constexpr int figurePitch = 1200;
constexpr int figureWidth = 1150;

// The order must match that of figures(), since caption c heads the field numbered c + 1. Position
// and alignment treat the last entry as the class.
const QStringList captions{"Sold", "Mix", "Price", "Portion Cost", "Margin", "Class"};

// The class, a word, stands apart from the figures before it, out to the margin.
int columnLeft(int column) {
    // Margin, column 4, starts at 3600 + 4 * 1200 = 8400 and ends at 9550; Class starts at 9600 +
    // 250 = 9850, leaving a gap between the right-aligned figure and the left-aligned word.
    return firstFigure + column * figurePitch + (column == captions.size() - 1 ? 250 : 0);
}

int columnWidth(int column) {
    // The class takes what is left of the page: 10800 - 9850 = 950.
    return column == captions.size() - 1 ? width - columnLeft(column) : figureWidth;
}

// A figure that could not be worked out prints as blank, which keeps it apart from a real zero.
QString money(const std::optional<double>& figure) {
    return figure ? Money::currency(*figure) : QString();
}

// Takes a fraction, not a percentage: 0.25 prints as 25.00%.
QString share(const std::optional<double>& fraction) {
    return fraction ? NumberText::fixed(*fraction * 100, 2) + QLatin1Char('%') : QString();
}

} // namespace

QString summary(const EngineeredMenu& menu) {
    return QStringLiteral("%1 sold; popular from a %2 share; average margin %3")
        .arg(NumberText::counted(menu.sold, "dish", "dishes"),
             menu.popularMix ? share(menu.popularMix) : QStringLiteral("no"),
             menu.averageMargin ? money(menu.averageMargin) : QStringLiteral("none"));
}

// One text per caption, in the same order. A dish without a class says so in words, while its
// missing amounts stay blank.
QStringList figures(const EngineeredDish& dish) {
    return {NumberText::plain(dish.sold),
            share(dish.mix),
            money(dish.price),
            money(dish.portionCost),
            money(dish.margin),
            dish.dishClass ? EngineeredDish::nameOf(*dish.dishClass) : QStringLiteral("not classed")};
}

// The dishes themselves are not placed here; the menu is needed for the summary line in the page
// header.
ReportDefinition definition(const QString& menuName, const QDate& from, const QDate& to,
                            const EngineeredMenu& menu) {
    ReportDefinition report;
    report.caption = QStringLiteral("Menu Engineering");
    report.pageHeader.items << label(QStringLiteral("Menu Engineering"), 0, 0, width, {14, true})
                            << label(QStringLiteral("%1, sold from %2 to %3")
                                         .arg(menuName, from.toString(QStringLiteral("M/d/yyyy")),
                                              to.toString(QStringLiteral("M/d/yyyy"))),
                                     0, 380, width)
                            << label(summary(menu), 0, 640, width);
    report.pageHeader.height = 960;
    Band& columns = report.groupHeader;
    columns.items << label(QStringLiteral("Dish"), 0, 60, 4000, {9, true});
    for (int c = 0; c < captions.size(); ++c)
        columns.items << label(captions[c], columnLeft(c), 60, columnWidth(c), {9, true},
                               c == captions.size() - 1 ? Qt::AlignLeft : Qt::AlignRight);
    columns.items << rule(0, 320, width);
    columns.height = 380;
    columns.repeats = true;
    // rows() gives each dish the same section value, so the whole list is one group and the column
    // captions in its header belong to all of it.
    report.groupField = QStringLiteral("section");
    report.detail.items << field(QStringLiteral("dish"), 0, 0, firstFigure - 100);
    // Uses the same left edge, width and alignment as the captions, so the figures stand under
    // their headings.
    for (int c = 0; c < captions.size(); ++c)
        report.detail.items << field(QStringLiteral("figure%1").arg(c + 1), columnLeft(c), 0, columnWidth(c),
                                     ValueFormat::Plain,
                                     c == captions.size() - 1 ? Qt::AlignLeft : Qt::AlignRight);
    report.detail.height = 260;
    report.reportFooter.items << label(
        QStringLiteral("A star sells and earns; a plowhorse sells but earns less; a "
                       "puzzle earns but sells less; a dog does neither."),
        0, 200, width, {9, false, true});
    report.reportFooter.height = 500;
    report.pageFooter = pageNumbers(QStringLiteral("Page"));
    return report;
}

QList<ReportRow> rows(const EngineeredMenu& menu) {
    QList<ReportRow> printed;
    for (const EngineeredDish& dish : menu.dishes) {
        ReportRow row;
        row.set(QStringLiteral("section"), QStringLiteral("dishes"));
        row.set(QStringLiteral("dish"), dish.recipe);
        const QStringList shown = figures(dish);
        // Field names count from 1, so the sold figure is figure1 and the class figure6, as the
        // detail band expects.
        for (int c = 0; c < shown.size(); ++c)
            row.set(QStringLiteral("figure%1").arg(c + 1), shown[c]);
        printed << row;
    }
    return printed;
}

} // namespace pantrio::MenuEngineeringReport
