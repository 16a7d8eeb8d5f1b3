/*
 * Writes one food cost period as JSON, CSV, readable text or a spreadsheet. The JSON, CSV and
 * spreadsheet forms take their item rows from cells(), while text() words its own lines with
 * rounded figures. Names and cells are matched by position alone, so a change of columns has to be
 * made in itemColumns, in cells() and in the spreadsheet's column list together.
 */
#include "costing/VarianceExport.h"

#include "format/DataCell.h"
#include "format/Money.h"
#include "format/NumberText.h"
#include "store/Spreadsheet.h"

namespace pantrio::VarianceExport {

namespace {

// These serve both as the CSV heading and as the JSON member names, in the order of cells().
const QStringList itemColumns{"item_key", "item",          "unit",         "opening",
                              "received", "closing",       "actual_usage", "theoretical_usage",
                              "variance", "variance_value"};

// The figures go in unrounded. A variance value that is absent becomes a cell of nothing: empty in
// CSV, null in JSON.
QList<DataCell> cells(const ItemVariance& item) {
    return {DataCell::key(item.itemKey),
            DataCell::text(item.item),
            DataCell::text(item.unit),
            DataCell::number(item.opening),
            DataCell::number(item.received),
            DataCell::number(item.closing),
            DataCell::number(item.actualUsage()),
            DataCell::number(item.theoretical),
            DataCell::number(item.variance()),
            DataCell::number(item.varianceValue())};
}

} // namespace

QByteArray json(const FoodCostPeriod& period) {
    // The ten names pair with the ten cells below by position; swapping two on one side alone
    // would put figures under the wrong names.
    const JsonMembers head({"from", "to", "revenue", "theoretical_cost", "actual_cost",
                            "theoretical_food_cost", "actual_food_cost", "dishes_without_yield",
                            "incomplete_lines", "quantities_not_counted"});
    QByteArray out = "{";
    head.append(out,
                {DataCell::text(period.from.toString(Qt::ISODate)),
                 DataCell::text(period.to.toString(Qt::ISODate)), DataCell::number(period.revenue),
                 DataCell::number(period.theoreticalCost), DataCell::number(period.actualCost),
                 DataCell::number(period.theoreticalFoodCost()), DataCell::number(period.actualFoodCost()),
                 DataCell::number(period.dishesWithoutYield), DataCell::number(period.linesNotCounted),
                 DataCell::number(period.quantitiesNotCounted)});
    out += ", \"items\": [";
    const JsonMembers members(itemColumns);
    // The comma is written before every item but the first, so none trails after the last, which
    // JSON would not allow.
    for (qsizetype i = 0; i < period.items.size(); ++i) {
        out += i == 0 ? "\n  {" : ",\n  {";
        members.append(out, cells(period.items[i]));
        out += '}';
    }
    // With no items the list closes on the same line, as "items": []; otherwise the bracket gets a
    // line of its own.
    out += period.items.isEmpty() ? "]}\n" : "\n]}\n";
    return out;
}

QByteArray csv(const FoodCostPeriod& period) {
    // The names are joined without quoting, which holds as long as none contains a comma, a quote
    // or a line break. A period without items gives this heading alone.
    QByteArray out = itemColumns.join(',').toUtf8() + '\n';
    for (const ItemVariance& item : period.items)
        appendCsvRow(out, cells(item));
    return out;
}

QString text(const FoodCostPeriod& period) {
    const auto day = [](const QDate& d) { return d.toString(QStringLiteral("M/d/yyyy")); };
    // A fraction of 0.2857 is shown as 28.57%, and an absent one as "none", so that it is not
    // mistaken for 0%.
    const auto share = [](const std::optional<double>& fraction) {
        return fraction ? NumberText::fixed(*fraction * 100, 2) + QLatin1Char('%') : QStringLiteral("none");
    };
    QString out = QStringLiteral("Food cost from the count of %1 to the count of %2\n")
                      .arg(day(period.from), day(period.to));
    out += QStringLiteral("Revenue %1; theoretical cost %2 (%3); actual cost %4 (%5)\n")
               .arg(Money::currency(period.revenue), Money::currency(period.theoreticalCost),
                    share(period.theoreticalFoodCost()), Money::currency(period.actualCost),
                    share(period.actualFoodCost()));
    if (period.incomplete())
        out += period.incompleteText() + u'\n';
    for (const ItemVariance& item : period.items) {
        const std::optional<double> value = item.varianceValue();
        // All six values go to a single arg() call, which fills the places in one pass; with
        // chained calls, an item name containing "%2" would itself be filled in.
        out += QStringLiteral("%1: used %2 %3, in theory %4; variance %5, worth %6\n")
                   .arg(item.item, NumberText::fixed(item.actualUsage(), 2), item.unit,
                        NumberText::fixed(item.theoretical, 2), NumberText::fixed(item.variance(), 2),
                        value ? Money::currency(*value) : QStringLiteral("no price"));
    }
    return out;
}

void spreadsheet(const FoodCostPeriod& period, const QString& path) {
    using Spreadsheet::Shape;
    // Third list in the order of cells(), here with headings for people and the shape of each
    // column's values.
    static const QList<Spreadsheet::Column> columns{{"Key", Shape::Key, 7},
                                                    {"Item", Shape::Text, 30},
                                                    {"Unit", Shape::Text, 10},
                                                    {"Opening", Shape::Quantity, 10},
                                                    {"Received", Shape::Quantity, 10},
                                                    {"Closing", Shape::Quantity, 10},
                                                    {"Used", Shape::Quantity, 10},
                                                    {"In Theory", Shape::Quantity, 10},
                                                    {"Variance", Shape::Quantity, 10},
                                                    {"Variance Value", Shape::Money, 12}};
    // Rows are made one at a time as they are handed over, and a false from take ends the run
    // early. The period is captured by reference, so it must outlive any use of the callback.
    Spreadsheet::write(path, "Food cost variance", columns,
                       [&period](const std::function<bool(const QList<DataCell>&)>& take) {
                           for (const ItemVariance& item : period.items)
                               if (!take(cells(item)))
                                   return;
                       });
}

} // namespace pantrio::VarianceExport
