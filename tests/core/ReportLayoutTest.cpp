// The banded layout on small hand-made reports: what lands on which page, totals, page numbers and
// memo fields that run over a page.

#include "reports/ReportLayout.h"

#include <gtest/gtest.h>

using namespace pantrio;
using namespace pantrio::ReportItems;

namespace {

ReportRow row(std::initializer_list<std::pair<QString, QVariant>> values) {
    ReportRow r;
    for (const auto& [name, value] : values)
        r.set(name, value);
    return r;
}

// Every band here is 300 twips high except the page footer, which comes from pageNumbers, so the
// page height alone decides how many rows fit. The three totals share one height and therefore
// print as one line. The print time is fixed because the page footer shows it and the expected
// lines contain it.
ReportDefinition numberedList(int pageHeight) {
    ReportDefinition report;
    report.page = QSize(12240, pageHeight);
    report.pageHeader.items << label("Title", 0, 0, 4000);
    report.pageHeader.height = 300;
    report.detail.items << field("Name", 0, 0, 3000) << field("Price", 3000, 0, 1500, ValueFormat::Money);
    report.detail.height = 300;
    report.reportFooter.items << total(Aggregate::Sum, "Price", 3000, 0, 1500, ValueFormat::Money)
                              << total(Aggregate::Avg, "Price", 5000, 0, 1500, ValueFormat::Money)
                              << total(Aggregate::Max, "Price", 7000, 0, 1500, ValueFormat::Money);
    report.reportFooter.height = 300;
    report.pageFooter = pageNumbers("Page");
    report.printed = QDateTime(QDate(2026, 12, 1), QTime(9, 30));
    return report;
}

// An amount that rounds to zero loses its minus sign, so -0.004 prints as $0.00, while -3.1 keeps
// it ahead of the dollar sign. A null value, infinity and NaN print as nothing, and Plain passes
// text through unchanged even when it starts with a figure.
TEST(ReportLayoutTest, FormatsAsTheReportsPrint) {
    const struct {
        QVariant value;
        ValueFormat format;
        const char* printed;
    } cases[] = {
        {1234.5, ValueFormat::Money, "$1,234.50"},
        {-0.004, ValueFormat::Money, "$0.00"},
        {-3.1, ValueFormat::Money, "-$3.10"},
        {0.3, ValueFormat::Percent, "30.00%"},
        {QVariant(), ValueFormat::Money, ""},
        {std::numeric_limits<double>::infinity(), ValueFormat::Money, ""},
        {std::nan(""), ValueFormat::Percent, ""},
        {2.0, ValueFormat::Plain, "2"},
        {qlonglong(12), ValueFormat::Plain, "12"},
        {"$1.25 per cup", ValueFormat::Plain, "$1.25 per cup"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportLayout::format(c.value, c.format), c.printed) << c.value.toString().toStdString();
}

TEST(ReportLayoutTest, BreaksPagesAndNumbersThemPageNOfM) {
    // A body of 1,000 twips holds three rows of 300.
    QList<ReportRow> rows;
    // Item 4 has a null price rather than 0, so it prints its name alone and stays out of the
    // average: 1 + 2 + 3 + 5 + 6 + 7 = 24 over six rows is 4, not 24 over seven.
    for (int i = 1; i <= 7; ++i)
        rows << row(
            {{"Name", QString("Item %1").arg(i)}, {"Price", i == 4 ? QVariant() : QVariant(i * 1.0)}});
    // The height is two margins of 720, the 300 header, the body and 400 for the page footer.
    // Three rows use 900 of the body and a fourth would need 1,200, so seven rows break as 3, 3
    // and 1, and the last page has room for the totals.
    const PageModel model = *ReportLayout::layOut(numberedList(720 * 2 + 300 + 1000 + 400), rows);
    ASSERT_EQ(model.pages.size(), 3);
    EXPECT_EQ(model.pages[0].lines(),
              QStringList({"Title", "Item 1 | $1.00", "Item 2 | $2.00", "Item 3 | $3.00",
                           "Printed 12/1/2026 9:30 AM | Page 1 of 3"}));
    EXPECT_EQ(model.pages[1].lines(), QStringList({"Title", "Item 4", "Item 5 | $5.00", "Item 6 | $6.00",
                                                   "Printed 12/1/2026 9:30 AM | Page 2 of 3"}));
    // Sum, average and maximum skip the row without a price.
    EXPECT_EQ(model.pages[2].lines(), QStringList({"Title", "Item 7 | $7.00", "$24.00 | $4.00 | $7.00",
                                                   "Printed 12/1/2026 9:30 AM | Page 3 of 3"}));
}

TEST(ReportLayoutTest, AReportWithoutRowsPrintsItsHeadersAndFooters) {
    // With no rows there is nothing to add up, so no totals line is expected between the title and
    // the page footer, yet one page is still made.
    const PageModel model = *ReportLayout::layOut(numberedList(15840), {});
    ASSERT_EQ(model.pages.size(), 1);
    EXPECT_EQ(model.pages[0].lines(), QStringList({"Title", "Printed 12/1/2026 9:30 AM | Page 1 of 1"}));
}

TEST(ReportLayoutTest, AMemoRunsOnToTheNextPageAndPushesWhatFollowsDown) {
    ReportDefinition report;
    report.page = QSize(12240, 720 * 2 + 2400);
    // "After" starts at 300, about where the memo's second line falls, and does not overlap it
    // sideways (0 to 1000 against 1200 to 5200). It must still move below the memo's last line.
    report.detail.items << label("Method:", 0, 0, 1000) << memo("Method", 1200, 0, 4000)
                        << label("After", 0, 300, 1000);
    report.detail.height = 600;
    QStringList steps;
    for (int i = 1; i <= 20; ++i)
        steps << QString("Step %1").arg(i);
    const PageModel model = *ReportLayout::layOut(report, {row({{"Method", steps.join('\n')}})});
    // At that height the memo takes about 4,600 of the 4,800 twips on two pages, which is too much
    // to leave room for the label, so the label opens a third.
    ASSERT_EQ(model.pages.size(), 3) << "20 lines of about 230 twips on pages of 2,400";
    QStringList printed;
    for (const ReportPage& page : model.pages)
        printed << page.lines();
    QStringList expected{"Method: | Step 1"};
    for (int i = 2; i <= 20; ++i)
        expected << QString("Step %1").arg(i);
    expected << "After";
    EXPECT_EQ(printed, expected) << "every line once, in order, and the label below the memo after it";
    // Rectangles include the top margin, so the lowest a text may reach is the page height less
    // one margin.
    for (const ReportPage& page : model.pages)
        for (const PlacedText& text : page.texts)
            EXPECT_LE(text.rect.bottom(), report.page.height() - report.margin) << text.text.toStdString();
}

TEST(ReportLayoutTest, GroupsAndChildrenEachGetTheirBands) {
    ReportDefinition report;
    report.groupField = "Chapter";
    report.groupHeader.items << field("Chapter", 0, 0, 3000);
    report.groupHeader.height = 300;
    report.detail.items << field("Name", 200, 0, 3000);
    report.detail.height = 300;
    report.childHeader.items << label("Lines:", 400, 0, 3000);
    report.childHeader.height = 300;
    report.childDetail.items << field("Item", 600, 0, 3000)
                             << field("Cost", 4000, 0, 1500, ValueFormat::Money);
    report.childDetail.height = 300;
    report.childFooter.items << total(Aggregate::Sum, "Cost", 4000, 0, 1500, ValueFormat::Money);
    report.childFooter.height = 300;
    report.groupFooter.items << total(Aggregate::Max, "Yield", 0, 0, 1500, ValueFormat::Plain);
    report.groupFooter.height = 300;
    // Broth and Tart have no children: their child header still prints, but a sum over no lines
    // leaves no text. The child total covers one row's children (1.5 + 2.0), and the group's
    // maximum starts afresh with each chapter: 9 from 4 and 9, then 8.
    ReportRow soup = row({{"Chapter", "Soups"}, {"Name", "Leek soup"}, {"Yield", 4}});
    soup.children << row({{"Item", "Leeks"}, {"Cost", 1.5}}) << row({{"Item", "Stock"}, {"Cost", 2.0}});
    const QList<ReportRow> rows{soup, row({{"Chapter", "Soups"}, {"Name", "Broth"}, {"Yield", 9}}),
                                row({{"Chapter", "Sweets"}, {"Name", "Tart"}, {"Yield", 8}})};
    const PageModel model = *ReportLayout::layOut(report, rows);
    ASSERT_EQ(model.pages.size(), 1);
    EXPECT_EQ(model.pages[0].lines(),
              QStringList({"Soups", "Leek soup", "Lines:", "Leeks | $1.50", "Stock | $2.00", "$3.50", "Broth",
                           "Lines:", "9", "Sweets", "Tart", "Lines:", "8"}));
}

TEST(ReportLayoutTest, AGroupsHeadingGoesToTheNextPageWithItsFirstRow) {
    ReportDefinition report;
    report.page = QSize(12240, 720 * 2 + 1000);
    report.groupField = "Chapter";
    report.groupHeader.items << field("Chapter", 0, 0, 3000);
    report.groupHeader.height = 300;
    report.detail.items << field("Name", 200, 0, 3000);
    report.detail.height = 300;
    // Soups take 600 of the 1,000: Sweets' heading would fit, its first row not.
    const PageModel model = *ReportLayout::layOut(report, {row({{"Chapter", "Soups"}, {"Name", "Broth"}}),
                                                           row({{"Chapter", "Sweets"}, {"Name", "Tart"}})});
    // The heading would end at 900 but Tart at 1,200, so both move and the last 400 of the first
    // page stay empty.
    ASSERT_EQ(model.pages.size(), 2);
    EXPECT_EQ(model.pages[0].lines(), QStringList({"Soups", "Broth"}));
    EXPECT_EQ(model.pages[1].lines(), QStringList({"Sweets", "Tart"}));
}

TEST(ReportLayoutTest, TextIsCutToItsRoomButAFigureNever) {
    ReportDefinition report;
    report.detail.items << field("Name", 0, 0, 600)
                        << field("Cost", 600, 0, 300, ValueFormat::Money, Qt::AlignRight);
    report.detail.height = 300;
    const PageModel model =
        *ReportLayout::layOut(report, {row({{"Name", "Chateauneuf-du-Pape"}, {"Cost", 1234.5}})});
    const QList<PlacedText>& texts = model.pages[0].texts;
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].text.endsWith(QChar(0x2026))) << texts[0].text.toStdString();
    // The amount keeps its right edge at 600 + 300 = 900 from the margin and grows leftwards into
    // the name's column. Cutting it as the name is cut would print a different amount.
    EXPECT_EQ(texts[1].text, "$1,234.50");
    EXPECT_EQ(texts[1].rect.right(), report.margin + 900) << "still aligned to the right";
    EXPECT_LT(texts[1].rect.left(), report.margin + 600);
}

} // namespace
