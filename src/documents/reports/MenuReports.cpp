/*
 * Fills the print tables for the costed menu and the wine list, and returns the jobs that print
 * them. For a menu, the lines are loaded, costed by MenuCosting and stored one row per costed
 * line, in the columns of either the à la carte or the banquet form; the matching layout then
 * finds them by column name. Values that belong to the whole menu, such as its name and price, are
 * repeated in each row, where headers and footer totals can reach them. The note on incomplete
 * dishes takes another way: it is added to the finished layout straight from the lines. Wines are
 * copied by a single statement, already sorted.
 */
#include "reports/MenuReports.h"

#include "costing/MenuCosting.h"
#include "format/Money.h"
#include "records/RecordRows.h"
#include "records/RecordTable.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Schema.h"
#include "store/Transaction.h"

#include <algorithm>
#include <cmath>

namespace pantrio::MenuReports {

namespace {

using namespace ReportItems;

// An absent, infinite or NaN value becomes a null, so a share divided by zero is stored as no
// value instead of as a number.
QVariant figure(const std::optional<double>& value) {
    return value && std::isfinite(*value) ? QVariant(*value) : QVariant();
}

// The same test as figure(), made before the amount is handed to Money::cents.
QVariant cents(const std::optional<double>& amount) {
    return amount && std::isfinite(*amount) ? QVariant(Money::cents(*amount)) : QVariant();
}

// The portion printed before the yield unit: the stored one unless it is 0, or 1 where none is
// stored and the recipe has a cost; nothing without a yield unit.
std::pair<QVariant, QVariant> quantityAndUnit(const MenuLine& line, const std::optional<double>& portion,
                                              const QString& unitSuffix) {
    // Both halves of the pair are null variants here, so neither quantity nor unit is stored.
    if (line.yieldUnit.isEmpty())
        return {};
    const QString unit = line.yieldUnit + unitSuffix;
    if (portion && *portion != 0)
        return {*portion, unit};
    // Reached with a portion that is absent or 0. With none stored and a batch total of 12.50 the
    // result is 1 and the unit; a stored 0 fails the !portion test and gives nothing, as does a
    // batch total that is missing or 0.
    const std::optional<double> cost = line.batch.sum.total();
    if (!portion && cost && *cost != 0)
        return {1, unit};
    return {};
}

const TextStyle gapStyle{8, true, true};

// Beside each dish whose recipe has a line without a true cost.
ReportItem gapMark(int left, int width) {
    // Smaller than the line, and set down to stand on its baseline.
    ReportItem mark = field("costgap", left, 30, width);
    mark.style = gapStyle;
    // From a top of 30 this ends at 230, inside the 260 of both menu detail bands.
    mark.at.setHeight(200);
    return mark;
}

QVariant gapOf(const MenuLine& line) {
    return line.gaps.lines() ? QVariant(QStringLiteral("incomplete")) : QVariant();
}

// Under the menu's figures when they rest on dishes marked incomplete.
void noteIncompleteDishes(ReportDefinition& report, const QList<MenuLine>& lines) {
    // Counts menu lines, not distinct recipes: a recipe with gaps that stands on the menu twice
    // counts as two dishes.
    const auto dishes =
        std::count_if(lines.begin(), lines.end(), [](const MenuLine& line) { return line.gaps.lines() > 0; });
    if (dishes == 0)
        return;
    const QString note =
        dishes == 1
            ? QStringLiteral("Cost incomplete: 1 dish has lines without a price, a unit or a conversion")
            : QStringLiteral("Cost incomplete: %1 dishes have lines without a price, a unit or a conversion")
                  .arg(dishes);
    // The current footer height serves as the note's top, and the band then grows by 300: a footer
    // of 440 gets the note at 440 and ends at 740. The layout must therefore have set its footer
    // height before this runs.
    report.reportFooter.items << label(note, 0, report.reportFooter.height, 10800, {9, true, true});
    report.reportFooter.height += 300;
}

ReportDefinition carteReport() {
    ReportDefinition report;
    report.caption = QStringLiteral("Menu Detail Report");
    report.pageHeader =
        titledColumns(QStringLiteral("Menu Detail - A La Carte"), {{"Recipe Name", 864},
                                                                   {"Quantiy and Recipe Cost", 4032},
                                                                   {"SellingPrice", 6480},
                                                                   {"Food Cost", 7776}});
    report.pageHeader.items << field("MENUName", 5000, 0, 5800, ValueFormat::Plain, Qt::AlignRight);
    // Quantity, unit and cost stand side by side to read as one phrase; the "@" between them is
    // part of the stored unit text, added by writeCarte.
    report.detail.items << field("Name", 720, 0, 2800)
                        << field("quantitycarte", 3600, 0, 520, ValueFormat::Plain, Qt::AlignRight)
                        << field("unit", 4176, 0, 1100)
                        << field("recipecostcarte", 5328, 0, 1000, ValueFormat::Money, Qt::AlignRight)
                        << field("sellingpricecarte", 6624, 0, 1000, ValueFormat::Money, Qt::AlignRight)
                        << field("foodcostcarte", 7920, 0, 1000, ValueFormat::Percent, Qt::AlignRight)
                        << gapMark(9000, 1800);
    report.detail.height = 260;
    // The average is taken over the dishes' own food cost shares, so each share weighs the same
    // whatever the dish costs: 0.20 and 0.40 give 0.30.
    report.reportFooter.items << rule(0, 60, 10800)
                              << label("Average food cost:", 5616, 140, 2200, {10, true})
                              << total(Aggregate::Avg, "foodcostcarte", 7920, 140, 1000,
                                       ValueFormat::Percent);
    report.reportFooter.items.last().align = Qt::AlignRight;
    report.reportFooter.height = 440;
    report.pageFooter = pageNumbers();
    return report;
}

ReportDefinition banquetReport() {
    ReportDefinition report;
    report.caption = QStringLiteral("Menu Detail Report");
    report.pageHeader =
        titledColumns(QStringLiteral("Menu Detail - Banquet / Prix Fixe"), {{"Recipe Name", 288},
                                                                            {"Banquet Quantity", 3168},
                                                                            {"Recipe Cost", 5184},
                                                                            {"Production Cost", 7056},
                                                                            {"% of Total", 8784}});
    report.pageHeader.items << field("MENUName", 5000, 0, 5800, ValueFormat::Plain, Qt::AlignRight);
    report.detail.items << field("Name", 288, 0, 2800)
                        << field("quantitybanquet", 3168, 0, 520, ValueFormat::Plain, Qt::AlignRight)
                        << field("unit", 3744, 0, 1100) << field("unitcost", 4896, 0, 2500)
                        << field("recipecostbanquet", 7488, 0, 1100, ValueFormat::Money, Qt::AlignRight)
                        << field("banquetpercentoftotal", 8784, 0, 1000, ValueFormat::Percent, Qt::AlignRight)
                        << gapMark(9850, 950);
    report.detail.height = 260;
    // writeBanquet stores the same selling price and the same production cost in each row, so an
    // average or a maximum simply brings back that one value: three rows of 45.00 give 45.00. A
    // sum would multiply it by the number of dishes.
    report.reportFooter.items << rule(0, 60, 10800) << label("Selling price:", 720, 140, 1700, {10, true})
                              << total(Aggregate::Avg, "sellingpricebanquet", 2448, 140, 1100,
                                       ValueFormat::Money)
                              << label("Total Production cost:", 3600, 140, 2250, {10, true})
                              << total(Aggregate::Max, "banquetcost", 5904, 140, 1300, ValueFormat::Money)
                              << label("Food cost:", 7632, 140, 1100, {10, true})
                              << total(Aggregate::Max, "foodcostbanquet", 8784, 140, 1000,
                                       ValueFormat::Percent);
    report.reportFooter.height = 440;
    report.pageFooter = pageNumbers();
    return report;
}

void writeCarte(Database& db, const QString& menuName, const QList<MenuLine>& lines) {
    const CarteCosting costing = MenuCosting::carte(lines);
    double sum = 0;
    int count = 0;
    for (const MenuLineCost& cost : costing.lines) {
        // The suffix leads from the unit to the cost printed after it. It travels with the unit,
        // so a line without a printed quantity has no stray "@".
        const auto [quantity, unit] =
            quantityAndUnit(*cost.line, cost.line->cartePortion, QStringLiteral("   @ "));
        // Only finite shares enter the running average that the insert stores as
        // foodcostcartetotal: shares of 0.20, none and 0.40 store 0.20, 0.20 and 0.30. The sum
        // differs from 0 only after a share was counted, so the division there never meets a count
        // of 0.
        if (cost.share && std::isfinite(*cost.share)) {
            sum += *cost.share;
            ++count;
        }
        insertRow(db, QStringLiteral("MenuDetailPrint"),
                  {{"Name", cost.line->recipe},
                   {"MENUName", menuName},
                   {"quantitycarte", quantity},
                   {"unit", unit},
                   {"recipecostcarte", cents(cost.portionCost)},
                   {"sellingpricecarte", cents(cost.price)},
                   {"foodcostcarte", figure(cost.share)},
                   {"foodcostcartetotal", sum != 0 ? QVariant(sum / count) : QVariant()},
                   {"costgap", gapOf(*cost.line)}});
    }
}

void writeBanquet(Database& db, const QString& menuName, const QList<MenuLine>& lines,
                  const std::optional<double>& menuPrice) {
    const BanquetCosting costing = MenuCosting::banquet(lines, menuPrice);
    for (const MenuLineCost& cost : costing.lines) {
        const MenuLine& line = *cost.line;
        const auto [quantity, unit] = quantityAndUnit(line, line.banquetPortion, {});
        const std::optional<double> unitCost = line.unitCost();
        // The food cost of the whole menu is preferred. Where it is missing, the row takes the
        // dish's portion cost over the menu price: 4.50 on a price of 30.00 gives 0.15. The test
        // for a price of 0 comes before the division.
        QVariant foodCost = figure(costing.foodCost);
        if (foodCost.isNull() && cost.portionCost && menuPrice && *menuPrice != 0)
            foodCost = figure(*cost.portionCost / *menuPrice);
        // The unit cost is stored as finished text because it joins an amount and a unit, "per"
        // between them; its field in the layout therefore has no money format. Without a yield
        // unit it stays null. A production total of 0 is stored as null too, not as a zero amount.
        insertRow(
            db, QStringLiteral("MenuDetailPrint"),
            {{"Name", line.recipe},
             {"MENUName", menuName},
             {"quantityBanquet", quantity},
             {"unit", unit},
             {"unitcost", unitCost && !line.yieldUnit.isEmpty()
                              ? QVariant(ReportLayout::format(Money::cents(*unitCost), ValueFormat::Money) +
                                         QStringLiteral(" per ") + line.yieldUnit)
                              : QVariant()},
             {"recipecostbanquet", cents(cost.portionCost)},
             {"sellingpricebanquet", cents(menuPrice)},
             {"banquetpercentoftotal", figure(cost.share)},
             {"banquetcost", costing.total && *costing.total != 0 ? cents(costing.total) : QVariant()},
             {"foodcostbanquet", foodCost},
             {"costgap", gapOf(line)}});
    }
}

// In the order of the tab's choices; purveyors by their keys.
QString wineOrder(WineOrder order) {
    // The position in this array is the enum's integer value: WineOrder::Category is 2 and picks
    // "Category, Name". A choice added to the enum needs its entry at the same place here, or the
    // index reads the wrong order or runs past the end.
    static const char* const orders[] = {"Name", "Purveyor, Category, Name", "Category, Name", "PLU, Name"};
    return QLatin1String(orders[int(order)]);
}

} // namespace

// Reads the menu and its lines first, then replaces the table's content and commits once all rows
// are in. The lines are kept after that, since the footer note is counted from them and not from
// the table.
PrintJob fillMenuDetail(Database& db, qint64 menu, bool banquet) {
    const QVariantMap row = RecordRows::read(db, RecordTable::of(RecordKind::Menu), menu);
    const std::optional<double> menuPrice =
        row.value("SalesPrice").isNull() ? std::nullopt : std::optional(row.value("SalesPrice").toDouble());
    const QList<MenuLine> lines = menuLinesOf(db, menu);
    Transaction change(db);
    db.exec(QStringLiteral("DELETE FROM MenuDetailPrint"));
    if (banquet)
        writeBanquet(db, row.value("Name").toString(), lines, menuPrice);
    else
        writeCarte(db, row.value("Name").toString(), lines);
    change.commit();

    PrintJob job;
    job.report = banquet ? banquetReport() : carteReport();
    noteIncompleteDishes(job.report, lines);
    job.source.rows = QStringLiteral("SELECT * FROM MenuDetailPrint ORDER BY rowid");
    return job;
}

PrintJob fillWines(Database& db, const QString& filterStatement, WineOrder order) {
    const QString columns = Schema::kitchenTable(QStringLiteral("Wine")).columnList();
    Transaction change(db);
    db.exec(QStringLiteral("DELETE FROM WinePrint"));
    // The alias Listed lets the inner SELECT reach the wine's Purveyor column, whose name is also
    // that of the table it searches. A key that matches no purveyor leaves the name null and keeps
    // the wine. All three arguments are substituted in one pass, so the filter's own text is not
    // searched for place markers.
    db.exec(QStringLiteral("INSERT INTO WinePrint (%1, PurveyorName) SELECT %1, "
                           "(SELECT Purveyor.Name FROM Purveyor WHERE Purveyor.ID_Purveyor = "
                           "Listed.Purveyor) AS PurveyorName "
                           "FROM (%2) AS Listed ORDER BY %3")
                .arg(columns, filterStatement, wineOrder(order)));
    change.commit();

    PrintJob job;
    ReportDefinition& report = job.report;
    report.caption = QStringLiteral("Wine Report");
    // The wine list's columns are narrow: it prints a size smaller than the other reports.
    const TextStyle small{8};
    report.pageHeader = titledColumns(QStringLiteral("Wines"),
                                      {{"Name", 288},
                                       {"PLU", 2520},
                                       {"Type", 3400},
                                       {"Category", 5040},
                                       {"Vintage", 6192},
                                       {"Cost", 6912},
                                       {"Code", 8064},
                                       {"Purveyor", 8928}},
                                      {8, true});
    // Unit has no caption of its own: it starts at 7386, just past the cost that ends at 7328, and
    // reads as part of it.
    report.detail.items << field("Name", 288, 0, 2180) << field("PLU", 2520, 0, 740)
                        << field("Type", 3312, 0, 1680) << field("Category", 5040, 0, 1250)
                        << field("Vintage", 6336, 0, 420)
                        << field("Cost", 6768, 0, 560, ValueFormat::Money, Qt::AlignRight)
                        << field("Unit", 7386, 0, 660) << field("Code", 8064, 0, 840)
                        << field("PurveyorName", 8928, 0, 1870);
    // Runs after all detail items are added, so that each gets the small style. A height of 200
    // fits the band of 220 set below.
    for (ReportItem& item : report.detail.items) {
        item.style = small;
        item.at.setHeight(200);
        // Codes a waiter reads out or types into the till are printed whole, like figures.
        item.whole = item.text == QLatin1String("PLU") || item.text == QLatin1String("Vintage");
    }
    report.detail.height = 220;
    report.pageFooter = pageNumbers();
    job.source.rows = QStringLiteral("SELECT * FROM WinePrint ORDER BY rowid");
    return job;
}

} // namespace pantrio::MenuReports
