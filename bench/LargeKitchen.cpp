/*
 * Fills kitchen databases with pseudo-random but repeatable data and supplies the queries and
 * price rows the benchmarks time against them. The generator works from the bottom up: units, then
 * items bought in them, then recipes made of items, then menus made of recipes, each step drawing
 * on the keys that the earlier ones collected. sharedLargeKitchen ties this together by creating a
 * file, making its schema, generating into it and remembering the path by scale. The plain SQL
 * functions take a database that is already filled, and everyRecipeCostAsTheExportReadsIt depends
 * on the column order of everyRecipeCostSql.
 */
#include "LargeKitchen.h"

#include "costing/RecipePricedItems.h"
#include "store/Database.h"
#include "store/OptionsRecord.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QHash>
#include <QTemporaryDir>

#include <random>

namespace pantrio {

namespace {

// Entries are drawn by index, so a change to the length or order of these three tables changes the
// generated data.
const char* const words[] = {"Braised", "Roasted", "Smoked",  "Glazed", "Poached", "Grilled",
                             "Seared",  "Crispy",  "Chicken", "Pork",   "Beef",    "Salmon",
                             "Onion",   "Carrot",  "Apple",   "Pear",   "Soup",    "Salad",
                             "Tart",    "Stew",    "Sauce",   "Bread",  "Cake",    "Gratin"};
const char* const chapters[] = {"Soups",  "Salads", "Entrees", "Desserts", "Breads",
                                "Sauces", "Stocks", "Sides",   "Brunch",   "Canapes"};
const char* const sections[] = {"Produce", "Meat", "Dairy", "Dry Goods", "Seafood", "Frozen"};

// Serves for one run: the key lists only grow, and the random sequence is not started again. The
// database is held by reference and must outlive the generator.
class Generator {
public:
    Generator(Database& db, const LargeKitchenSize& size)
        : db_(db)
        , size_(size) {}

    // The order is fixed by the key lists: inventory() draws from factors_, recipes() from items_
    // and menus() from recipes_. It also fixes the random sequence, so a draw added in one step
    // changes the values of the steps after it. If a step throws, the commit is not reached and
    // none of the rows stay.
    void run() {
        Transaction transaction(db_);
        conversions();
        purveyors();
        inventory();
        recipes();
        menus();
        transaction.commit();
    }

private:
    // The serial keeps names apart where the words repeat: two words out of 24 give only 576 pairs
    // for 5,000 items. phrase(2, 7) may give "Smoked Pork 7".
    QString phrase(int words_, int serial) {
        QStringList parts;
        for (int i = 0; i < words_; ++i)
            parts << words[pick(std::size(words))];
        return parts.join(' ') + ' ' + QString::number(serial);
    }

    // Gives 0 to n - 1. n must not be 0, as a remainder by zero is undefined; so recipes with
    // lines need at least one item to draw from. The standard fixes the output of mt19937, and the
    // plain remainder keeps the draws the same with every standard library, which
    // uniform_int_distribution does not promise.
    int pick(std::size_t n) { return int(random_() % n); }

    // A recipe's texts as a cook writes them: a line per ingredient, and a few sentences of method.
    QString ingredientText() {
        QStringList lines;
        for (int l = 0; l < size_.linesPerRecipe; ++l)
            lines << QString::number(1 + pick(8)) + ' ' + phrase(2, l + 1);
        // These lines are drawn apart from the costed FoodCost lines and match them in number
        // only.
        return lines.join('\n');
    }
    QString instructionText() {
        QStringList sentences;
        for (int s = 0; s < 6; ++s)
            sentences << phrase(14, s + 1) + '.';
        return sentences.join(' ');
    }

    // Multiple says how many of a unit make up the factor's base unit, the one at 1: 16 cups to a
    // gallon, and a twelfth of a dozen to one each. Costs divide by the ratio of two multiples, so
    // it has meaning only between units of the same factor.
    void conversions() {
        Statement factor = db_.prepare("INSERT INTO ConversionItem (Name) VALUES (?)");
        Statement unit =
            db_.prepare("INSERT INTO Conversion (ConversionItem_ID, Unit, Multiple) VALUES (?, ?, ?)");
        const struct {
            const char* name;
            QList<QPair<QString, double>> units;
        } factors[] = {
            {"Volume", {{"gallon", 1}, {"quart", 4}, {"cup", 16}, {"ounce", 128}, {"tablespoon", 256}}},
            {"Weight", {{"kilogram", 1}, {"pound", 2.2046}, {"ounce", 35.274}, {"gram", 1000}}},
            {"Count", {{"each", 1}, {"dozen", 1.0 / 12}, {"case", 1.0 / 24}}},
        };
        for (const auto& f : factors) {
            factor.reset();
            factor.bindAll({f.name});
            factor.execute();
            // Taken before the units go in, because each unit's insert moves lastInsertId on.
            const qint64 key = db_.lastInsertId();
            QList<qint64> keys;
            for (const auto& [name, multiple] : f.units) {
                unit.reset();
                unit.bindAll({key, name, multiple});
                unit.execute();
                keys << db_.lastInsertId();
            }
            factors_.append({key, keys});
        }
    }

    void purveyors() {
        Statement add = db_.prepare("INSERT INTO Purveyor (Name, City) VALUES (?, 'Portland')");
        for (int i = 0; i < size_.purveyors; ++i) {
            add.reset();
            add.bindAll({QStringLiteral("Purveyor %1").arg(i + 1)});
            add.execute();
        }
    }

    void inventory() {
        Statement add =
            db_.prepare("INSERT INTO Inventory (Name, Section, Restaurant, Purveyor_ID, Price, "
                        "ConversionItem_ID, Conversion_ID, Count) VALUES (?, ?, 'Main', ?, ?, ?, ?, ?)");
        for (int i = 0; i < size_.inventoryItems; ++i) {
            const Factor& factor = factors_[pick(factors_.size())];
            add.reset();
            // The purveyor is a number from 1 to size_.purveyors, not a collected key, which
            // relies on the Purveyor table having been empty and numbered from 1. Prices run from
            // 0.25 to 40.24. The unit comes from the item's own factor.
            add.bindAll({phrase(2, i + 1), sections[pick(std::size(sections))], pick(size_.purveyors) + 1,
                         0.25 + pick(4000) / 100.0, factor.key, factor.units[pick(factor.units.size())],
                         pick(50)});
            add.execute();
            items_.append({db_.lastInsertId(), factor.key});
        }
    }

    void recipes() {
        Statement recipe =
            db_.prepare("INSERT INTO Recipe (Name, Chapter, Savory, Date, SortNumber, YieldQuantity, "
                        "YieldUnit, SalesPrice, TargetFoodCost, Bookmark, Rating, Ingredient, Instruction, "
                        "Description) VALUES (?, ?, ?, ?, ?, ?, 'quart', ?, 0.3, ?, ?, ?, ?, ?)");
        Statement line =
            db_.prepare("INSERT INTO FoodCost (Recipe_ID, Inventory_ID, Conversion_ID, Quantity, Sort) "
                        "VALUES (?, ?, ?, ?, ?)");
        for (int i = 0; i < size_.recipes; ++i) {
            recipe.reset();
            // Values in braces are evaluated from left to right, so the draws keep their order.
            // About one recipe in 12 has no chapter and one in three no savory mark. Days stop at
            // 28 to be valid in every month, and the yield is 1 to 20, never 0, because costs are
            // divided by it.
            recipe.bindAll({phrase(3, i + 1),
                            pick(12) == 0 ? QVariant() : QVariant(chapters[pick(std::size(chapters))]),
                            pick(3) == 0 ? QVariant() : QVariant(pick(2) ? "Savory" : "Sweet"),
                            QStringLiteral("20%1-%2-%3")
                                .arg(10 + pick(16))
                                .arg(1 + pick(12), 2, 10, QChar('0'))
                                .arg(1 + pick(28), 2, 10, QChar('0')),
                            pick(100), 1 + pick(20), 5 + pick(40), pick(10) == 0 ? 1 : 0, pick(11),
                            ingredientText(), instructionText(), phrase(12, i + 1)});
            recipe.execute();
            const qint64 key = db_.lastInsertId();
            recipes_.append(key);
            for (int l = 0; l < size_.linesPerRecipe; ++l) {
                const Item& item = items_[pick(items_.size())];
                // The search cannot fail, since each item's factor key was copied from this list.
                // Taking the line's unit from the same factor lets it be converted to the unit the
                // item is priced in.
                const Factor& factor = *std::find_if(factors_.begin(), factors_.end(),
                                                     [&](const Factor& f) { return f.key == item.factor; });
                line.reset();
                line.bindAll(
                    {key, item.key, factor.units[pick(factor.units.size())], 0.1 + pick(500) / 10.0, l + 1});
                line.execute();
            }
        }
        // Some items are priced from a recipe, so that recalculation has chains to follow.
        Statement link = db_.prepare("UPDATE Inventory SET recipecost = ? WHERE ID_Inventory = ?");
        // One draw for every 20 items, 250 for 5,000, though an item drawn twice keeps only its
        // last recipe. Only the link is written: the item keeps its random price until a
        // recalculation.
        for (int i = 0; i < items_.size() / 20; ++i) {
            link.reset();
            link.bindAll({recipes_[pick(recipes_.size())], items_[pick(items_.size())].key});
            link.execute();
        }
    }

    void menus() {
        Statement menu =
            db_.prepare("INSERT INTO Menu (Name, Section, Restaurant, Date) VALUES (?, ?, 'Main', ?)");
        Statement compile = db_.prepare("INSERT INTO MenuCompile (Menu_ID, Recipe_ID) VALUES (?, ?)");
        Statement detail = db_.prepare(
            "INSERT INTO MenuDetail (MenuCompile_ID, Carteportion, Banquetportion) VALUES (?, ?, ?)");
        for (int i = 0; i < size_.menus; ++i) {
            menu.reset();
            menu.bindAll({QStringLiteral("%1 Menu %2").arg(words[pick(std::size(words))]).arg(i + 1),
                          pick(2) ? "Dinner" : "Lunch",
                          QStringLiteral("2026-%1-15").arg(1 + pick(12), 2, 10, QChar('0'))});
            menu.execute();
            const qint64 key = db_.lastInsertId();
            for (int r = 0; r < size_.recipesPerMenu; ++r) {
                compile.reset();
                compile.bindAll({key, recipes_[pick(recipes_.size())]});
                compile.execute();
                detail.reset();
                // lastInsertId is still the MenuCompile row here; the portions hang on that line,
                // not on the menu or the recipe.
                detail.bindAll({db_.lastInsertId(), 1, 0.75});
                detail.execute();
            }
        }
    }

    struct Factor {
        qint64 key;
        QList<qint64> units;
    };
    struct Item {
        qint64 key;
        // The ConversionItem key, not a position in factors_.
        qint64 factor;
    };

    Database& db_;
    const LargeKitchenSize size_;
    // The fixed seed makes each new generator repeat the same draws, so equal sizes give equal
    // kitchens.
    std::mt19937 random_{20261213};
    QList<Factor> factors_;
    QList<Item> items_;
    QList<qint64> recipes_;
};

} // namespace

void generateLargeKitchen(Database& db, const LargeKitchenSize& size) {
    Generator(db, size).run();
}

// Lines per recipe, recipes per menu and purveyors stay as they are. At scale 3 there are 60,000
// recipes, 15,000 items and 1,500 menus, and the FoodCost lines grow from 200,000 to 600,000.
LargeKitchenSize LargeKitchenSize::times(int scale) {
    LargeKitchenSize size;
    size.recipes *= scale;
    size.inventoryItems *= scale;
    size.menus *= scale;
    return size;
}

QString sharedLargeKitchen(int scale) {
    // Static, so the folder and its files last until the process ends. Callers at one scale share
    // one file: what one of them commits, the next one finds.
    static QTemporaryDir dir;
    static QHash<int, QString> paths;
    if (!paths.contains(scale)) {
        const QString file = dir.filePath(QStringLiteral("Pantrio-%1.mdb").arg(scale));
        Database db = Database::create(file);
        Schema::createKitchen(db);
        generateLargeKitchen(db, LargeKitchenSize::times(scale));
        // Recorded only once the kitchen is complete, so a failure on the way leaves no path to a
        // half-filled file.
        paths.insert(scale, file);
    }
    return paths.value(scale);
}

// A price is turned into the line's unit by the ratio of multiples: 8.00 a gallon for a line in
// cups is 8 / (16 / 1) = 0.50 a cup. The left joins keep recipes without lines, with a count of 0
// and a null sum. A line lacking a price or a unit gives null, which SUM passes over.
QString everyRecipeCostSql() {
    return QStringLiteral(
        "SELECT Recipe.ID_Recipe, Recipe.Name, Recipe.Chapter, Recipe.YieldQuantity, Recipe.YieldUnit, "
        "Recipe.SalesPrice, Recipe.TargetFoodCost, count(Inventory.ID_Inventory), "
        "SUM(FoodCost.Quantity * (Inventory.Price / (LineUnit.Multiple / PriceUnit.Multiple))), "
        "max(FoodCost.Sort) "
        "FROM Recipe LEFT JOIN FoodCost ON FoodCost.Recipe_ID = Recipe.ID_Recipe "
        "LEFT JOIN Inventory ON FoodCost.Inventory_ID = Inventory.ID_Inventory "
        "LEFT JOIN Conversion AS LineUnit ON FoodCost.Conversion_ID = LineUnit.ID_Conversion "
        "LEFT JOIN Conversion AS PriceUnit ON Inventory.Conversion_ID = PriceUnit.ID_Conversion "
        "GROUP BY Recipe.ID_Recipe ORDER BY Recipe.Name, Recipe.ID_Recipe");
}

double everyRecipeCostAsTheExportReadsIt(Database& db) {
    Statement rows = db.prepare(everyRecipeCostSql());
    double sum = 0;
    // Columns count from 0: 8 is the cost, and 1, 2 and 4 are the name, chapter and yield unit.
    // Money and text lengths are added together, so the result means nothing as an amount.
    while (rows.step())
        sum += rows.real(8) + rows.text(1).size() + rows.text(2).size() + rows.text(4).size();
    return sum;
}

QList<PriceListRow> fiveThousandPriceRows(Database& db) {
    Statement items = db.prepare("SELECT ID_Inventory, Price, Conversion_ID, Conversion.Unit FROM Inventory "
                                 "JOIN Conversion ON Conversion.ID_Conversion = Inventory.Conversion_ID "
                                 "WHERE (recipecost IS NULL OR recipecost = 0) AND Price IS NOT NULL "
                                 "ORDER BY ID_Inventory LIMIT 5000");
    QList<PriceListRow> rows;
    while (items.step()) {
        PriceListRow row;
        row.itemKey = items.integer(0);
        row.newPrice = items.real(1) * 1.1;
        row.newUnitKey = items.integer(2);
        row.newUnit = items.text(3);
        row.date = QDate(2026, 12, 14);
        rows.append(row);
    }
    return rows;
}

// Opens no transaction of its own, so a caller that wants all or nothing, or to roll back, must
// hold one. Each row must have its item, price and unit set, as they are dereferenced unchecked.
void applyPriceRowsInPlainSql(Database& db, const QList<PriceListRow>& rows) {
    db.exec("DELETE FROM PriceListApply");
    Statement held = db.prepare("INSERT INTO PriceListApply (Item, Price, Unit_ID) VALUES (?, ?, ?)");
    for (const PriceListRow& row : rows) {
        held.reset();
        held.bindAll({*row.itemKey, *row.newPrice, *row.newUnitKey}).execute();
    }
    // Must run before the UPDATE, while Inventory still holds the old prices: for an item going
    // from 10.00 to 11.00, Price receives 10.00. An item without a unit gets no row here.
    db.exec("INSERT INTO Price (Inventory_ID, Price, Unit) SELECT Inventory.ID_Inventory, Inventory.Price, "
            "Conversion.Unit FROM PriceListApply JOIN Inventory ON Inventory.ID_Inventory = "
            "PriceListApply.Item JOIN Conversion ON Conversion.ID_Conversion = Inventory.Conversion_ID");
    db.exec("UPDATE Inventory SET Price = PriceListApply.Price, Conversion_ID = PriceListApply.Unit_ID "
            "FROM PriceListApply WHERE Inventory.ID_Inventory = PriceListApply.Item");
    // Last, because the recipe costs have to be worked out from the new prices.
    RecipePricedItems::recalculateAll(db);
}

// The schema comes first, as the defaults need a table to go into.
QString defaultOptionsIn(const QString& folder) {
    const QString path = folder + QStringLiteral("/Options.mdb");
    Database options = Database::create(path);
    Schema::createOptions(options);
    OptionsRecord::writeDefaults(options);
    return path;
}

} // namespace pantrio
