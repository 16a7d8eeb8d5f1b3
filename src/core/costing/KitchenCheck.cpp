/*
 * Searches the kitchen's data for what makes costs wrong, incomplete or doubtful and reports each
 * case as a finding with a text and, where there is one, the recipe or item concerned. Each check
 * runs its own queries and hands findings to a callback as rows are read, so a caller can show
 * them before the whole run ends. The checks are independent and share no state, so one cause can
 * appear in several findings, such as a line without a unit and the incomplete cost of its recipe.
 * The second form of run collects the same findings into a list.
 */
#include "costing/KitchenCheck.h"

#include "costing/CostGaps.h"
#include "costing/LineCost.h"
#include "costing/RecipePricedItems.h"
#include "format/DateText.h"
#include "format/NumberText.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <functional>

namespace pantrio::KitchenCheck {

namespace {

using Kind = KitchenFinding::Kind;

QString quoted(const QString& name) {
    return u'"' + name + u'"';
}

// The recipe and item a finding points to. Either key may be unset: a finding about a unit has
// neither, one about a recipe line has both.
struct Concerns {
    std::optional<qint64> recipeKey;
    QString recipeName;
    std::optional<qint64> itemKey;
    QString itemName;
};

using Found = std::function<void(const KitchenFinding&)>;

// KitchenFinding is filled by position, so the order here has to follow the order of its fields.
KitchenFinding finding(Kind kind, const QString& text, const Concerns& concerns = {}) {
    return {kind, text, concerns.recipeKey, concerns.recipeName, concerns.itemKey, concerns.itemName};
}

Concerns item(const Statement& row, int keyColumn, int nameColumn) {
    return {std::nullopt, {}, row.integer(keyColumn), row.text(nameColumn)};
}

// The lines of every recipe whose cost cannot be worked out for one reason of their own, by recipe
// name: one query a reason, so that each finding is told as it is found; only the last reads every line.
void addLineFindings(Database& db, Kind kind, const QString& which, const Found& found) {
    // The condition is pasted into the WHERE clause and may use the table names and aliases joined
    // here. The unit and factor joins are left joins because the lines sought are often those that
    // lack one; inner joins would drop them.
    Statement lines = db.prepare(
        "SELECT Recipe.ID_Recipe, Recipe.Name, Inventory.ID_Inventory, Inventory.Name, LineUnit.Unit, "
        "ConversionItem.Name "
        "FROM FoodCost JOIN Recipe ON Recipe.ID_Recipe = FoodCost.Recipe_ID "
        "JOIN Inventory ON Inventory.ID_Inventory = FoodCost.Inventory_ID "
        "LEFT JOIN Conversion AS PriceUnit ON PriceUnit.ID_Conversion = Inventory.Conversion_ID "
        "LEFT JOIN Conversion AS LineUnit ON LineUnit.ID_Conversion = FoodCost.Conversion_ID "
        "LEFT JOIN ConversionItem ON ConversionItem.ID_ConversionItem = Inventory.ConversionItem_ID "
        "WHERE " +
        which + " ORDER BY Recipe.Name, Recipe.ID_Recipe, FoodCost.Sort, FoodCost.ID_FoodCost");
    while (lines.step()) {
        // Both names go in through a single arg call, so a sequence such as %2 inside a recipe's
        // name is not taken for a placeholder.
        const QString where =
            QStringLiteral("Recipe %1, line %2: ").arg(quoted(lines.text(1)), quoted(lines.text(3)));
        QString what;
        switch (kind) {
        case Kind::LineItemUnpriced:
            what = QStringLiteral("the item has no price");
            break;
        case Kind::LineItemWithoutUnit:
            what = QStringLiteral("the item's price has no unit");
            break;
        case Kind::LineWithoutUnit:
            what = QStringLiteral("the line has no unit");
            break;
        // Stands for LineUnitOutsideFactor, the one other kind passed in. A further kind of line
        // finding needs its own case, or it would be reported in these words.
        default:
            what = QStringLiteral("%1 is not a unit of the item's factor %2")
                       .arg(quoted(lines.text(4)),
                            lines.value(5).isNull() ? QStringLiteral("(none)") : quoted(lines.text(5)));
        }
        found(
            finding(kind, where + what, {lines.integer(0), lines.text(1), lines.integer(2), lines.text(3)}));
    }
}

void addLineFindings(Database& db, const Found& found) {
    // Found through the items, not by reading every line: few items lack a price or its unit.
    addLineFindings(
        db, Kind::LineItemUnpriced,
        QStringLiteral("FoodCost.Inventory_ID IN (SELECT ID_Inventory FROM Inventory WHERE Price IS NULL)"),
        found);
    // Unpriced items are excluded because the query before has already told their lines, so a line
    // is not listed for both a missing price and that price's missing unit.
    addLineFindings(db, Kind::LineItemWithoutUnit,
                    QStringLiteral("FoodCost.Inventory_ID IN (SELECT ID_Inventory FROM Inventory LEFT JOIN "
                                   "Conversion ON Conversion.ID_Conversion = Inventory.Conversion_ID "
                                   "WHERE Inventory.Price IS NOT NULL AND Conversion.ID_Conversion IS NULL)"),
                    found);
    // Looks at the line alone, so a line without a unit whose item has no price either gives two
    // findings.
    addLineFindings(db, Kind::LineWithoutUnit, QStringLiteral("FoodCost.Conversion_ID IS NULL"), found);
    // IS NOT treats null as a value: a line with a unit of some factor is found even when its item
    // has no factor, where <> would yield null and miss it. Such a line is told with "(none)" as
    // the factor.
    addLineFindings(
        db, Kind::LineUnitOutsideFactor,
        QStringLiteral("FoodCost.Conversion_ID IS NOT NULL AND LineUnit.ID_Conversion IS NOT NULL "
                       "AND LineUnit.ConversionItem_ID IS NOT Inventory.ConversionItem_ID"),
        found);
}

// Each recipe whose cost rests on lines without a true cost, with how many of each.
void addIncompleteRecipes(Database& db, const Found& found) {
    // Worked out once and used in both the counts and the filter below, so that the two agree on
    // which items are incomplete.
    const QList<qint64> incomplete = CostGaps::incompleteItems(db);
    // The filter drops lines without a gap before grouping, so a recipe whose lines all have a
    // true cost forms no group and is not reported.
    Statement recipes =
        db.prepare("SELECT Recipe.ID_Recipe, Recipe.Name, " + CostGaps::countColumnsSql(incomplete) +
                   " FROM FoodCost JOIN Recipe ON Recipe.ID_Recipe = FoodCost.Recipe_ID "
                   "JOIN Inventory ON Inventory.ID_Inventory = FoodCost.Inventory_ID "
                   "LEFT JOIN Conversion AS PriceUnit ON PriceUnit.ID_Conversion = Inventory.Conversion_ID "
                   "LEFT JOIN Conversion AS LineUnit ON LineUnit.ID_Conversion = FoodCost.Conversion_ID "
                   "WHERE " +
                   CostGaps::lineGapSql(incomplete) +
                   " IS NOT NULL "
                   "GROUP BY Recipe.ID_Recipe, Recipe.Name ORDER BY Recipe.Name, Recipe.ID_Recipe");
    // The counts start at column 2, right after key and name; a column added before them moves the
    // index given to countAt.
    while (recipes.step())
        found(finding(Kind::RecipeIncomplete,
                      QStringLiteral("Recipe %1 has an incomplete cost: %2")
                          .arg(quoted(recipes.text(1)), CostGaps::countAt(recipes, 2).counts()),
                      {recipes.integer(0), recipes.text(1), std::nullopt, {}}));
}

void addUnitFindings(Database& db, const Found& found) {
    // A null multiple is found along with 0 and told in the same words. The left join keeps units
    // whose factor row is gone; their factor name is then empty.
    Statement units = db.prepare(
        "SELECT Conversion.Unit, ConversionItem.Name FROM Conversion "
        "LEFT JOIN ConversionItem ON ConversionItem.ID_ConversionItem = Conversion.ConversionItem_ID "
        "WHERE Conversion.Multiple IS NULL OR Conversion.Multiple = 0 ORDER BY ConversionItem.Name, "
        "Conversion.Unit");
    while (units.step())
        found(
            finding(Kind::UnitWithoutMultiple, QStringLiteral("Unit %1 of the factor %2 has a multiple of 0")
                                                   .arg(quoted(units.text(0)), quoted(units.text(1)))));
}

void addRecipeFindings(Database& db, const Found& found) {
    // A recipe without lines has no cost to divide, so a missing yield is reported only where at
    // least one line exists.
    Statement recipes = db.prepare(
        "SELECT ID_Recipe, Name FROM Recipe WHERE (YieldQuantity IS NULL OR YieldQuantity = 0) "
        "AND EXISTS (SELECT 1 FROM FoodCost WHERE FoodCost.Recipe_ID = ID_Recipe) ORDER BY Name, ID_Recipe");
    while (recipes.step())
        found(finding(Kind::RecipeWithoutYield,
                      QStringLiteral("Recipe %1 has costed lines but no yield to divide their cost by")
                          .arg(quoted(recipes.text(1))),
                      {recipes.integer(0), recipes.text(1), std::nullopt, {}}));
}

void addPricedItemFindings(Database& db, const Found& found) {
    // A recipecost of 0 means that the item is not priced from a recipe, so it is not looked up as
    // a missing one.
    Statement orphans = db.prepare(
        "SELECT ID_Inventory, Name FROM Inventory WHERE recipecost IS NOT NULL AND recipecost <> 0 "
        "AND NOT EXISTS (SELECT 1 FROM Recipe WHERE ID_Recipe = recipecost) ORDER BY Name, ID_Inventory");
    while (orphans.step())
        found(finding(Kind::PricedFromMissingRecipe,
                      QStringLiteral("Item %1 is priced from a recipe that no longer exists")
                          .arg(quoted(orphans.text(1))),
                      item(orphans, 0, 1)));
    for (const RecipePricedItems::PricingCycle& cycle : RecipePricedItems::cycles(db)) {
        QStringList names;
        for (const QString& name : cycle.items)
            names << quoted(name);
        // One finding covers the whole cycle: its text names every item in it, but its key and
        // name are those of the first, so a cycle must hold at least one item.
        found(finding(
            Kind::PricingCycle,
            cycle.items.size() == 1
                ? QStringLiteral("Item %1 is priced from a recipe that uses the item itself").arg(names[0])
                : QStringLiteral("Items %1 are priced from recipes that use each other")
                      .arg(names.join(", ")),
            {std::nullopt, {}, cycle.keys.first(), cycle.items.first()}));
    }
}

void addOldPrices(Database& db, const KitchenCheckOptions& options, const Found& found) {
    // Without a number of days the check is switched off, and prices without a date go unreported
    // too.
    if (!options.olderThanDays)
        return;
    // Items priced from a recipe are passed over, and so are items without a price, whose lines
    // are covered by the line checks.
    Statement prices =
        db.prepare("SELECT ID_Inventory, Name, PriceDate FROM Inventory WHERE Price IS NOT NULL "
                   "AND (recipecost IS NULL OR recipecost = 0) AND (PriceDate IS NULL OR PriceDate < ?) "
                   "ORDER BY Name, ID_Inventory");
    // With 30 days and today 31 March the limit is 1 March: a price of that day still passes, one
    // of the day before is reported. The comparison is made on the stored form, which therefore
    // has to sort in date order.
    prices.bindAll({DateText::toStored(options.today.addDays(-*options.olderThanDays))});
    while (prices.step())
        found(finding(Kind::OldPrice,
                      prices.value(2).isNull()
                          ? QStringLiteral("Item %1: its price has no date").arg(quoted(prices.text(1)))
                          : QStringLiteral("Item %1: its price of %2 is older than %3 days")
                                .arg(quoted(prices.text(1)), DateText::toDisplay(prices.text(2)))
                                .arg(*options.olderThanDays),
                      item(prices, 0, 1)));
}

void addMissingPurveyors(Database& db, const Found& found) {
    // The first half checks the primary price's purveyor, the second those of the alternate
    // prices. UNION ALL keeps duplicates, so an item with two such alternate prices is listed
    // twice. The order is given by column position and applies to both halves together, by name
    // and then key.
    Statement items = db.prepare(
        "SELECT ID_Inventory, Name, 'its purveyor' FROM Inventory WHERE Purveyor_ID IS NOT NULL AND "
        "Purveyor_ID <> 0 "
        "AND NOT EXISTS (SELECT 1 FROM Purveyor WHERE ID_Purveyor = Inventory.Purveyor_ID) "
        "UNION ALL SELECT Inventory.ID_Inventory, Inventory.Name, 'an alternate price''s purveyor' FROM "
        "Price "
        "JOIN Inventory ON Inventory.ID_Inventory = Price.Inventory_ID "
        "WHERE Price.Purveyor_ID IS NOT NULL AND Price.Purveyor_ID <> 0 "
        "AND NOT EXISTS (SELECT 1 FROM Purveyor WHERE ID_Purveyor = Price.Purveyor_ID) ORDER BY 2, 1");
    while (items.step())
        found(
            finding(Kind::MissingPurveyor,
                    QStringLiteral("Item %1: %2 no longer exists").arg(quoted(items.text(1)), items.text(2)),
                    item(items, 0, 1)));
}

// A yield written into the kitchen by another program, or by hand, that is not 1 to 100 percent is
// not used; the cost then says nothing of it.
void addYieldFindings(Database& db, const Found& found) {
    // yieldSql gives null for a percentage that costing does not use, so a stored value for which
    // it is null is one that has no effect. Sharing that expression keeps this check in step with
    // the accepted range.
    Statement items = db.prepare(QStringLiteral("SELECT ID_Inventory, Name, YieldPercent FROM Inventory "
                                                "WHERE YieldPercent IS NOT NULL AND %1 IS NULL "
                                                "ORDER BY Name, ID_Inventory")
                                     .arg(yieldSql(QStringLiteral("YieldPercent"))));
    while (items.step())
        found(finding(Kind::YieldOutOfRange,
                      QStringLiteral("Item %1 has a yield of %2%, which is no share of what is bought (1 to "
                                     "100): its lines cost it as bought")
                          .arg(quoted(items.text(1)), NumberText::plain(items.real(2))),
                      item(items, 0, 1)));
}

} // namespace

// The order of the calls is the order in which findings arrive. The callback mostly runs while the
// query behind the finding is still open, so it should not change the tables being read.
void run(Database& db, const KitchenCheckOptions& options, const Found& found) {
    addLineFindings(db, found);
    addIncompleteRecipes(db, found);
    addUnitFindings(db, found);
    addRecipeFindings(db, found);
    addPricedItemFindings(db, found);
    addOldPrices(db, options, found);
    addMissingPurveyors(db, found);
    addYieldFindings(db, found);
}

QList<KitchenFinding> run(Database& db, const KitchenCheckOptions& options) {
    QList<KitchenFinding> found;
    // Capturing the local list by reference works because the callback is used only during this
    // call, before the list is returned.
    run(db, options, [&found](const KitchenFinding& finding) { found.append(finding); });
    return found;
}

} // namespace pantrio::KitchenCheck
