/*
 * Writes one row per recipe through a DataRowWriter, as CSV or JSON. The headings and the cells
 * are built apart, so both must keep the same order: key, name, unit, the nutrients, then the
 * incomplete lines.
 */
#include "costing/NutritionExport.h"

#include "costing/RecipeNutrition.h"
#include "format/DataCell.h"
#include "store/Database.h"
#include "store/Statement.h"

namespace pantrio::NutritionExport {

QStringList columns() {
    QStringList names{"recipe_key", "recipe", "yield_unit"};
    for (const Nutrient& n : nutrients())
        names << QLatin1String(n.key);
    return names << "incomplete_lines";
}

namespace {

QList<DataCell> cells(qint64 key, const QString& name, const RecipeNutrition& nutrition) {
    QList<DataCell> row{DataCell::key(key), DataCell::text(name), DataCell::text(nutrition.yield.unit)};
    // Without figures per yield unit the nutrient cells are still added, with no value, so the row
    // keeps its length.
    const std::optional<Nutrients> perUnit = nutrition.perYieldUnit();
    for (int i = 0; i < nutrientCount; ++i)
        row << DataCell::number(perUnit ? std::optional(perUnit->values[i]) : std::nullopt);
    return row << DataCell::number(double(nutrition.incompleteLines));
}

} // namespace

bool write(Database& db, QIODevice& out, bool json, std::optional<qint64> recipeKey) {
    DataRowWriter writer(out, json, columns());
    NutritionBook book(db);
    if (!recipeKey) {
        book.forEachRecipe([&](qint64 key, const QString& name, const RecipeNutrition& nutrition) {
            writer.write(cells(key, name, nutrition));
            return writer.ok();
        });
    } else {
        Statement recipes =
            db.prepare(QStringLiteral("SELECT ID_Recipe, Name FROM Recipe WHERE ID_Recipe = ?"));
        recipes.bind(1, *recipeKey);
        // A key without a recipe writes no row and is no failure: the result tells only of the
        // writer.
        while (recipes.step() && writer.ok())
            writer.write(cells(recipes.integer(0), recipes.text(1), book.of(recipes.integer(0))));
    }
    // The result is read after finish(), so it covers that call as well.
    if (writer.ok())
        writer.finish();
    return writer.ok();
}

} // namespace pantrio::NutritionExport
