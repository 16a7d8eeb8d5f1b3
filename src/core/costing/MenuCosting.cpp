/*
 * Reads the lines of menus with their recipes' costs and turns them into carte and banquet
 * figures, then into the text cells of a row. One query builder serves both the single menu and
 * the stream over several, so the two give a menu's lines in the same order. Costing takes the
 * lines as read and returns results that point back to them, so the list of lines must outlive the
 * results. A figure that cannot be worked out stays empty throughout and becomes a blank cell only
 * at the end.
 */
#include "costing/MenuCosting.h"

#include "costing/BatchCostFunction.h"
#include "format/Money.h"
#include "format/NumberText.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <cmath>

namespace pantrio {

namespace {

const QString blank = QStringLiteral(" "); // a cell that does not apply

std::optional<double> finite(double figure) {
    return std::isfinite(figure) ? std::optional(figure) : std::nullopt;
}

QString money(const std::optional<double>& amount) {
    return amount ? Money::currency(*amount) : blank;
}

QString percent(const std::optional<double>& fraction) {
    return fraction ? Money::percent(*fraction) : blank;
}

// The portion and its unit as a row shows them: a stored portion other than 0, or "1" for a line
// without one whose recipe has a cost; blanks otherwise (a portion of 0 included).
QStringList shownPortion(const MenuLine& line, const std::optional<double>& stored) {
    // Without a yield unit a portion has nothing to be measured in, so both cells stay blank even
    // when one is stored. Callers index the two cells, so each path has to return exactly two.
    if (line.yieldUnit.isEmpty())
        return {blank, blank};
    if (stored && *stored != 0)
        return {NumberText::plain(*stored), line.yieldUnit};
    // The "1" matches the portion that costAt() takes when none is stored.
    if (!stored && line.batch.sum.total().value_or(0) != 0)
        return {QStringLiteral("1"), line.yieldUnit};
    return {blank, blank};
}

// A dish whose cost rests on a line without a true cost says so.
QString gapMark(const MenuLine& line) {
    return line.gaps.lines() ? QStringLiteral("incomplete") : QString();
}

// Every row begins with the recipe, the keys that find it again and a spacer.
QStringList leadingCells(const MenuLine& line) {
    return {line.recipe, QString::number(line.recipeKey), QString::number(line.lineKey), blank};
}

// Keeps a pointer to the line, not a copy. Only a missing portion becomes 1; a stored 0 stays 0
// and gives a cost of 0, not an empty one.
MenuLineCost costAt(const MenuLine& line, const std::optional<double>& stored) {
    MenuLineCost cost;
    cost.line = &line;
    cost.portion = stored.value_or(1);
    if (const std::optional<double> unit = line.unitCost())
        cost.portionCost = finite(*cost.portion * *unit);
    return cost;
}

} // namespace

std::optional<double> MenuLine::unitCost() const {
    const std::optional<double> total = batch.sum.total();
    RecipeYield yield;
    yield.quantity = yieldQuantity;
    // A batch that costs 0 has no unit cost, the same as one without a total. divides() has to
    // refuse an empty yield, because the quantity is dereferenced next. A batch of 24 that yields
    // 8 costs 3 per unit.
    if (!total || *total == 0 || !yield.divides())
        return std::nullopt;
    return finite(*total / *yieldQuantity);
}

namespace {

// The lines of menus, each recipe costed from its own lines in the same query: `menus` narrows them
// to some menus, `order` comes before the recipe's sort number and name, and `groups` holds what it
// orders by beyond the line and its recipe. One row per menu line;
// the line's portion row is its first, so a stray second one cannot count the recipe's ingredients
// twice. The menu's key comes first.
Statement menuLineRows(Database& db, const QList<qint64>& incompleteItems, const QString& menus,
                       const QString& order, const QString& groups) {
    BatchCostFunction::registerOn(db);
    // The inner join drops a menu line whose recipe is gone. The left joins keep one whose recipe
    // has no ingredients or which has no portion row, with those columns Null.
    return db.prepare(
        "SELECT MenuCompile.Menu_ID, MenuCompile.ID_MenuCompile, Recipe.ID_Recipe, Recipe.Name, "
        "MenuDetail.Carteportion, MenuDetail.Banquetportion, Recipe.YieldQuantity, Recipe.YieldUnit, "
        "Recipe.SalesPrice, " +
        BatchCostFunction::batchColumns() + ", " + CostGaps::countColumnsSql(incompleteItems) +
        " FROM MenuCompile INNER JOIN Recipe ON Recipe.ID_Recipe = MenuCompile.Recipe_ID "
        "LEFT JOIN MenuDetail ON MenuDetail.ID_MenuDetail = (SELECT min(ID_MenuDetail) FROM MenuDetail "
        "WHERE MenuDetail.MenuCompile_ID = MenuCompile.ID_MenuCompile) "
        "LEFT JOIN FoodCost ON FoodCost.Recipe_ID = Recipe.ID_Recipe "
        "LEFT JOIN Inventory ON FoodCost.Inventory_ID = Inventory.ID_Inventory "
        "LEFT JOIN Conversion AS LineUnit ON FoodCost.Conversion_ID = LineUnit.ID_Conversion "
        "LEFT JOIN Conversion AS PriceUnit ON Inventory.Conversion_ID = PriceUnit.ID_Conversion " +
        menus + " GROUP BY MenuCompile.ID_MenuCompile, Recipe.ID_Recipe, MenuDetail.ID_MenuDetail" + groups +
        " ORDER BY " + order + "Recipe.SortNumber, Recipe.Name, MenuCompile.ID_MenuCompile");
}

// The indexes follow the select list above: the batch columns start at 9 and the gap counts at 11,
// so a column added before them shifts both.
MenuLine lineAt(const Statement& rows) {
    MenuLine line;
    line.lineKey = rows.integer(1);
    line.recipeKey = rows.integer(2);
    line.recipe = rows.text(3);
    line.cartePortion = rows.optionalReal(4);
    line.banquetPortion = rows.optionalReal(5);
    line.yieldQuantity = rows.optionalReal(6);
    line.yieldUnit = rows.text(7);
    line.sellingPrice = rows.optionalReal(8);
    line.batch = BatchCostFunction::batchAt(rows, 9);
    line.gaps = CostGaps::countAt(rows, 11);
    return line;
}

} // namespace

// With no menu order or extra grouping the rows sort by the recipe alone, as they do inside one
// menu of the stream.
QList<MenuLine> menuLinesOf(Database& db, qint64 menuKey) {
    Statement rows = menuLineRows(db, CostGaps::incompleteItems(db),
                                  QStringLiteral("WHERE MenuCompile.Menu_ID = ?"), {}, {});
    rows.bind(1, menuKey);
    QList<MenuLine> lines;
    while (rows.step())
        lines.append(lineAt(rows));
    return lines;
}

MenuLineStream::MenuLineStream(Database& db, std::optional<qint64> menuKey,
                               const QList<qint64>& incompleteItems)
    : rows_(menuLineRows(db, incompleteItems,
                         QStringLiteral("INNER JOIN Menu ON Menu.ID_Menu = MenuCompile.Menu_ID") +
                             (menuKey ? QStringLiteral(" WHERE Menu.ID_Menu = ?") : QString()),
                         QStringLiteral("Menu.Name, Menu.ID_Menu, "), QStringLiteral(", Menu.ID_Menu"))) {
    if (menuKey)
        rows_.bind(1, *menuKey);
    // One row is always read ahead, so that linesOf() can look at its menu before taking it.
    more_ = rows_.step();
}

// Menus must be asked for in the order of the query. With rows of menus 4, 4 and 7 waiting, asking
// for 4 takes two rows and stops at 7; asking for 5 then gives an empty list and leaves 7 in
// place. A menu passed over blocks the ones after it, as its rows are never skipped.
QList<MenuLine> MenuLineStream::linesOf(qint64 menuKey) {
    QList<MenuLine> lines;
    while (more_ && rows_.integer(0) == menuKey) {
        lines.append(lineAt(rows_));
        more_ = rows_.step();
    }
    return lines;
}

namespace MenuCosting {

// A portion of 0 is priced as the whole selling price instead of nothing: at 12 a unit, 0.5 gives
// 6 and 0 gives 12.
std::optional<double> dishPrice(double portion, const std::optional<double>& recipePrice) {
    if (!recipePrice)
        return std::nullopt;
    return portion == 0 ? recipePrice : finite(portion * *recipePrice);
}

CarteCosting carte(const QList<MenuLine>& lines) {
    CarteCosting carte;
    double shares = 0, costs = 0, prices = 0;
    int counted = 0;
    for (const MenuLine& line : lines) {
        MenuLineCost cost = costAt(line, line.cartePortion);
        cost.price = dishPrice(*cost.portion, line.sellingPrice);
        if (cost.portionCost && cost.price && *cost.price != 0)
            cost.share = finite(*cost.portionCost / *cost.price);
        // Only lines with both a cost and a price count, so that costs and prices add up over the
        // same dishes. A portion of 0 has a share of 0 and still counts, which lowers the average.
        if (cost.share) {
            shares += *cost.share;
            costs += *cost.portionCost;
            prices += *cost.price;
            ++counted;
        }
        carte.lines.append(cost);
    }
    // Costs of 2 and 6 at prices of 10 and 20 have shares of 0.2 and 0.3: the average is 0.25, the
    // weighted figure 8 ÷ 30, about 0.27. When the shares add up to 0 both stay empty.
    if (counted > 0 && shares != 0) {
        carte.averageFoodCost = finite(shares / counted);
        if (prices != 0)
            carte.weightedFoodCost = finite(costs / prices);
    }
    return carte;
}

// Takes two passes, since a share needs the total of all lines. Costs of 3 and 1 make 4, with
// shares of 0.75 and 0.25; at a menu price of 20 the food cost is 0.2.
BanquetCosting banquet(const QList<MenuLine>& lines, std::optional<double> menuPrice) {
    BanquetCosting banquet;
    double total = 0;
    for (const MenuLine& line : lines) {
        banquet.lines.append(costAt(line, line.banquetPortion));
        // A line without a cost adds nothing but keeps its place, so results and lines still match
        // by index.
        total += banquet.lines.last().portionCost.value_or(0);
    }
    // A total of 0 or one that is not finite leaves the shares, the total and the food cost empty.
    const std::optional<double> shared = total != 0 ? finite(total) : std::nullopt;
    for (MenuLineCost& cost : banquet.lines)
        if (cost.portionCost && shared)
            cost.share = finite(*cost.portionCost / *shared);
    banquet.total = shared;
    if (shared && menuPrice && *menuPrice != 0)
        banquet.foodCost = finite(*shared / *menuPrice);
    return banquet;
}

// The cells go by position and number as many as in banquetCells(), so a cell that does not apply
// is filled rather than left out.
QStringList carteCells(const MenuLineCost& cost) {
    const MenuLine& line = *cost.line;
    const QStringList portion = shownPortion(line, line.cartePortion);
    return leadingCells(line) +
           QStringList{portion[0],
                       portion[1],
                       cost.portionCost && !line.yieldUnit.isEmpty() ? QStringLiteral("@") : blank,
                       money(cost.portionCost),
                       blank,
                       money(cost.price),
                       cost.price ? QStringLiteral("selling price") : blank,
                       blank,
                       percent(cost.share),
                       cost.share ? QStringLiteral("food cost") : QString(),
                       gapMark(line)};
}

// The unit cost is worked out again from the line, because the costing holds only the cost of the
// portion.
QStringList banquetCells(const MenuLineCost& cost) {
    const MenuLine& line = *cost.line;
    const std::optional<double> unit = line.unitCost();
    const QStringList portion = shownPortion(line, line.banquetPortion);
    return leadingCells(line) +
           QStringList{money(unit),
                       unit ? QStringLiteral("per") : blank,
                       unit && !line.yieldUnit.isEmpty() ? line.yieldUnit : blank,
                       blank,
                       portion[0],
                       portion[1],
                       cost.portionCost && !line.yieldUnit.isEmpty() ? QStringLiteral("@") : blank,
                       money(cost.portionCost),
                       blank,
                       percent(cost.share),
                       gapMark(line)};
}

} // namespace MenuCosting
} // namespace pantrio
