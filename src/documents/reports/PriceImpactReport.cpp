/*
 * Describes a price change as a printable report in two halves that meet only through column
 * names. rows() formats the figures of an impact and stores them as text under names such as
 * "top1", "caption1" and "figure1", while definition() places fields that read the same names. A
 * name or column count changed in one half has to change in the other. Figure columns are numbered
 * from 1 to 8 throughout.
 */
#include "reports/PriceImpactReport.h"

#include "reports/ReportLayout.h"

namespace pantrio::PriceImpactReport {

namespace {

using namespace ReportItems;

// Landscape, for eight figures a row beside the name.
constexpr int width = 14400;
constexpr int nameLeft = 240;
constexpr int firstFigure = 3900;
// Leaves 50 twips between columns. The eighth runs from 13000 to 14250, inside the 14400 of
// `width`.
constexpr int figurePitch = 1300;
constexpr int figureWidth = 1250;
constexpr int figures = 8;

int figureLeft(int column) {
    return firstFigure + (column - 1) * figurePitch;
}

// The first three pairs of figures ("Was", "Now") share a caption above them; the last two
// figures have one each.
bool spansPair(int column) {
    // True for 1, 3 and 5. Columns 2, 4 and 6 get no top caption field of their own.
    return column % 2 == 1 && column <= 5;
}

// Recipes and menus print different figures under one layout: each row carries its section's
// captions, which the section's header prints from its first row, and its figures already formatted.
struct Section {
    QString title;
    QString nameCaption;
    QStringList topCaptions; // by figure column; those within a pair only at its first
    QStringList figureCaptions;
};

// The empty top captions hold the places of columns 2, 4 and 6, so that "Desired", at index 6,
// becomes "top7".
const Section recipeSection{
    QStringLiteral("Recipes whose cost changes"),
    QStringLiteral("Recipe"),
    {"Batch Cost", "", "Cost per Unit", "", "Food Cost", "", "Desired", "Price Needed"},
    {"Was", "Now", "Was", "Now", "Was", "Now", "Food Cost", "Now"}};

// Menus have two pairs only, so their rows set nothing for columns 5 to 8.
const Section menuSection{QStringLiteral("Menus that hold them"),
                          QStringLiteral("Menu"),
                          {"A la Carte Food Cost", "", "Banquet Food Cost"},
                          {"Was", "Now", "Was", "Now"}};

// A missing amount gives an empty text, while an amount of zero still prints as "$0.00".
QString money(const std::optional<double>& amount) {
    return amount ? ReportLayout::format(*amount, ValueFormat::Money) : QString();
}

// Takes a fraction, not a percentage: 0.25 prints as "25.00%".
QString share(const std::optional<double>& fraction) {
    return fraction ? ReportLayout::format(*fraction, ValueFormat::Percent) : QString();
}

// `values` must follow the column order of the section's captions, as position alone ties a figure
// to its caption.
ReportRow row(const Section& section, const QString& name, bool marked, const QStringList& values) {
    ReportRow row;
    // The title is also the group key, so the two sections need different titles.
    row.set(QStringLiteral("section"), section.title);
    row.set(QStringLiteral("namecaption"), section.nameCaption);
    for (qsizetype i = 0; i < section.topCaptions.size(); ++i)
        row.set(QStringLiteral("top%1").arg(i + 1), section.topCaptions[i]);
    for (qsizetype i = 0; i < section.figureCaptions.size(); ++i)
        row.set(QStringLiteral("caption%1").arg(i + 1), section.figureCaptions[i]);
    row.set(QStringLiteral("name"), name);
    row.set(QStringLiteral("mark"), marked ? QStringLiteral("*") : QString());
    for (qsizetype i = 0; i < values.size(); ++i)
        row.set(QStringLiteral("figure%1").arg(i + 1), values[i]);
    return row;
}

// Replaces the item's whole style, so an italic set before would be lost.
ReportItem bold(ReportItem item, double points) {
    item.style = {points, true};
    return item;
}

} // namespace

ReportDefinition definition(const PriceImpact& impact, const QString& what) {
    ReportDefinition report;
    report.caption = QStringLiteral("Price Change Impact");
    // The default margins of 720 on each side leave 14400 twips across, which is `width`.
    report.page = {15840, 12240};

    report.pageHeader.items << label(QStringLiteral("Price Change Impact"), 0, 0, width, {14, true})
                            << label(impact.summary(what), 0, 380, width) << rule(0, 700, width);
    report.pageHeader.height = 780;

    Band& section = report.groupHeader;
    section.items << bold(field(QStringLiteral("section"), 0, 120, width), 11);
    // A pair's caption is centred over both its columns, 1300 + 1250 = 2550 twips. Columns 7 and 8
    // align theirs right, over their own figures.
    for (int column = 1; column <= figures; ++column) {
        const int left = figureLeft(column);
        if (spansPair(column))
            section.items << bold(field(QStringLiteral("top%1").arg(column), left, 420,
                                        figurePitch + figureWidth, ValueFormat::Plain, Qt::AlignCenter),
                                  9);
        else if (column > figures - 2)
            section.items << bold(field(QStringLiteral("top%1").arg(column), left, 420, figureWidth,
                                        ValueFormat::Plain, Qt::AlignRight),
                                  9);
        section.items << bold(field(QStringLiteral("caption%1").arg(column), left, 640, figureWidth,
                                    ValueFormat::Plain, Qt::AlignRight),
                              9);
    }
    section.items << bold(field(QStringLiteral("namecaption"), nameLeft, 640, 3000), 9)
                  << rule(0, 900, width);
    section.height = 960;
    // A new header is printed whenever this value differs from the row before, which is why rows()
    // keeps each section's rows together.
    report.groupField = QStringLiteral("section");

    report.detail.items << bold(field(QStringLiteral("mark"), 0, 0, nameLeft), 10)
                        << field(QStringLiteral("name"), nameLeft, 0, firstFigure - nameLeft - 100);
    // The figures arrive already formatted, hence Plain here.
    for (int column = 1; column <= figures; ++column)
        report.detail.items << field(QStringLiteral("figure%1").arg(column), figureLeft(column), 0,
                                     figureWidth, ValueFormat::Plain, Qt::AlignRight);
    report.detail.height = 260;

    // Without starred recipes to explain, the footer stays empty with no height, and the layout
    // skips it.
    if (impact.nowOverCount() > 0) {
        report.reportFooter.items << label(QStringLiteral("* Now over its desired food cost."), 0, 200,
                                           width);
        report.reportFooter.height = 500;
    }
    report.pageFooter = pageNumbers(QStringLiteral("Page"));
    // Shifts the footer's last item to 11400, as this page is wider than a portrait one; its width
    // stays the same.
    report.pageFooter.items.last().at.moveLeft(width - 3000);
    return report;
}

// Keeps the order in which the impact lists its recipes and menus; nothing is sorted here. An
// impact with neither gives an empty list.
QList<ReportRow> rows(const PriceImpact& impact) {
    QList<ReportRow> printed;
    for (const RecipeImpact& r : impact.recipes)
        printed << row(recipeSection, r.name, r.nowExceedsDesired(),
                       {money(r.before.batchTotal), money(r.after.batchTotal),
                        money(r.before.costPerYieldUnit), money(r.after.costPerYieldUnit),
                        share(r.before.foodCost), share(r.after.foodCost), share(r.desiredShare()),
                        money(r.after.requiredSellingPrice)});
    // Menus are never starred, whatever their food cost.
    for (const MenuImpact& m : impact.menus)
        printed << row(
            menuSection, m.name, false,
            {share(m.carteBefore), share(m.carteAfter), share(m.banquetBefore), share(m.banquetAfter)});
    return printed;
}

} // namespace pantrio::PriceImpactReport
