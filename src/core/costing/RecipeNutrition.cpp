/*
 * Works out the nutrition of recipes by weighing their lines and adding up the figures of their
 * items, and puts the results into words. NutritionBook loads the unit conversions once; of() then
 * reads a recipe's yield and lines and hands each line to count(), which may call of() again for
 * an item priced from another recipe. Finished recipes are kept in done_ and those under way in
 * working_, which is what ends a circle. forEachRecipe() first reads all lines and yields into
 * memory, after which of() takes them from there. Results hold batch totals, divided per yield
 * unit or per 100 g only when asked for.
 */
#include "costing/RecipeNutrition.h"

#include "costing/LineCost.h"
#include "format/NumberText.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <cmath>

namespace pantrio {

// The order is relied on elsewhere: linesSql and lineAt match the figures by position,
// nutrientText takes index 0 as the one in kcal, and nutrientsText places each figure by its
// index.
const std::array<Nutrient, nutrientCount>& nutrients() {
    static const std::array<Nutrient, nutrientCount> all{{
        {"EnergyKcal", "energy_kcal", "Energy (kcal)", "Energy"},
        {"FatG", "fat_g", "Fat (g)", "Fat"},
        {"SaturatesG", "saturates_g", "of which saturates (g)", "of which saturates"},
        {"CarbohydrateG", "carbohydrate_g", "Carbohydrate (g)", "Carbohydrate"},
        {"SugarsG", "sugars_g", "of which sugars (g)", "of which sugars"},
        {"ProteinG", "protein_g", "Protein (g)", "Protein"},
        {"SaltG", "salt_g", "Salt (g)", "Salt"},
    }};
    return all;
}

Nutrients& Nutrients::add(const Nutrients& other, double times) {
    for (int i = 0; i < nutrientCount; ++i)
        values[i] += other.values[i] * times;
    return *this;
}

Nutrients Nutrients::times(double factor) const {
    Nutrients scaled;
    return scaled.add(*this, factor);
}

namespace {

// Nothing when a figure is not finite: no nutrition is ever shown as infinite.
std::optional<Nutrients> finite(const Nutrients& n) {
    // One figure that is not finite discards all seven, so a partly usable set is never returned.
    for (double v : n.values)
        if (!std::isfinite(v))
            return std::nullopt;
    return n;
}

// The grams in one of a unit of weight, by the names kitchens give it.
std::optional<double> gramsIn(const QString& unit) {
    // Keys must be in lower case, since the unit's name is trimmed and lowered before the lookup.
    static const QHash<QString, double> grams{
        {"gram", 1},
        {"grams", 1},
        {"g", 1},
        {"gr", 1},
        {"kilogram", 1000},
        {"kilograms", 1000},
        {"kg", 1000},
        {"kilo", 1000},
        {"pound", 453.59237},
        {"pounds", 453.59237},
        {"lb", 453.59237},
        {"lbs", 453.59237},
        {"ounce", 28.349523125},
        {"ounces", 28.349523125},
        {"oz", 28.349523125},
    };
    const auto found = grams.constFind(unit.trimmed().toLower());
    return found == grams.cend() ? std::nullopt : std::optional(*found);
}

// Columns 0 to 4 are fixed and the nutrients follow from 5 in the order of nutrients(), as lineAt
// expects. Column 0 is there for forEachRecipe, which passes an empty condition and sorts the rows
// to their recipes by it. A recipecost of 0 becomes Null, so the item counts as not priced from a
// recipe.
QString linesSql(const QString& where) {
    QString facts;
    for (const Nutrient& n : nutrients())
        facts += QStringLiteral(", Inventory.") + QLatin1String(n.column);
    return QStringLiteral(
               "SELECT FoodCost.Recipe_ID, FoodCost.Quantity, LineUnit.ConversionItem_ID, "
               "LineUnit.Multiple, CASE WHEN Inventory.recipecost <> 0 THEN Inventory.recipecost END") +
           facts +
           QStringLiteral(
               " FROM FoodCost INNER JOIN Inventory ON FoodCost.Inventory_ID = Inventory.ID_Inventory "
               "LEFT JOIN Conversion AS LineUnit ON FoodCost.Conversion_ID = LineUnit.ID_Conversion ") +
           where + QStringLiteral(" ORDER BY FoodCost.Recipe_ID, ") + RecipeLines::costedLinesOrder;
}

NutritionBook::Line lineAt(const Statement& rows) {
    NutritionBook::Line line{rows.optionalReal(1), rows.optionalInteger(2), rows.optionalReal(3),
                             rows.optionalInteger(4), std::nullopt};
    Nutrients facts;
    for (int i = 0; i < nutrientCount; ++i) {
        const std::optional<double> figure = rows.optionalReal(5 + i);
        // One missing figure leaves the line without facts altogether, rather than counting the
        // gap as 0; count() then turns to the recipe the item is priced from, if there is one.
        if (!figure || !std::isfinite(*figure))
            return line;
        facts.values[i] = *figure;
    }
    line.facts = facts;
    return line;
}

} // namespace

QString nutrientText(int nutrient, double figure) {
    if (nutrient == 0)
        return NumberText::fixed(figure, 0) + QStringLiteral(" kcal");
    // Amounts under 1 g get a second decimal so that small ones stay readable: 0.25 shows as 0.25
    // g, 23.8 as 23.8 g.
    return NumberText::fixed(figure, std::abs(figure) < 1 ? 2 : 1) + QStringLiteral(" g");
}

QString nutrientsText(const Nutrients& figures) {
    QStringList shown;
    for (int i = 0; i < nutrientCount; ++i)
        shown << nutrientText(i, figures.values[i]);
    return QStringLiteral("%1, fat %2 (saturates %3), carbohydrate %4 (sugars %5), protein %6, salt %7")
        .arg(shown[0], shown[1], shown[2], shown[3], shown[4], shown[5], shown[6]);
}

QString perYieldUnitHeading(const RecipeNutrition& nutrition) {
    return QStringLiteral("Per %1").arg(nutrition.yield.unit.isEmpty() ? QStringLiteral("serving")
                                                                       : nutrition.yield.unit);
}

QString nutritionNote(const RecipeNutrition& nutrition) {
    // Tested before complete(), because a recipe without lines has no incomplete ones either and
    // would otherwise get an empty note.
    if (nutrition.countedLines == 0)
        return QStringLiteral("Not known: no line's item has nutrition figures that can be weighed");
    if (nutrition.complete())
        return {};
    return QStringLiteral("Incomplete: %1 %2 cannot be counted (no nutrition figures, or a unit that cannot "
                          "be weighed)")
        .arg(nutrition.incompleteLines)
        .arg(nutrition.incompleteLines == 1 ? QStringLiteral("line") : QStringLiteral("lines"));
}

QStringList nutritionLines(const RecipeNutrition& nutrition) {
    QStringList lines;
    // The two figures fail independently: a recipe without a usable yield can still show its
    // figures per 100 g.
    if (const std::optional<Nutrients> perUnit = nutrition.perYieldUnit())
        lines << perYieldUnitHeading(nutrition) + QStringLiteral(": ") + nutrientsText(*perUnit);
    if (const std::optional<Nutrients> per100g = nutrition.per100g())
        lines << QStringLiteral("Per 100 g: ") + nutrientsText(*per100g);
    if (const QString note = nutritionNote(nutrition); !note.isEmpty())
        lines << note;
    return lines;
}

std::optional<Nutrients> RecipeNutrition::perYieldUnit() const {
    if (countedLines == 0 || !yield.divides())
        return std::nullopt;
    // The batch is the whole recipe, so a yield of 4 takes a quarter of each figure. A tiny yield
    // can push the result past the finite range, which finite() turns into nothing.
    return finite(batch.times(1 / *yield.quantity));
}

std::optional<Nutrients> RecipeNutrition::per100g() const {
    // Also keeps the division below from a weight of 0. A batch of 500 g is scaled by 0.2.
    if (countedLines == 0 || grams <= 0)
        return std::nullopt;
    return finite(batch.times(100 / grams));
}

NutritionBook::NutritionBook(Database& db)
    : db_(db) {
    // Units without a factor or with a multiple of Null or 0 cannot convert and are left out.
    // Ordering by key makes the choice of a factor's first weight unit the same each time.
    Statement units = db.prepare(QStringLiteral(
        "SELECT ConversionItem_ID, Unit, Multiple FROM Conversion WHERE ConversionItem_ID IS NOT NULL "
        "AND Multiple IS NOT NULL AND Multiple <> 0 ORDER BY ID_Conversion"));
    while (units.step()) {
        const Unit unit{units.integer(0), units.text(1), units.real(2)};
        unitsByFactor_[unit.factor].append(unit);
        // The factor's first unit of weight tells the weight of all its units.
        if (const std::optional<double> grams = gramsIn(unit.name);
            grams && !weightUnits_.contains(unit.factor))
            weightUnits_.insert(unit.factor, {unit.multiple, *grams});
    }
}

std::optional<double> NutritionBook::grams(double quantity, std::optional<qint64> factor,
                                           std::optional<double> multiple) const {
    if (!factor || !multiple)
        return std::nullopt;
    const auto weight = weightUnits_.constFind(*factor);
    if (weight == weightUnits_.cend())
        return std::nullopt;
    // Goes through the factor's weight unit: 2 of a pound unit that is itself the weight unit stay
    // 2, then become 2 * 453.59237 = 907.18474 g.
    const std::optional<double> inWeightUnits = convertQuantity(quantity, *multiple, weight->first);
    if (!inWeightUnits)
        return std::nullopt;
    const double grams = *inWeightUnits * weight->second;
    return std::isfinite(grams) ? std::optional(grams) : std::nullopt;
}

QList<NutritionBook::Line> NutritionBook::linesOf(qint64 recipeKey) {
    // Once read ahead, a recipe not in the hash simply has no lines, and the store is not asked
    // again.
    if (readAhead_)
        return lines_.value(recipeKey);
    Statement rows = db_.prepare(linesSql(QStringLiteral("WHERE FoodCost.Recipe_ID = ?")));
    rows.bind(1, recipeKey);
    QList<Line> lines;
    while (rows.step())
        lines.append(lineAt(rows));
    return lines;
}

RecipeYield NutritionBook::yieldOf(qint64 recipeKey) {
    // A recipe missing from the hash gives a default yield with recipeExists false, the same
    // answer as RecipeLines::yieldOf gives.
    return readAhead_ ? yields_.value(recipeKey) : RecipeLines::yieldOf(db_, recipeKey);
}

// Each way through either adds the line to the batch and the grams or raises incompleteLines by
// exactly one; of() derives countedLines from that. The item's own figures come first, then its
// recipe measured by yield, then its recipe by weight.
void NutritionBook::count(RecipeNutrition& into, const Line& line) {
    if (!line.quantity) {
        ++into.incompleteLines;
        return;
    }
    const std::optional<double> weighed = grams(*line.quantity, line.factor, line.multiple);
    if (line.facts) {
        // An item with its own figures does not fall back to its recipe when the line cannot be
        // weighed.
        if (!weighed) {
            ++into.incompleteLines;
            return;
        }
        // The figures are per 100 g, so a line of 250 g adds them 2.5 times.
        into.batch.add(*line.facts, *weighed / 100);
        into.grams += *weighed;
        return;
    }
    if (!line.pricedFrom) {
        ++into.incompleteLines;
        return;
    }
    // Can lead back to count() for the lines of that recipe. The result is a copy, so entries
    // added to done_ on the way do not disturb it.
    const RecipeNutrition made = of(*line.pricedFrom);
    // A recipe with gaps of its own is not taken in part: the whole line becomes incomplete, and
    // so does the recipe using it.
    if (!made.recipeExists || !made.complete()) {
        ++into.incompleteLines;
        return;
    }
    // Measured in the recipe's yield unit, the line is so many of its yields.
    if (made.yield.divides() && !made.yield.unit.isEmpty() && line.factor && line.multiple) {
        // Only units of the line's own factor are searched, since multiples compare only within
        // one factor. This way needs no weight for the line itself.
        for (const Unit& unit : unitsByFactor_.value(*line.factor))
            if (unit.name.compare(made.yield.unit, Qt::CaseInsensitive) == 0) {
                if (const std::optional<double> yields =
                        convertQuantity(*line.quantity, *line.multiple, unit.multiple)) {
                    // With a recipe that yields 4 quarts, a line of 2 quarts gives a share of 0.5:
                    // half its figures and half its grams.
                    const double share = *yields / *made.yield.quantity;
                    into.batch.add(made.batch, share);
                    into.grams += made.grams * share;
                    return;
                }
            }
    }
    // Reached when the yield unit did not match or convert. It needs the line's weight and the
    // recipe's figures per 100 g, but no yield.
    if (const std::optional<Nutrients> per100g = made.per100g(); weighed && per100g) {
        into.batch.add(*per100g, *weighed / 100);
        into.grams += *weighed;
        return;
    }
    ++into.incompleteLines;
}

RecipeNutrition NutritionBook::of(qint64 recipeKey) {
    if (const auto found = done_.constFind(recipeKey); found != done_.cend())
        return *found;
    RecipeNutrition nutrition;
    if (working_.contains(recipeKey)) {
        // Round a circle: what it is made of is made of itself.
        nutrition.recipeExists = true;
        nutrition.incompleteLines = 1;
        return nutrition;
    }
    // Must come before the lines are counted, since counting may come back to this same recipe.
    working_.insert(recipeKey);
    nutrition.yield = yieldOf(recipeKey);
    nutrition.recipeExists = nutrition.yield.recipeExists;
    const QList<Line> lines = linesOf(recipeKey);
    for (const Line& line : lines)
        count(nutrition, line);
    // Holds because count() raises incompleteLines at most once per line: 5 lines with 2
    // incomplete leave 3 counted.
    nutrition.countedLines = int(lines.size()) - nutrition.incompleteLines;
    working_.remove(recipeKey);
    done_.insert(recipeKey, nutrition);
    return nutrition;
}

void NutritionBook::forEachRecipe(
    const std::function<bool(qint64 key, const QString& name, const RecipeNutrition&)>& take) {
    // With no condition this reads the lines of all recipes at once; the query's order keeps each
    // recipe's lines in costing order as they are appended.
    Statement lines = db_.prepare(linesSql(QString()));
    while (lines.step())
        lines_[lines.integer(0)].append(lineAt(lines));
    QList<QPair<qint64, QString>> recipes;
    Statement rows = db_.prepare(QStringLiteral(
        "SELECT ID_Recipe, Name, YieldQuantity, YieldUnit FROM Recipe ORDER BY Name, ID_Recipe"));
    while (rows.step()) {
        recipes.append({rows.integer(0), rows.text(1)});
        yields_.insert(rows.integer(0), {true, rows.optionalReal(2), rows.text(3)});
    }
    // Set only after both hashes are filled, because from here on linesOf and yieldOf answer from
    // them alone.
    readAhead_ = true;
    // Each recipe is worked out just before it is handed over, so stopping early spares the work
    // for the rest. One already worked out as part of another comes from done_.
    for (const auto& [key, name] : recipes)
        if (!take(key, name, of(key)))
            break;
}

} // namespace pantrio
