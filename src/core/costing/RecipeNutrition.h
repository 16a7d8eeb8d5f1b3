#pragma once

#include "costing/RecipeLines.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace pantrio {

class Database;

// One figure of a nutrition declaration: the item's column (per 100 g of usable product), the key of
// the exports, the caption of its box and its name in a table of figures.
struct Nutrient {
    const char* column;
    const char* key;
    const char* caption;
    const char* name; // beside its figure, which says its unit
};

// The seven, in the order a declaration lists them.
constexpr int nutrientCount = 7;
const std::array<Nutrient, nutrientCount>& nutrients();

// The seven figures of some amount of food.
struct Nutrients {
    std::array<double, nutrientCount> values{};

    Nutrients& add(const Nutrients& other, double times);
    Nutrients times(double factor) const;
};

// What a recipe's lines bring to it: the figures and the weight of the lines that could be counted,
// and how many could not (a line that cannot be weighed or whose item has no nutrition), which make
// every figure incomplete, never silently low.
struct RecipeNutrition {
    bool recipeExists = false;
    Nutrients batch;
    double grams = 0;
    int countedLines = 0;
    int incompleteLines = 0;
    RecipeYield yield;

    bool complete() const { return incompleteLines == 0; }
    // Nothing when no line could be counted (0 would read as a figure), when the yield cannot divide,
    // or when the lines weigh nothing.
    std::optional<Nutrients> perYieldUnit() const;
    std::optional<Nutrients> per100g() const;
};

// One figure as it is shown: "263 kcal", "23.8 g", "0.25 g".
QString nutrientText(int nutrient, double figure);
// The figures as a line reads them: "263 kcal, fat 23.8 g (saturates 15.0 g), carbohydrate 8.1 g
// (sugars 7.5 g), protein 4.6 g, salt 0.25 g".
QString nutrientsText(const Nutrients& figures);
// "Per quart", or "Per serving" for a yield without unit.
QString perYieldUnitHeading(const RecipeNutrition& nutrition);
// What keeps the figures from being whole: that some lines could not be counted, or that none
// could; empty when they are complete.
QString nutritionNote(const RecipeNutrition& nutrition);
// What the Recipe window and the printed recipe say of a recipe's nutrition, a line each: per yield
// unit ("Per quart: ..."), per 100 g, and how many lines could not be counted when any could not.
QStringList nutritionLines(const RecipeNutrition& nutrition);

// Works out recipes' nutrition from their lines: a line is weighed through its unit's conversion
// factor (a factor with a gram, kilogram, pound or ounce unit knows the weight of its cups), and
// counts its item's figures per 100 g. An item priced from a recipe and without figures of its own
// brings that recipe's, measured in its yield unit or by weight, through recipes at any depth;
// recipes pricing each other round a circle cannot be counted. Each recipe is worked out once.
// Throws StoreError.
class NutritionBook {
public:
    explicit NutritionBook(Database& db);

    RecipeNutrition of(qint64 recipeKey);
    // Every recipe by name, its lines read in one pass; `take` returns false to stop.
    void
    forEachRecipe(const std::function<bool(qint64 key, const QString& name, const RecipeNutrition&)>& take);

    // Grams in `quantity` of a unit of multiple `multiple` of the factor, when the factor has a unit
    // of weight.
    std::optional<double> grams(double quantity, std::optional<qint64> factor,
                                std::optional<double> multiple) const;

    struct Line {
        std::optional<double> quantity;
        std::optional<qint64> factor; // of the line's unit
        std::optional<double> multiple;
        std::optional<qint64> pricedFrom;
        std::optional<Nutrients> facts; // the item's own, when it has all seven
    };

private:
    struct Unit {
        qint64 factor = 0;
        QString name;
        double multiple = 0;
    };

    QList<Line> linesOf(qint64 recipeKey);
    RecipeYield yieldOf(qint64 recipeKey);
    void count(RecipeNutrition& into, const Line& line);

    Database& db_;
    QHash<qint64, QPair<double, double>> weightUnits_; // by factor: the unit's multiple, its grams
    QHash<qint64, QList<Unit>> unitsByFactor_;
    QHash<qint64, QList<Line>> lines_;  // read ahead by forEachRecipe
    QHash<qint64, RecipeYield> yields_; // read ahead by forEachRecipe
    bool readAhead_ = false;
    QHash<qint64, RecipeNutrition> done_;
    QSet<qint64> working_; // the recipes being worked out, to end a circle
};

} // namespace pantrio
