/*
 * Reads a recipe's lines from the store, each joined to its item and to the units of the line and
 * of the price, and adds them up into a batch. The join, the order and the unit multiple are
 * shared pieces of SQL, so a query over many recipes can price a line just as of() does. costed()
 * starts from of() and adds the gaps that come from items priced from incomplete recipes.
 */
#include "costing/RecipeLines.h"

#include "store/Database.h"
#include "store/Statement.h"

namespace pantrio::RecipeLines {

// The inner join drops a line whose item is gone, while the left joins keep a line without a unit,
// its unit columns Null. The closing space lets a WHERE follow directly.
const QString costedLinesFrom =
    QStringLiteral(" FROM FoodCost INNER JOIN Inventory ON FoodCost.Inventory_ID = Inventory.ID_Inventory "
                   "LEFT JOIN Conversion AS LineUnit ON FoodCost.Conversion_ID = LineUnit.ID_Conversion "
                   "LEFT JOIN Conversion AS PriceUnit ON Inventory.Conversion_ID = PriceUnit.ID_Conversion ");
// The key settles equal Sort values, so lines add up in the same order on each read.
const QString costedLinesOrder = QStringLiteral("FoodCost.Sort, FoodCost.ID_FoodCost");
// There is no ELSE and a Null factor equals nothing, so a missing unit on either side gives Null
// too.
const QString lineMultiple = QStringLiteral(
    "(CASE WHEN LineUnit.ConversionItem_ID = PriceUnit.ConversionItem_ID THEN LineUnit.Multiple END)");

namespace {

// Joined from the strings above when the program loads, so it must stay below them. lineAt reads
// the columns by position: a change here needs the same change there.
const QString linesQuery = QString(
    "SELECT FoodCost.ID_FoodCost, FoodCost.Inventory_ID, FoodCost.Quantity, FoodCost.Conversion_ID, "
    "LineUnit.Unit, " +
    lineMultiple +
    ", Inventory.Name, FoodCost.ItemModifier, Inventory.Price, "
    "Inventory.Conversion_ID, PriceUnit.Unit, PriceUnit.Multiple, FoodCost.Sort, Inventory.YieldPercent, " +
    CostGaps::lineGapSql() + costedLinesFrom);

CostedLine lineAt(const Statement& rows) {
    CostedLine line;
    line.lineKey = rows.integer(0);
    line.itemKey = rows.integer(1);
    line.quantity = rows.optionalReal(2);
    line.lineUnitKey = rows.optionalInteger(3);
    line.lineUnit = rows.text(4);
    line.lineMultiple = rows.optionalReal(5);
    line.itemName = rows.text(6);
    line.modifier = rows.text(7);
    line.price = rows.optionalReal(8);
    line.priceUnitKey = rows.optionalInteger(9);
    line.priceUnit = rows.text(10);
    line.priceMultiple = rows.optionalReal(11);
    line.sort = rows.optionalReal(12);
    line.yieldPercent = rows.optionalReal(13);
    if (!rows.isNull(14))
        line.gap = CostGap(rows.integer(14));
    return line;
}

} // namespace

QList<CostedLine> of(Database& db, qint64 recipeKey) {
    Statement rows = db.prepare(linesQuery + "WHERE FoodCost.Recipe_ID = ? ORDER BY " + costedLinesOrder);
    rows.bind(1, recipeKey);
    QList<CostedLine> lines;
    while (rows.step())
        lines.append(lineAt(rows));
    return lines;
}

QList<CostedLine> costed(Database& db, qint64 recipeKey) {
    QList<CostedLine> lines = of(db, recipeKey);
    const QList<qint64> incomplete = CostGaps::incompleteItemsOn(db, recipeKey);
    // A gap the line already has is kept; the incomplete recipe is named only where nothing else
    // is wrong.
    for (CostedLine& line : lines)
        if (!line.gap && incomplete.contains(line.itemKey))
            line.gap = CostGap::FromIncompleteRecipe;
    return lines;
}

RecipeYield yieldOf(Database& db, qint64 recipeKey) {
    Statement row = db.prepare("SELECT YieldQuantity, YieldUnit FROM Recipe WHERE ID_Recipe = ?");
    row.bind(1, recipeKey);
    RecipeYield yield;
    if (!row.step())
        return yield;
    yield.recipeExists = true;
    yield.quantity = row.optionalReal(0);
    yield.unit = row.text(1);
    return yield;
}

RecipeBatch batchOf(const QList<CostedLine>& lines) {
    RecipeBatch batch;
    batch.hasLines = !lines.isEmpty();
    // Lines with missing terms are passed on as well, so hasLines can be true while the sum has no
    // total.
    for (const CostedLine& line : lines)
        batch.sum.add(line.terms());
    return batch;
}

void removeLine(Database& db, qint64 lineKey) {
    db.prepare("DELETE FROM FoodCost WHERE ID_FoodCost = ?").bindAll({lineKey}).execute();
}

QList<ItemUse> recipesUsing(Database& db, qint64 itemKey) {
    Statement rows = db.prepare("SELECT Recipe.ID_Recipe, Recipe.Name, Recipe.Chapter FROM FoodCost "
                                "LEFT JOIN Recipe ON FoodCost.Recipe_ID = Recipe.ID_Recipe "
                                "WHERE FoodCost.Inventory_ID = ? ORDER BY Recipe.Name");
    rows.bind(1, itemKey);
    QList<ItemUse> uses;
    while (rows.step())
        uses.append({rows.optionalInteger(0), rows.text(1), rows.text(2)});
    return uses;
}

} // namespace pantrio::RecipeLines
