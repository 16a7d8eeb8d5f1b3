/*
 * Pins down the arithmetic behind costs and unit conversions, then the catalog that stores the
 * kitchen's own units. The first tests are plain calls on numbers and text and need no database;
 * the catalog tests create a new one in a temporary folder each time. Costs and conversions share
 * the same idea of a multiple, which says how many of a unit make up the same amount as the
 * factor's other units. A missing or unusable term gives an empty optional, not zero, and many
 * results are compared to the last bit.
 */
#include "costing/ConversionCatalog.h"
#include "costing/KitchenConverters.h"
#include "costing/LineCost.h"
#include "format/NumberText.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Schema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace pantrio {
namespace {

constexpr auto none = std::nullopt;

TEST(LineCost, CostsOnlyWhenAllFourTermsArePresent) {
    // The terms are quantity, price, the multiple of the line's unit and that of the unit the
    // price is for. The first case runs 16 ÷ 1 = 16, 0.80 ÷ 16 = 0.05, 2 × 0.05 = 0.10.
    const struct {
        LineTerms terms;
        std::optional<double> cost;
    } cases[] = {
        {{2, 0.80, 16, 1}, 0.10}, // 2 oz of flour at 0.80 a pound, 16 oz to the pound
        {{0, 0.80, 16, 1}, 0.0},  // a quantity of 0 costs 0, which is a cost
        {{2, 0, 16, 1}, 0.0},     {{none, 0.80, 16, 1}, none}, // any missing term: no cost at all
        {{2, none, 16, 1}, none}, {{2, 0.80, none, 1}, none},  {{2, 0.80, 16, none}, none},
        {{2, 0.80, 0, 1}, none}, // a multiple of 0 cannot be compared with anything
        {{2, 0.80, 16, 0}, none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineCost(c.terms), c.cost)
            << c.terms.quantity.value_or(-1) << " " << c.terms.price.value_or(-1);
}

// EXPECT_EQ allows no rounding here, so regrouping the formula can break these cases. In the
// first, 3 × 0.1 taken first would already round to 0.30000000000000004.
TEST(LineCost, DividesTwiceThenMultiplies) {
    // Q × (P ÷ (ML ÷ MU)) and Q × P × MU ÷ ML differ in the last bits; stored costs follow the first.
    EXPECT_EQ(lineCost({3, 0.1, 3, 1}), 0.1);
    EXPECT_EQ(lineCost({7, 0.3, 3, 1}), 0.7);
    EXPECT_EQ(lineCost({3, 0.7, 6, 2}), 0.7);
}

// The fifth term is the yield in percent, and the cost is divided by that share: 0.84 ÷ 0.60 =
// 1.40, and the 0.10 of flour from above becomes 0.10 ÷ 0.80 = 0.125.
TEST(LineCost, CostsTheUsableShareOfWhatIsBought) {
    // 60 % yield on carrots at $0.84/lb: a pound of peeled carrot costs $1.40.
    EXPECT_DOUBLE_EQ(*lineCost({1, 0.84, 1, 1, 60}), 1.40);
    EXPECT_DOUBLE_EQ(*lineCost({2, 0.80, 16, 1, 80}), 0.125);
    // No yield, or one the kitchen cannot have, costs as bought, to the last bit.
    for (const std::optional<double> notAYield :
         {std::optional<double>(), std::optional(0.0), std::optional(0.5), std::optional(-20.0),
          std::optional(101.0)})
        EXPECT_EQ(lineCost({7, 0.3, 3, 1, notAYield}), 0.7) << notAYield.value_or(-1);
    EXPECT_EQ(lineCost({7, 0.3, 3, 1, 100}), 0.7);
    // The yield applies line by line before adding: 1.40 for the first and 1.00 for the second,
    // which has none.
    BatchSum sum;
    sum.add({1, 0.84, 1, 1, 60});
    sum.add({1, 1.00, 1, 1});
    EXPECT_DOUBLE_EQ(*sum.total(), 2.40);
}

TEST(UnitConversion, ConvertsBetweenUnitsOfAFactor) {
    // Divides by the multiple converted from and multiplies by the one converted to: 2 ÷ 1 × 3.5 =
    // 7. A multiple of 0 to convert from therefore has no answer.
    EXPECT_EQ(convertQuantity(2, 1, 3.5), 7.0); // 2 pounds of flour are 7 cups
    EXPECT_EQ(NumberText::fixed(*convertQuantity(2.5, 4, 4), 3), "2.500") << "equal multiples change nothing";
    EXPECT_EQ(convertQuantity(1, 0, 3), none);
}

TEST(KitchenConverters, ConvertsWithTheFixedFactors) {
    using namespace KitchenConverters;
    // An unknown name records a failure and returns 0, and the test carries on with that factor.
    const auto volume = [](const char* name) {
        for (const Unit& u : volumeUnits())
            if (u.name == name)
                return u.factor;
        ADD_FAILURE() << name;
        return 0.0;
    };
    // The expected value follows the converter's own rounded factors. By exact US measure a litre
    // is nearly 202.9 teaspoons, so refining a factor changes this result.
    EXPECT_EQ(NumberText::fixed(convert(1, volume("Liter"), volume("Teaspoon")), 3), "202.000");
    EXPECT_EQ(NumberText::fixed(convert(1000, volume("Milliliter"), volume("Liter")), 3), "1.000");
    EXPECT_EQ(NumberText::fixed(convert(1, volume("Gallon"), volume("Cup")), 3), "16.000");
    // Weights are picked by position, so reordering weightUnits() changes which units are
    // compared.
    EXPECT_EQ(NumberText::fixed(convert(1, weightUnits()[3].factor, weightUnits()[1].factor), 3), "2.205");
    EXPECT_EQ(NumberText::fixed(convertTemperature(100, Scale::Centigrade, Scale::Fahrenheit), 3), "212.000");
    EXPECT_EQ(NumberText::fixed(convertTemperature(212, Scale::Fahrenheit, Scale::Centigrade), 3), "100.000");
    // Converting to the same scale has to return the number untouched, which is why it is compared
    // exactly and not as rounded text.
    EXPECT_EQ(convertTemperature(-40, Scale::Fahrenheit, Scale::Fahrenheit), -40);
}

TEST(NumberText, ReadsNumbersAndNothingElse) {
    EXPECT_EQ(NumberText::parse(" 12.5 "), 12.5);
    EXPECT_EQ(NumberText::parse("-3"), -3.0);
    for (const char* text : {"", "abc", "12 cups", "1/2", "inf", "nan"})
        EXPECT_EQ(NumberText::parse(text), none) << text;
}

class ConversionCatalogTest : public ::testing::Test {
protected:
    void SetUp() override { Schema::createKitchen(db); }

    QStringList unitNames(const QList<ConversionUnit>& units) {
        QStringList names;
        for (const ConversionUnit& u : units)
            names << u.unit;
        return names;
    }

    // The order of these members matters. The folder has to exist before the database is created
    // in it, and the catalog needs the database; they are destroyed in reverse, so the database
    // goes before its folder. All three are built before SetUp() creates the kitchen's tables.
    QTemporaryDir dir;
    Database db = Database::create(dir.filePath("Pantrio.mdb"));
    ConversionCatalog catalog{db};
};

// Quotes, semicolons and accents have to be stored as plain text in adding, listing, renaming and
// looking up. If a name were pasted into the SQL, the apostrophe in "Chef's" would end the string
// early.
TEST_F(ConversionCatalogTest, NamesWithAnyCharactersListAndChange) {
    const qint64 creme = catalog.addFactor(u"Crème fraîche"_qs);
    const qint64 chef = catalog.addFactor("Chef's \"best\" stock; DROP TABLE Conversion");
    catalog.addFactor("Butter");
    catalog.addUnit(chef, 1, "o'clock cup");

    QStringList names;
    for (const ConversionFactor& f : catalog.factors())
        names << f.name;
    // Sorted by name, not by when they were added: Butter went in last and comes first.
    EXPECT_EQ(names,
              QStringList({"Butter", "Chef's \"best\" stock; DROP TABLE Conversion", u"Crème fraîche"_qs}));

    catalog.renameFactor(creme, "Cream, O'Neill's");
    EXPECT_EQ(catalog.factor(creme)->name, "Cream, O'Neill's");
    EXPECT_EQ(catalog.factorNamed("Cream, O'Neill's")->key, creme);
    EXPECT_EQ(unitNames(catalog.unitsByMultiple(chef)), QStringList{"o'clock cup"});
}

TEST_F(ConversionCatalogTest, ListsUnitsByMultipleOrAsMadeWithoutNamelessOnes) {
    const qint64 flour = catalog.addFactor("Flour");
    catalog.addUnit(flour, 16, "ounce");
    catalog.addUnit(flour, 1, "pound");
    catalog.addUnit(flour, 3.5, "cup");
    catalog.addUnit(flour, 2, "");
    // Pound has the smallest multiple, 1, so it comes first although ounce was added before it.
    const qint64 pound = catalog.unitsByMultiple(flour).first().key;
    catalog.changeUnit(pound, 1, "lb");

    // By multiple the order is 1, 2, 3.5, 16, and the nameless unit stays in. namedUnits() leaves
    // it out and keeps the order of adding, where the renamed pound holds its second place.
    EXPECT_EQ(unitNames(catalog.unitsByMultiple(flour)), QStringList({"lb", "", "cup", "ounce"}));
    EXPECT_EQ(unitNames(catalog.namedUnits(flour)), QStringList({"ounce", "lb", "cup"}));
    EXPECT_EQ(catalog.unit(pound)->multiple, 1.0);
    EXPECT_TRUE(catalog.unitsByMultiple(catalog.addFactor("Empty")).isEmpty());
}

TEST_F(ConversionCatalogTest, InventoryKeepsTheFactorsAndUnitsItUses) {
    const qint64 used = catalog.addFactor("Eggs");
    const qint64 each = catalog.addUnit(used, 1, "each");
    // Multiples are relative to each other: one egg is 1 each or 1/12 dozen.
    const qint64 dozen = catalog.addUnit(used, 1.0 / 12, "dozen");
    insertRow(db, "Inventory", {{"Name", "Eggs"}, {"ConversionItem_ID", used}, {"Conversion_ID", dozen}});
    const qint64 unused = catalog.addFactor("Count");

    EXPECT_EQ(catalog.deleteUnit(dozen),
              "A conversion unit cannot be deleted if an inventory item is connected to it.");
    EXPECT_TRUE(catalog.unit(dozen).has_value());
    // A unit only recipe lines use would leave them pointing at nothing, costed nowhere.
    const qint64 half = catalog.addUnit(used, 2, "half");
    // Omelette is inserted first but named second in the message below, which sorts the recipes by
    // name. Frittata gets two lines, so three lines are counted while each recipe is named once.
    const qint64 recipes[] = {insertRow(db, "Recipe", {{"Name", "Omelette"}}),
                              insertRow(db, "Recipe", {{"Name", "Frittata"}})};
    for (const qint64 recipe : {recipes[0], recipes[1], recipes[1]})
        insertRow(db, "FoodCost", {{"Recipe_ID", recipe}, {"Conversion_ID", half}});
    EXPECT_EQ(catalog.deleteUnit(half),
              "The unit cannot be deleted: 3 recipe lines use it, in Frittata, Omelette.");
    EXPECT_TRUE(catalog.unit(half).has_value());
    // An empty text means the unit was deleted; otherwise the text is the reason it was kept. The
    // check looks at the unit itself, so this one can go although an item still uses its factor.
    EXPECT_EQ(catalog.deleteUnit(each), "");
    EXPECT_FALSE(catalog.unit(each).has_value());

    // deleteFactor() answers with a bool instead: false leaves the factor in place because the
    // Eggs item is tied to it.
    EXPECT_FALSE(catalog.deleteFactor(used));
    EXPECT_TRUE(catalog.factor(used).has_value());
    EXPECT_TRUE(catalog.deleteFactor(unused));
    EXPECT_FALSE(catalog.factor(unused).has_value());
}

} // namespace
} // namespace pantrio
