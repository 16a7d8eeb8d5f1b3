/*
 * Writes the costing of menus to a device as JSON or CSV, one menu at a time. Two queries run side
 * by side, one for the menus and one for their lines, both sorted by menu name and key so that a
 * menu meets its own lines. Those lines are costed once for the carte and once for the banquet,
 * and the two results are paired again by position. A menu's text is written before the next menu
 * is read.
 */
#include "costing/MenuCostExport.h"

#include "costing/MenuCosting.h"
#include "format/DataCell.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <QIODevice>

namespace pantrio::MenuCostExport {

namespace {

struct Menu {
    qint64 key = 0;
    QString name;
    std::optional<double> sellingPrice;
};

// The placeholder is in the text only when a key is given, so the bind has to hang on the same
// test.
Statement menusOf(Database& db, std::optional<qint64> menuKey) {
    Statement menus =
        db.prepare(QStringLiteral("SELECT ID_Menu, Name, SalesPrice FROM Menu%1 ORDER BY Name, ID_Menu")
                       .arg(menuKey ? QStringLiteral(" WHERE ID_Menu = ?") : QString()));
    if (menuKey)
        menus.bind(1, *menuKey);
    return menus;
}

// Both costings must be of the same line, since the recipe's cells are read through the carte one
// alone. The cells have to keep the order of lineColumns().
QList<DataCell> lineCells(const MenuLineCost& carte, const MenuLineCost& banquet) {
    const MenuLine& line = *carte.line;
    return {DataCell::key(line.lineKey),
            DataCell::key(line.recipeKey),
            DataCell::text(line.recipe),
            DataCell::text(line.yieldUnit),
            DataCell::number(line.unitCost()),
            DataCell::number(carte.portion),
            DataCell::number(carte.portionCost),
            DataCell::number(carte.price),
            DataCell::number(carte.share),
            DataCell::number(banquet.portion),
            DataCell::number(banquet.portionCost),
            DataCell::number(banquet.share),
            DataCell::number(double(line.gaps.lines()))};
}

// The lines without a true cost in all the menu's dishes.
double incompleteLines(const QList<MenuLine>& lines) {
    double count = 0;
    for (const MenuLine& line : lines)
        count += line.gaps.lines();
    return count;
}

} // namespace

QStringList menuColumns() {
    return {"key",
            "name",
            "selling_price",
            "average_food_cost",
            "weighted_food_cost",
            "banquet_total",
            "banquet_food_cost",
            "incomplete_lines"};
}

QStringList lineColumns() {
    return {"line_key",
            "recipe_key",
            "recipe",
            "yield_unit",
            "unit_cost",
            "carte_portion",
            "carte_portion_cost",
            "dish_price",
            "carte_food_cost",
            "banquet_portion",
            "banquet_portion_cost",
            "banquet_share",
            "incomplete_lines"};
}

bool write(Database& db, QIODevice& out, CostExport::Format format, std::optional<qint64> menuKey) {
    const bool csv = format == CostExport::Format::Csv;
    // A short write counts as a failure: write() then stops and leaves the output cut off.
    const auto put = [&out](const QByteArray& bytes) { return out.write(bytes) == bytes.size(); };
    if (!put(csv ? (QStringList{"key", "name"} + lineColumns()).join(',').toUtf8() + '\n' : QByteArray("[")))
        return false;
    Statement menus = menusOf(db, menuKey);
    // This stream only moves forward, so its menu order must stay that of menusOf(); if they
    // differed, menus would come out without their lines.
    MenuLineStream menuLines(db, menuKey, CostGaps::incompleteItems(db));
    const JsonMembers menuMembers(menuColumns()), lineMembers(lineColumns());
    bool first = true;
    while (menus.step()) {
        const Menu menu{menus.integer(0), menus.text(1), menus.optionalReal(2)};
        // The costings below point into this list, which has to stay unchanged until the cells are
        // made.
        const QList<MenuLine> lines = menuLines.linesOf(menu.key);
        const CarteCosting carte = MenuCosting::carte(lines);
        const BanquetCosting banquet = MenuCosting::banquet(lines, menu.sellingPrice);
        QByteArray text;
        if (csv) {
            // A menu without lines gives no CSV row, while JSON still lists it with an empty
            // array.
            for (qsizetype i = 0; i < lines.size(); ++i)
                appendCsvRow(text, QList<DataCell>{DataCell::key(menu.key), DataCell::text(menu.name)} +
                                       lineCells(carte.lines[i], banquet.lines[i]));
        } else {
            // The comma leads every menu but the first, so none is left after the last.
            text += first ? "\n  {" : ",\n  {";
            menuMembers.append(
                text, {DataCell::key(menu.key), DataCell::text(menu.name),
                       DataCell::number(menu.sellingPrice), DataCell::number(carte.averageFoodCost),
                       DataCell::number(carte.weightedFoodCost), DataCell::number(banquet.total),
                       DataCell::number(banquet.foodCost), DataCell::number(incompleteLines(lines))});
            text += ", \"lines\": [";
            for (qsizetype i = 0; i < lines.size(); ++i) {
                text += i ? ",\n    {" : "\n    {";
                lineMembers.append(text, lineCells(carte.lines[i], banquet.lines[i]));
                text += '}';
            }
            text += lines.isEmpty() ? "]}" : "\n  ]}";
        }
        first = false;
        if (!put(text))
            return false;
    }
    // With no menu found this still closes the bracket, giving a valid empty array.
    return csv || put("\n]\n");
}

} // namespace pantrio::MenuCostExport
