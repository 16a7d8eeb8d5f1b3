#pragma once

#include "reports/PrintJob.h"

#include <optional>

namespace pantrio {

class Database;

// The recipe binder: single and several recipes with or without their food cost, the table of
// contents, and the prep lists.
namespace RecipeReports {

enum class FoodCost { None, InPlaceOfIngredients, WithIngredients };
enum class Order { Name, Savory, Chapter, SortOrder };

// One recipe, or the recipes of a filter statement in an order.
struct Selection {
    std::optional<qint64> recipe;
    QString filterStatement;
    Order order = Order::Name;
};

// Whether the recipe report prints what a portion and 100 g of each dish hold.
enum class Nutrition { Omitted, Printed };

// Copies the selected recipes into the print table in their order and, when the report shows food
// cost or nutrition, works them out as they are now; one transaction. Throws StoreError.
PrintJob fillRecipes(Database& db, const Selection& selection, FoodCost foodCost,
                     Nutrition nutrition = Nutrition::Omitted);
// The table of contents of the selected recipes. Throws StoreError.
PrintJob fillContents(Database& db, const Selection& selection);
// The prep lists of the selected recipes, each task in its day's column. Throws StoreError.
PrintJob fillPrep(Database& db, const Selection& selection);

} // namespace RecipeReports
} // namespace pantrio
