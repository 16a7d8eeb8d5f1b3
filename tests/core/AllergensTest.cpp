/*
 * Checks how allergens marked on inventory items show up in recipes and menus, on a scratch
 * kitchen that is built anew for each test and each engine. The fixture's helpers insert rows and
 * hand back their keys, and those keys link the data: items go into a recipe as FoodCost rows, and
 * an item can in turn be priced from a recipe. A recipe therefore has to be inserted before the
 * item priced from it. The tests then read through Allergens and compare names, order and counts,
 * also for a kitchen without the allergen tables and after edits to the list.
 */
#include "records/Allergens.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <gtest/gtest.h>

#include "core/ScratchKitchen.h"

using namespace pantrio;

namespace {

class AllergensTest : public ::testing::TestWithParam<Engine>, protected ScratchKitchen {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can already
    // choose the engine here.
    AllergensTest()
        : ScratchKitchen(GetParam()) {}

    // Matches the name exactly, case included. A miss records a failure but does not stop the
    // test, which goes on with key 0.
    qint64 key(const QString& allergen) {
        for (const Allergen& a : Allergens::list(db))
            if (a.name == allergen)
                return a.key;
        ADD_FAILURE() << "no allergen " << allergen.toStdString();
        return 0;
    }
    // The optional pricedFrom is a recipe's key and goes into recipecost; without it the column is
    // null and the item has no recipe beneath it.
    qint64 item(const QString& name, const QStringList& allergens = {},
                std::optional<qint64> pricedFrom = {}) {
        const qint64 id =
            insertRow(db, "Inventory",
                      {{"Name", name}, {"recipecost", pricedFrom ? QVariant(*pricedFrom) : QVariant()}});
        QList<qint64> keys;
        for (const QString& a : allergens)
            keys << key(a);
        // Without allergens setForItem() is not called, so item("Flour") can be used after the
        // allergen tables are dropped without bringing the list in itself.
        if (!keys.isEmpty())
            Allergens::setForItem(db, id, keys);
        return id;
    }
    qint64 recipe(const QString& name, const QList<qint64>& items) {
        const qint64 id = insertRow(db, "Recipe", {{"Name", name}});
        for (qint64 i : items)
            insertRow(db, "FoodCost", {{"Recipe_ID", id}, {"Inventory_ID", i}});
        return id;
    }
    // A recipe listed twice would leave one entry here, so the menu checks use list positions
    // instead.
    static QHash<QString, QStringList> byName(const QList<DishAllergens>& dishes) {
        QHash<QString, QStringList> found;
        for (const DishAllergens& d : dishes)
            found.insert(d.recipe, d.allergens);
        return found;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, AllergensTest, ::testing::Values(Engine::File, Engine::Server),
                         [](const auto& info) { return engineName(info.param); });

TEST_P(AllergensTest, ARecipeContainsWhatItsItemsAndTheRecipesTheyArePricedFromContain) {
    // Soup <- Veloute <- Stock <- celery: two levels of recipes below the soup's line.
    const qint64 stock = recipe("Stock", {item("Bones"), item("Celery", {"Celery"})});
    // The item "Stock, house" is marked with nothing. Veloute gets Celery only by following the
    // item's recipecost to Stock.
    const qint64 veloute =
        recipe("Veloute", {item("Stock, house", {}, stock), item("Flour", {"Cereals containing gluten"})});
    // Milk is given before Eggs but expected after it, which shows that the order comes from the
    // allergen list and not from how the item was entered.
    recipe("Soup", {item("Veloute, house", {}, veloute), item("Cream", {"Milk", "Eggs"}), item("Salt")});
    // Two recipes priced from each other end, and each has the other's.
    const qint64 a = recipe("Dressing", {item("Mustard seed", {"Mustard"})});
    const qint64 b = recipe("Vinaigrette", {item("Dressing, house", {}, a)});
    // This line closes the loop: Dressing uses an item priced from Vinaigrette, which uses one
    // priced from Dressing. It is added afterwards because Vinaigrette's key does not exist until
    // Dressing does.
    insertRow(db, "FoodCost", {{"Recipe_ID", a}, {"Inventory_ID", item("Vinaigrette, house", {}, b)}});
    recipe("Water", {});

    const QList<DishAllergens> recipes = Allergens::ofRecipes(db);
    // A name missing from the hash reads as an empty list, just as Water does, so the count
    // matters too. Stopping here also keeps first() off an empty list.
    ASSERT_EQ(recipes.size(), 6);
    EXPECT_EQ(recipes.first().recipe, "Dressing") << "by name";
    const QHash<QString, QStringList> found = byName(recipes);
    // In the kitchen list's order, each once.
    EXPECT_EQ(found["Soup"], QStringList({"Cereals containing gluten", "Eggs", "Milk", "Celery"}));
    EXPECT_EQ(found["Veloute"], QStringList({"Cereals containing gluten", "Celery"}));
    EXPECT_EQ(found["Stock"], QStringList({"Celery"}));
    EXPECT_EQ(found["Dressing"], QStringList({"Mustard"}));
    EXPECT_EQ(found["Vinaigrette"], QStringList({"Mustard"}));
    EXPECT_EQ(found["Water"], QStringList());
    // One recipe alone reads the same, through the recipes below it only.
    for (const DishAllergens& r : recipes)
        EXPECT_EQ(Allergens::ofRecipe(db, r.recipeKey), r.allergens) << r.recipe.toStdString();

    // A menu's dishes in its order, a dish on it twice listed twice.
    const qint64 menu = insertRow(db, "Menu", {{"Name", "Winter"}});
    for (qint64 dish : {stock, veloute, stock})
        insertRow(db, "MenuCompile", {{"Menu_ID", menu}, {"Recipe_ID", dish}});
    // A wine row has no Recipe_ID and is not a dish: four rows on the menu give three dishes.
    insertRow(db, "MenuCompile", {{"Menu_ID", menu}, {"Wine_ID", 1}});
    const QList<DishAllergens> dishes = Allergens::ofMenu(db, menu);
    ASSERT_EQ(dishes.size(), 3);
    // The rows went in as Stock, Veloute, Stock, so the order checked here is not that of
    // insertion.
    EXPECT_EQ(dishes[0].recipe, "Stock");
    EXPECT_EQ(dishes[1].recipe, "Stock");
    EXPECT_EQ(dishes[2].recipe, "Veloute");
    EXPECT_EQ(dishes[2].allergens, QStringList({"Cereals containing gluten", "Celery"}));
    EXPECT_EQ(dishes[0].menu, "Winter");
    EXPECT_TRUE(Allergens::ofMenu(db, insertRow(db, "Menu", {{"Name", "Summer"}})).isEmpty());
    EXPECT_EQ(Allergens::ofMenuDishes(db, menu), QStringList({"Cereals containing gluten", "Celery"}))
        << "the union of its dishes'";
}

// Reading has to work with both tables gone: the list still shows its 14 entries, and items and
// recipes come back empty instead of failing.
TEST_P(AllergensTest, AKitchenFromBeforeAllergensHasTheListAndNoItemContainsOne) {
    db.exec("DROP TABLE InventoryAllergen");
    db.exec("DROP TABLE Allergen");
    const qint64 flour = item("Flour");
    recipe("Bread", {flour});
    const QList<Allergen> list = Allergens::list(db);
    ASSERT_EQ(list.size(), 14);
    EXPECT_EQ(list.first().name, "Cereals containing gluten");
    EXPECT_EQ(list.last().name, "Molluscs");
    EXPECT_EQ(Allergens::ofRecipes(db).first().allergens, QStringList());
    EXPECT_TRUE(Allergens::ofItem(db, flour).isEmpty());

    // The first item said to contain one brings the list in, keyed as it was shown.
    Allergens::setForItem(db, flour, {list.first().key});
    // The key was read while the tables were absent, so the list has to be written with the same
    // keys it was shown with.
    EXPECT_EQ(Allergens::ofItem(db, flour), QList<qint64>{list.first().key});
    EXPECT_EQ(Allergens::ofRecipes(db).first().allergens, QStringList{"Cereals containing gluten"});
    // An empty list of keys clears the item's allergens.
    Allergens::setForItem(db, flour, {});
    EXPECT_TRUE(Allergens::ofItem(db, flour).isEmpty());
}

TEST_P(AllergensTest, AKitchenAddsRenamesAndRemovesItsOwn) {
    const qint64 sulphites = key("Sulphites");
    const qint64 wine = item("Wine vinegar", {"Sulphites"});
    Allergens::rename(db, sulphites, "  Sulphur dioxide ");
    const qint64 garlic = Allergens::add(db, "Garlic");
    QStringList names;
    for (const Allergen& a : Allergens::list(db))
        names << a.name;
    EXPECT_EQ(names.size(), 15);
    // Index 11 is the place Sulphites held; a rename changes neither the place nor the key.
    EXPECT_EQ(names[11], "Sulphur dioxide") << "renamed in its place, spaces tidied";
    EXPECT_EQ(names.last(), "Garlic") << "a new one comes last";
    EXPECT_EQ(Allergens::ofItem(db, wine), QList<qint64>{sulphites})
        << "the item keeps it under its new name";

    // The first differs from Milk only in case, the second is blank once trimmed, and the third
    // clashes with the new name given above. Adding and renaming have to refuse all three.
    for (const QString& refused : {QString("milk"), QString("   "), QString("Sulphur Dioxide")}) {
        EXPECT_THROW(Allergens::add(db, refused), StoreError) << refused.toStdString();
        EXPECT_THROW(Allergens::rename(db, garlic, refused), StoreError) << refused.toStdString();
    }
    EXPECT_EQ(Allergens::list(db).size(), 15) << "nothing was written";

    // Removal goes through although an item still uses the allergen, and takes the item's mark
    // with it.
    Allergens::remove(db, sulphites);
    EXPECT_EQ(Allergens::list(db).size(), 14);
    EXPECT_TRUE(Allergens::ofItem(db, wine).isEmpty()) << "and off the items";
}

} // namespace
