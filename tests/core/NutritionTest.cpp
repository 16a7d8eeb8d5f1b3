#include "costing/RecipeNutrition.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"

#include <gtest/gtest.h>

#include "core/ScratchKitchen.h"

using namespace pantrio;

namespace {

// Stock (celery) <- Sauce (a quart of the stock, milk in cups, butter in grams) <- Plate (sauce by
// weight): every figure worked out by hand below.
class NutritionTest : public ::testing::TestWithParam<Engine>, protected ScratchKitchen {
protected:
    NutritionTest()
        : ScratchKitchen(GetParam()) {}

    void SetUp() override {
        weight = factor("Weight", {{"kilogram", 1}, {"gram", 1000}, {"pound", 2.2046226218}});
        milkVolume = factor("Milk", {{"liter", 1}, {"cup", 4}, {"gram", 1000}});
        stockVolume = factor("Stock", {{"quart", 1}, {"cup", 4}}); // no weight: measured in quarts
        const qint64 celery = item("Celery", weight, {20, 0, 0, 3, 2, 1, 0.2});
        const qint64 milk = item("Milk", milkVolume, {60, 3, 2, 5, 5, 3, 0.1});
        const qint64 butter = item("Butter", weight, {700, 80, 50, 0, 0, 1, 0});
        stock = recipe("Stock", 2, "QUART");
        line(stock, celery, 500, unit(weight, "gram"));
        sauce = recipe("Sauce", 4, QVariant());
        line(sauce, item("Stock, house", stockVolume, {}, stock), 1, unit(stockVolume, "quart"));
        line(sauce, milk, 2, unit(milkVolume, "cup"));
        line(sauce, butter, 100, unit(weight, "gram"));
        plate = recipe("Plate", 1, QVariant());
        line(plate, item("Sauce, house", weight, {}, sauce), 170, unit(weight, "gram"));
    }

    qint64 factor(const QString& name, const QList<QPair<QString, double>>& units) {
        const qint64 key = insertRow(db, "ConversionItem", {{"Name", name}});
        for (const auto& [unitName, multiple] : units)
            insertRow(db, "Conversion",
                      {{"ConversionItem_ID", key}, {"Unit", unitName}, {"Multiple", multiple}});
        return key;
    }
    qint64 unit(qint64 factorKey, const QString& name) {
        Statement row =
            db.prepare("SELECT ID_Conversion FROM Conversion WHERE ConversionItem_ID = ? AND Unit = ?");
        row.bindAll({factorKey, name});
        return row.step() ? row.integer(0) : 0;
    }
    qint64 item(const QString& name, qint64 factorKey, const QList<double>& facts,
                std::optional<qint64> pricedFrom = {}) {
        FieldValues values{{"Name", name}, {"ConversionItem_ID", factorKey}};
        if (pricedFrom)
            values.append({"recipecost", *pricedFrom});
        for (qsizetype i = 0; i < facts.size(); ++i)
            values.append({nutrients()[i].column, facts[i]});
        return insertRow(db, "Inventory", values);
    }
    qint64 recipe(const QString& name, double yield, const QVariant& yieldUnit) {
        return insertRow(db, "Recipe", {{"Name", name}, {"YieldQuantity", yield}, {"YieldUnit", yieldUnit}});
    }
    void line(qint64 recipeKey, qint64 itemKey, double quantity, qint64 unitKey) {
        insertRow(db, "FoodCost",
                  {{"Recipe_ID", recipeKey},
                   {"Inventory_ID", itemKey},
                   {"Quantity", quantity},
                   {"Conversion_ID", unitKey}});
    }
    static void expectFigures(const std::optional<Nutrients>& found, const QList<double>& expected) {
        ASSERT_TRUE(found.has_value());
        for (int i = 0; i < nutrientCount; ++i)
            EXPECT_NEAR(found->values[i], expected[i], 1e-9) << nutrients()[i].key;
    }

    qint64 weight = 0, milkVolume = 0, stockVolume = 0, stock = 0, sauce = 0, plate = 0;
};

INSTANTIATE_TEST_SUITE_P(Engines, NutritionTest, ::testing::Values(Engine::File, Engine::Server),
                         [](const auto& info) { return engineName(info.param); });

TEST_P(NutritionTest, ARecipesFiguresFollowFromItsLinesThroughTheRecipesBelowIt) {
    NutritionBook book(db);
    // 500 g of celery for 2 quarts.
    const RecipeNutrition stockFigures = book.of(stock);
    EXPECT_TRUE(stockFigures.complete());
    EXPECT_DOUBLE_EQ(stockFigures.grams, 500);
    expectFigures(stockFigures.perYieldUnit(), {50, 0, 0, 7.5, 5, 2.5, 0.5});

    // A quart of stock is half its batch (250 g), 2 cups of milk half a liter (500 g), and 100 g of
    // butter: 850 g for 4 portions.
    const RecipeNutrition sauceFigures = book.of(sauce);
    EXPECT_TRUE(sauceFigures.complete());
    EXPECT_DOUBLE_EQ(sauceFigures.grams, 850);
    expectFigures(sauceFigures.batch.times(1), {1050, 95, 60, 32.5, 30, 18.5, 1.0});
    expectFigures(sauceFigures.perYieldUnit(), {262.5, 23.75, 15, 8.125, 7.5, 4.625, 0.25});
    expectFigures(sauceFigures.per100g(),
                  {1050 / 8.5, 95 / 8.5, 60 / 8.5, 32.5 / 8.5, 30 / 8.5, 18.5 / 8.5, 1 / 8.5});

    EXPECT_EQ(nutritionLines(sauceFigures),
              QStringList(
                  {"Per serving: 263 kcal, fat 23.8 g (saturates 15.0 g), carbohydrate 8.1 g (sugars 7.5 g), "
                   "protein 4.6 g, salt 0.25 g",
                   "Per 100 g: 124 kcal, fat 11.2 g (saturates 7.1 g), carbohydrate 3.8 g (sugars 3.5 g), "
                   "protein 2.2 g, salt 0.12 g"}));

    // 170 g of the sauce, weighed: a fifth of its batch, two levels above the celery.
    expectFigures(book.of(plate).perYieldUnit(), {210, 19, 12, 6.5, 6, 3.7, 0.2});

    // Every recipe at once comes to the same.
    QHash<QString, RecipeNutrition> all;
    NutritionBook(db).forEachRecipe([&](qint64, const QString& name, const RecipeNutrition& figures) {
        all.insert(name, figures);
        return true;
    });
    ASSERT_EQ(all.size(), 3);
    expectFigures(all["Plate"].perYieldUnit(), {210, 19, 12, 6.5, 6, 3.7, 0.2});
}

TEST_P(NutritionTest, ALineThatCannotBeCountedMakesEveryRecipeAboveItIncomplete) {
    // Salt without figures in the stock; a soup of that stock, and of cream in a unit nothing weighs.
    line(stock, item("Salt", weight, {}), 10, unit(weight, "gram"));
    const qint64 soup = recipe("Soup", 2, QVariant());
    line(soup, item("Stock, in cups", stockVolume, {}, stock), 2, unit(stockVolume, "cup"));
    const qint64 jug = factor("Jug", {{"jug", 1}});
    line(soup, item("Cream", jug, {300, 30, 20, 3, 3, 2, 0.1}), 1, unit(jug, "jug"));

    NutritionBook book(db);
    EXPECT_EQ(book.of(stock).incompleteLines, 1);
    EXPECT_EQ(book.of(sauce).incompleteLines, 1) << "its stock is incomplete";
    EXPECT_EQ(book.of(plate).incompleteLines, 1);
    EXPECT_EQ(book.of(soup).incompleteLines, 2) << "the cream cannot be weighed either";
    EXPECT_FALSE(book.of(soup).per100g().has_value()) << "nothing weighed";
    EXPECT_EQ(nutritionLines(book.of(soup)),
              QStringList({"Not known: no line's item has nutrition figures that can be weighed"}));
    EXPECT_EQ(
        nutritionLines(book.of(stock)).last(),
        "Incomplete: 1 line cannot be counted (no nutrition figures, or a unit that cannot be weighed)");

    // Recipes priced from each other cannot be counted, and the count ends.
    const qint64 a = recipe("A", 1, QVariant());
    const qint64 b = recipe("B", 1, QVariant());
    line(a, item("B, house", weight, {}, b), 100, unit(weight, "gram"));
    line(b, item("A, house", weight, {}, a), 100, unit(weight, "gram"));
    EXPECT_FALSE(NutritionBook(db).of(a).complete());
}

} // namespace
