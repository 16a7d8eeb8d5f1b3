/*
 * Fills a kitchen database with a small sample restaurant in one transaction and writes two
 * formatted texts as .rtf files. fillSampleKitchen() runs one SampleWriter, whose steps build on
 * each other: units and purveyors come before the items that refer to them, items before recipes,
 * recipes before a week of sales, and the sales before the stock counts worked out from them.
 * Later steps find the earlier rows by name in hashes of keys, or through the keys kept for the
 * three dishes that are sold.
 */
#include "app/SampleKitchen.h"

#include "app/HelpfulTipTexts.h"
#include "costing/FoodCostVariance.h"
#include "costing/PriceListDates.h"
#include "costing/RecipeNutrition.h"
#include "records/Allergens.h"
#include "rtf/RichText.h"
#include "rtf/RtfWriter.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QDate>
#include <QHash>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <cmath>

namespace pantrio {

namespace {

// The multiple says how many of this unit make up the factor's common amount, so a quantity
// converts by multiplying with the target's multiple and dividing by its own. Two cups of cream in
// quarts are 2 * 4 / 16 = 0.5.
struct UnitDef {
    QString unit;
    double multiple;
};

// Meant for a single write() on a database that lacks these rows: the hashes start empty and know
// only what this object inserted. It holds the database by reference, so the database has to
// outlive it.
class SampleWriter {
public:
    SampleWriter(Database& db, QString dataPath, QString writeDir)
        : db_(db)
        , dataPath_(std::move(dataPath))
        , writeDir_(std::move(writeDir)) {}

    // The order matters. inventory() reads the keys left by conversions() and purveyors(),
    // recipes() those of the items, and sales() and menus() those of the dishes. counts() needs
    // the sales already in the database, because it derives the opening count from them. The tips,
    // information and notes use no keys of the other steps.
    void write() {
        tips();
        conversions();
        purveyors();
        inventory();
        recipes();
        sales();
        counts();
        menus();
        information();
        notes();
        insertRow(db_, "ExeList", {{"Name", "pdf"}, {"File", "/usr/bin/xdg-open"}});
        insertRow(db_, "ExeList", {{"Name", "txt"}, {"File", "/usr/bin/xdg-open"}});
    }

private:
    void tips() {
        // The tip's number is given as its key, so it follows the list of texts and not the order
        // of insertion.
        for (const auto& [number, text] : helpfulTipTexts())
            insertRow(db_, "Tip", {{"ID_Tip", number}, {"Item", text}, {"Show", 0}});
    }

    // Leaves the factor's key in factors_ and each unit's key in units_ under "factor/unit", such
    // as "Butter/stick". An item names its factor and unit by these same strings.
    void factor(const QString& name, const QList<UnitDef>& units) {
        const qint64 id = insertRow(db_, "ConversionItem", {{"Name", name}});
        factors_[name] = id;
        for (const UnitDef& u : units)
            units_[name + '/' + u.unit] = insertRow(
                db_, "Conversion", {{"ConversionItem_ID", id}, {"Unit", u.unit}, {"Multiple", u.multiple}});
    }

    void conversions() {
        // Volume against one US gallon, weight against one kilogram, count against one dozen.
        factor("Volume", {{"teaspoon", 768},
                          {"tablespoon", 256},
                          {"fluid ounce", 128},
                          {"cup", 16},
                          {"pint", 8},
                          {"quart", 4},
                          {"gallon", 1},
                          {"milliliter", 3785.411784},
                          {"liter", 3.785411784}});
        // The two scales agree with each other: 35.27396195 / 2.2046226218 gives the 16 ounces of
        // a pound.
        factor("Weight", {{"ounce", 35.27396195}, {"pound", 2.2046226218}, {"gram", 1000}, {"kilogram", 1}});
        factor("Count", {{"each", 12}, {"dozen", 1}});
        // From here on each factor belongs to one kind of food, which lets a recipe measure by
        // volume or piece what is bought by weight. Half a cup of flour is 0.5 / 3.6, about 0.139
        // pound, or 5 cents at 0.37 a pound.
        factor("Flour, all-purpose",
               {{"pound", 1}, {"ounce", 16}, {"cup", 3.6}, {"tablespoon", 57.6}, {"gram", 453.59237}});
        factor("Butter", {{"pound", 1}, {"ounce", 16}, {"stick", 4}, {"cup", 2}, {"tablespoon", 32}});
        // Measured against a case of 15 dozen. The 8 eggs of the dessert are 8 * 15 / 180 = 0.667
        // dozen, which at 2.85 a dozen cost 1.90.
        factor("Eggs", {{"case", 1}, {"dozen", 15}, {"each", 180}});
        factor("Onions", {{"pound", 1}, {"ounce", 16}, {"each", 2}, {"cup", 3}});
    }

    void purveyors() {
        // The key is kept under the exact name, which item(), the price rows and the wines repeat
        // to find it. State and postal code are the same for all four, and the fax number is
        // stored as Null.
        const auto add = [this](const QString& name, const QString& contact, const QString& address,
                                const QString& city, const QString& phone, const QString& note) {
            purveyors_[name] = insertRow(db_, "Purveyor",
                                         {{"Name", name},
                                          {"Contact", contact},
                                          {"Address", address},
                                          {"City", city},
                                          {"State", "OR"},
                                          {"PostalCode", "97205"},
                                          {"PhoneNumber", phone},
                                          {"FaxNumber", QVariant()},
                                          // Plain, so it reads in the look of the boxes around it.
                                          {"Note", note}});
        };
        add("Harbor Produce Co.", "Maria Santos", "1200 Market Street", "Portland", "(503) 555-0142",
            "Produce and dry goods. Deliveries Tuesday and Friday before 7 am.");
        add("Northwest Meats", "Dale Okafor", "88 Industrial Way", "Portland", "(503) 555-0177",
            "Order by 2 pm for next-day delivery.");
        add("Valley Dairy", "Ingrid Larsen", "4410 Farm Road", "Hillsboro", "(503) 555-0119",
            "Milk, cream, butter and eggs. Standing order on Mondays.");
        add("Cascade Wine Merchants", "Paul Reyes", "17 Vine Street", "Portland", "(503) 555-0160",
            "Tastings every first Wednesday.");
    }

    // Price and count are both per `unit`, which has to be a unit of the factor named before it.
    // An empty purveyor is stored as Null. The stock number comes from how many items are already
    // in items_: the first gets S-101, and Celery, the thirteenth, S-113. An item put in between
    // would renumber those after it.
    qint64 item(const QString& name, const QString& section, const QString& purveyor, double price,
                const QString& factorName, const QString& unit, double count) {
        const qint64 id =
            insertRow(db_, "Inventory",
                      {{"Name", name},
                       {"Section", section},
                       {"Restaurant", "Main Dining Room"},
                       {"StockNo", QString("S-%1").arg(items_.size() + 101)},
                       {"Count", count},
                       {"Date", "2026-11-30"},
                       {"Purveyor_ID", purveyor.isEmpty() ? QVariant() : purveyors_.value(purveyor)},
                       {"Price", price},
                       {"PriceDate", "2026-11-02"},
                       {"ConversionItem_ID", factors_.value(factorName)},
                       {"Conversion_ID", units_.value(factorName + '/' + unit)},
                       {"ParInventory", 1},
                       {"ParProduct", 10},
                       {"ParPercent", 50},
                       {"ParMultiple", "0.050"},
                       {"menuTag", 0}});
        // Entered after the insert, so the item being written does not count towards its own stock
        // number. The factor's name is kept with the key because recipe() needs it to find the
        // units of this item.
        items_[name] = {id, factorName};
        return id;
    }

    void inventory() {
        item("Flour, all-purpose", "Dry Storage", "Harbor Produce Co.", 0.37, "Flour, all-purpose", "pound",
             40);
        item("Sugar, granulated", "Dry Storage", "Harbor Produce Co.", 0.65, "Weight", "pound", 25);
        item("Kosher salt", "Dry Storage", "Harbor Produce Co.", 1.20, "Weight", "pound", 6);
        item("Yellow onions", "Produce", "Harbor Produce Co.", 0.89, "Onions", "pound", 20);
        item("Carrots", "Produce", "Harbor Produce Co.", 0.79, "Weight", "pound", 10);
        item("Thyme, fresh", "Produce", "Harbor Produce Co.", 2.50, "Weight", "ounce", 4);
        item("Chicken bones", "Walk-in", "Northwest Meats", 1.25, "Weight", "pound", 15);
        item("Chicken breast", "Walk-in", "Northwest Meats", 3.99, "Weight", "pound", 12);
        item("Butter, unsalted", "Walk-in", "Valley Dairy", 3.20, "Butter", "pound", 8);
        item("Eggs, large", "Walk-in", "Valley Dairy", 2.85, "Eggs", "dozen", 6);
        item("Heavy cream", "Walk-in", "Valley Dairy", 4.10, "Volume", "quart", 6);
        // Priced from the Chicken Stock recipe below: 9.00375 a batch of 4 quarts.
        item("Chicken stock", "Walk-in", QString(), 2.2509375, "Volume", "quart", 8);
        // Last, so that the stock numbers purveyors' lists know stay those of the items before it.
        item("Celery", "Produce", "Harbor Produce Co.", 1.49, "Weight", "pound", 6);

        // Further dated prices of items that already exist, so this has to come after the item()
        // calls. The unit is stored here as text, not as a key of Conversion.
        const auto alternate = [this](const QString& name, const QString& purveyor, double price,
                                      const QString& unit, const QString& date) {
            insertRow(db_, "Price",
                      {{"Inventory_ID", items_.value(name).id},
                       {"Purveyor_ID", purveyors_.value(purveyor)},
                       {"Price", price},
                       {"Unit", unit},
                       {"PDate", date}});
        };
        alternate("Flour, all-purpose", "Harbor Produce Co.", 0.42, "pound", "2026-09-15");
        alternate("Butter, unsalted", "Valley Dairy", 3.05, "pound", "2026-08-20");

        // What the items contain, so the dishes made of them declare it.
        QHash<QString, qint64> allergens;
        // Gathers the allergen keys by name, as the database lists them. The names used below have
        // to match that list letter for letter, since value() gives 0 for a name it does not find.
        for (const Allergen& allergen : Allergens::list(db_))
            allergens.insert(allergen.name, allergen.key);
        for (const auto& [name, contains] :
             {std::pair{"Flour, all-purpose", "Cereals containing gluten"},
              std::pair{"Butter, unsalted", "Milk"}, std::pair{"Heavy cream", "Milk"},
              std::pair{"Eggs, large", "Eggs"}, std::pair{"Celery", "Celery"}})
            Allergens::setForItem(db_, items_.value(name).id, {allergens.value(contains)});
        // A fifth of a carrot goes in the peeling; and what 100 g of each usable item holds. The
        // cream's factor knows no weight, and the bones give none: the dishes made of them say that
        // their figures are incomplete.
        db_.prepare("UPDATE Inventory SET YieldPercent = 80 WHERE ID_Inventory = ?")
            .bindAll({items_.value("Carrots").id})
            .execute();
        // Column names cannot be bound as parameters, so they are joined into the statement, one
        // "column = ?" for each nutrient. The figures below are in the order of nutrients() and
        // carry no names of their own, so a change of order there would put them in the wrong
        // columns without an error.
        QStringList columns;
        for (const Nutrient& n : nutrients())
            columns << QLatin1String(n.column) + QStringLiteral(" = ?");
        // One statement serves all eleven items. Chicken bones and Chicken stock are not among
        // them and get no figures.
        Statement facts =
            db_.prepare("UPDATE Inventory SET " + columns.join(", ") + " WHERE ID_Inventory = ?");
        for (const auto& [name, figures] :
             std::initializer_list<std::pair<const char*, std::array<double, 7>>>{
                 {"Flour, all-purpose", {364, 1.0, 0.2, 76.3, 0.3, 10.3, 0.01}},
                 {"Sugar, granulated", {387, 0, 0, 100, 100, 0, 0}},
                 {"Kosher salt", {0, 0, 0, 0, 0, 0, 97}},
                 {"Yellow onions", {40, 0.1, 0, 9.3, 4.2, 1.1, 0.01}},
                 {"Carrots", {41, 0.2, 0, 9.6, 4.7, 0.9, 0.17}},
                 {"Celery", {16, 0.2, 0, 3.0, 1.3, 0.7, 0.2}},
                 {"Thyme, fresh", {101, 1.7, 0.5, 24.5, 1.7, 5.6, 0.02}},
                 {"Chicken breast", {172, 9.3, 2.7, 0, 0, 20.9, 0.16}},
                 {"Butter, unsalted", {717, 81.1, 51.4, 0.1, 0.1, 0.9, 0.03}},
                 {"Eggs, large", {143, 9.5, 3.1, 0.7, 0.4, 12.6, 0.36}},
                 {"Heavy cream", {340, 36.1, 23.0, 2.8, 2.9, 2.1, 0.07}}}) {
            facts.reset();
            // Seven figures fill parameters 1 to 7, and the item's key is the eighth, after them.
            // This holds only while nutrients() has seven entries; one more needs a wider array, a
            // longer loop and a later index for the key.
            for (int i = 0; i < 7; ++i)
                facts.bind(i + 1, figures[i]);
            facts.bind(8, items_.value(name).id);
            facts.execute();
        }
        // The columns of the produce purveyor's weekly list, as its last import chose them: every
        // column that list has.
        insertRow(db_, "PriceListColumns",
                  {{"Purveyor_ID", purveyors_.value("Harbor Produce Co.")},
                   {"StockNumber", "Item #"},
                   {"Name", "Description"},
                   {"Price", "Unit Price"},
                   {"Unit", "UOM"},
                   {"Pack", "Pack Size"},
                   {"Date", "Price Date"},
                   {"DecimalComma", 0},
                   {"DateOrder", PriceListDates::nameOf(DateOrder::MonthDay)}});
    }

    // One ingredient of a recipe. The unit has to belong to the item's own factor: onions can be
    // taken by "each" because the Onions factor has it, while carrots use Weight and cannot.
    struct Line {
        QString item;
        double quantity;
        QString unit;
        // How the item is prepared; it is text only and leaves the quantity as it is. An empty one
        // is stored as Null.
        QString modifier;
    };

    struct PrepTask {
        QString task;
        int column;
        QString category;
    };

    // Writes the recipe first, as its key goes into the ingredient and prep rows. The fields every
    // sample recipe shares are added here, so callers leave them out of `fields`. Ingredients and
    // tasks are each numbered from 1 in the order given.
    qint64 recipe(const FieldValues& fields, const QList<Line>& lines, const QList<PrepTask>& prep) {
        FieldValues values = fields;
        values << QPair<QString, QVariant>{"Restaurant", "Main Dining Room"}
               << QPair<QString, QVariant>{"Source", "House"}
               << QPair<QString, QVariant>{"Date", "2026-10-01"} << QPair<QString, QVariant>{"Bookmark", 0}
               << QPair<QString, QVariant>{"menuTag", 0};
        const qint64 id = insertRow(db_, "Recipe", values);
        int sort = 0;
        for (const Line& line : lines) {
            // The item's factor leads to the right unit: "Butter, unsalted" has the factor Butter,
            // so its tablespoon is looked up as "Butter/tablespoon", 32 to the pound, and not as
            // the tablespoon of Volume. A unit the factor lacks would give key 0.
            const ItemRef ref = items_.value(line.item);
            insertRow(db_, "FoodCost",
                      {{"Recipe_ID", id},
                       {"Inventory_ID", ref.id},
                       {"Conversion_ID", units_.value(ref.factor + '/' + line.unit)},
                       {"Quantity", line.quantity},
                       {"ItemModifier", line.modifier.isEmpty() ? QVariant() : line.modifier},
                       {"Sort", ++sort},
                       {"Unit", line.unit}});
        }
        int prepSort = 0;
        for (const PrepTask& task : prep)
            insertRow(db_, "Prep",
                      {{"Recipe_ID", id},
                       {"Prep", task.task},
                       {"Column", task.column},
                       {"Sort", ++prepSort},
                       {"Category", task.category}});
        return id;
    }

    void recipes() {
        // The Chicken stock item's price is this batch divided by its yield. Bones 6.25, onions
        // 0.89, carrots 0.49375, celery 0.745 and thyme 0.625 make 9.00375, and a quarter of that
        // is 2.2509375 a quart. The carrots are 0.395 for half a pound, divided by their yield of
        // 80 percent. A change to one of these prices or quantities has to be carried over to that
        // item by hand.
        const qint64 stock = recipe(
            {{"Name", "Chicken Stock"},
             {"Chapter", "Stocks and Sauces"},
             {"Savory", "Savory"},
             {"YieldQuantity", 4},
             {"YieldUnit", "quart"},
             {"SortNumber", 1},
             {"Rating", 8},
             {"Description", "A light, clear stock for soups and sauces."},
             {"Ingredient", "5 lb chicken bones\n1 lb yellow onions, quartered\n8 oz carrots\n8 oz celery\n"
                            "1/4 oz fresh thyme"},
             {"Instruction",
              "Cover the bones with cold water and bring slowly to a simmer. Skim, add the "
              "vegetables and thyme, and simmer 4 hours. Strain, cool quickly and refrigerate."}},
            {{"Chicken bones", 5, "pound", ""},
             {"Yellow onions", 1, "pound", "quartered"},
             {"Carrots", 0.5, "pound", "rough cut"},
             {"Celery", 0.5, "pound", "rough cut"},
             {"Thyme, fresh", 0.25, "ounce", ""}},
            {{"Roast the bones", 2, "Stocks"}, {"Strain and chill", 2, "Stocks"}});
        // Ties the stock item to the recipe that makes it. It is done afterwards because the item
        // is written before the recipe's key exists.
        db_.prepare("UPDATE Inventory SET recipecost = ? WHERE ID_Inventory = ?")
            .bindAll({stock, items_.value("Chicken stock").id})
            .execute();

        // Made partly from the Chicken stock item, so one recipe's cost feeds another's. The onion
        // is counted by the piece: at 2 to the pound it is half a pound, or 0.445. The 4
        // tablespoons of butter are 4 / 32 of a pound, or 0.40.
        soup_ = recipe(
            {{"Name", "Cream of Chicken Soup"},
             {"Chapter", "Soups"},
             {"Savory", "Savory"},
             {"YieldQuantity", 12},
             {"YieldUnit", "each"},
             {"SortNumber", 2},
             {"Rating", 7},
             {"SalesPrice", 7.5},
             {"TargetFoodCost", 28},
             {"Description", "Velvety soup of house stock, cream and poached chicken."},
             {"Ingredient", "2 qt chicken stock\n2 cups heavy cream\n4 tbsp butter\n1/2 cup flour\n"
                            "1 lb chicken breast, poached and diced\n1 onion, diced\nsalt"},
             {"Instruction", "Sweat the onion in butter, add the flour and cook the roux 3 minutes. Whisk in "
                             "the stock, simmer 20 minutes, add the cream and chicken, and season."}},
            {{"Chicken stock", 2, "quart", ""},
             {"Heavy cream", 2, "cup", ""},
             {"Butter, unsalted", 4, "tablespoon", ""},
             {"Flour, all-purpose", 0.5, "cup", ""},
             {"Chicken breast", 1, "pound", "poached and diced"},
             {"Yellow onions", 1, "each", "diced"},
             {"Kosher salt", 0.5, "ounce", ""}},
            {{"Dice onions", 1, "Vegetables"},
             {"Poach and dice chicken", 2, "Proteins"},
             {"Make chicken stock", 3, "Stocks"}});

        // Yields 4 portions from 2 pounds of chicken, so each one sold stands for half a pound.
        // That makes this dish the main user of chicken breast in the week's figures.
        roast_ = recipe(
            {{"Name", "Roast Chicken Breast"},
             {"Chapter", "Entrees"},
             {"Savory", "Savory"},
             {"YieldQuantity", 4},
             {"YieldUnit", "each"},
             {"SortNumber", 3},
             {"Rating", 9},
             {"SalesPrice", 18},
             {"TargetFoodCost", 30},
             {"Description", "Pan-roasted breast basted with thyme butter."},
             {"Ingredient", "2 lb chicken breast\n2 tbsp butter\nfresh thyme\nsalt"},
             {"Instruction", "Season the chicken, sear skin side down, turn and baste with butter and thyme. "
                             "Finish in a 400 F oven to 160 F and rest 5 minutes."}},
            {{"Chicken breast", 2, "pound", "skin on"},
             {"Butter, unsalted", 2, "tablespoon", ""},
             {"Thyme, fresh", 0.1, "ounce", "sprigs"},
             {"Kosher salt", 0.25, "ounce", ""}},
            {{"Trim and season chicken", 1, "Proteins"}});

        // "yolks only" is a note for the cook; the line still takes 8 whole eggs from stock.
        dessert_ = recipe(
            {{"Name", "Crème Brûlée"},
             {"Chapter", "Desserts"},
             {"Savory", "Sweet"},
             {"YieldQuantity", 8},
             {"YieldUnit", "each"},
             {"SortNumber", 4},
             {"Rating", 10},
             {"SalesPrice", 8},
             {"TargetFoodCost", 25},
             {"Description", "Vanilla custard under a crackling sugar crust."},
             {"Ingredient", "1 qt heavy cream\n8 egg yolks\n4 oz sugar, plus more for the crust"},
             {"Instruction", "Scald the cream, temper into the yolks and sugar, strain, and bake in a water "
                             "bath at 300 F until just set. Chill, sugar and torch to order."}},
            {{"Heavy cream", 1, "quart", ""},
             {"Eggs, large", 8, "each", "yolks only"},
             {"Sugar, granulated", 0.5, "pound", ""}},
            {{"Bake custards", 2, "Pastry"}, {"Portion sugar for crust", 1, "Pastry"}});
    }

    // The counts that open and close that week, and the delivery between them. The closing count is
    // the Count column as it stands; the opening one held what the week's dishes then used, and a
    // little more, as every kitchen wastes some.
    void counts() {
        // A purchase row has no unit, so the quantity is in the unit the item is counted and
        // priced in: 100 pounds of chicken breast at 3.99 have a value of 399. The prices repeat
        // those given in inventory().
        for (const auto& [name, quantity, price] :
             {std::tuple{"Chicken breast", 100.0, 3.99}, std::tuple{"Chicken bones", 20.0, 1.25},
              std::tuple{"Heavy cream", 16.0, 4.10}, std::tuple{"Butter, unsalted", 5.0, 3.20},
              std::tuple{"Yellow onions", 10.0, 0.89}})
            insertRow(db_, "Purchase",
                      {{"PurchaseDate", "2026-11-25"},
                       {"Inventory_ID", items_.value(name).id},
                       {"Quantity", quantity},
                       {"Value", quantity * price}});
        // Both days first get the same lines, copied from the items as they are now. The first
        // day's quantities are replaced below. The statement is prepared anew for each day, so it
        // needs no reset.
        for (const char* day : {"2026-11-22", "2026-11-29"}) {
            Statement count =
                db_.prepare("INSERT INTO CountLine (CountDate, Inventory_ID, Quantity, Conversion_ID, Price) "
                            "SELECT ?, ID_Inventory, Count, Conversion_ID, Price FROM Inventory "
                            "WHERE Count IS NOT NULL ORDER BY ID_Inventory");
            count.bindAll({day});
            count.execute();
        }
        // Compares the two counts, and so has to run after both are written and after the
        // purchases and sales of the week. The result is held in `week` before the opening lines
        // are changed, so the updates below do not disturb it.
        const FoodCostPeriod week = FoodCostVariance::of(db_, QDate(2026, 11, 22), QDate(2026, 11, 29));
        Statement opening =
            db_.prepare("UPDATE CountLine SET Quantity = ? WHERE CountDate = '2026-11-22' AND "
                        "Inventory_ID = ?");
        // Turns opening + received - closing = use around to find the opening count, with use set
        // 4 percent above the theoretical. With 12 closing, 100 received and a theoretical use of
        // 122, that is 12 + 126.88 - 100 = 38.88, stored as 38.9. Where the delivery is larger
        // than closing and use together the result would be negative, so it stops at 0.
        for (const ItemVariance& item : week.items) {
            opening.reset();
            opening.bindAll(
                {std::round(std::max(0.0, item.closing + item.theoretical * 1.04 - item.received) * 10) / 10,
                 item.itemKey});
            opening.execute();
        }
    }

    // A week at the point of sale: the dishes by their codes, each at its price.
    void sales() {
        // The keys are those recipes() left behind; before it has run they are 0. The prices
        // repeat each recipe's SalesPrice, so the two have to be changed together.
        const struct {
            qint64 recipe;
            const char* plu;
            double price;
            int sold[7];
        } dishes[] = {{soup_, "101", 7.5, {18, 22, 15, 19, 31, 38, 26}},
                      {roast_, "201", 18, {24, 27, 21, 25, 40, 46, 33}},
                      {dessert_, "301", 8, {12, 14, 10, 13, 22, 27, 17}}};
        for (const auto& dish : dishes) {
            updateRow(db_, "Recipe", dish.recipe, {{"PLU", dish.plu}});
            // Day 0 is 23 November, the day after the opening count, and day 6 is the 29th, the
            // day of the closing count. Revenue is the day's total, not the price of one: 31 soups
            // on the fifth day at 7.5 give 232.5.
            for (int day = 0; day < 7; ++day)
                insertRow(db_, "Sale",
                          {{"SaleDate", QDate(2026, 11, 23).addDays(day).toString(Qt::ISODate)},
                           {"Recipe_ID", dish.recipe},
                           {"Quantity", dish.sold[day]},
                           {"Revenue", dish.sold[day] * dish.price}});
        }
    }

    void menus() {
        // Written before the menu, which lists this wine by its key. Unlike the name suggests, the
        // wine's Purveyor column takes the purveyor's key.
        const qint64 pinot = insertRow(db_, "Wine",
                                       {{"Name", "Willamette Valley Pinot Noir"},
                                        {"Description", "Red cherry, forest floor and a silky finish."},
                                        {"Type", "Red"},
                                        {"Category", "Pinot Noir"},
                                        {"Grape", "Pinot Noir"},
                                        {"Region", "Willamette Valley, Oregon"},
                                        {"Vintage", "2021"},
                                        {"Restaurant", "Main Dining Room"},
                                        {"Purveyor", purveyors_.value("Cascade Wine Merchants")},
                                        {"Cost", 18},
                                        {"SellPrice", 54},
                                        {"Unit", "bottle"},
                                        {"Inventory", 24},
                                        {"PLU", "4021"},
                                        {"Code", "WV-PN21"},
                                        {"Date", "2026-09-01"},
                                        {"Rating", 8},
                                        {"menuTag", 0}});
        insertRow(db_, "Wine",
                  {{"Name", "Sancerre"},
                   {"Description", "Crisp Sauvignon Blanc with citrus and flint."},
                   {"Type", "White"},
                   {"Category", "Sauvignon Blanc"},
                   {"Grape", "Sauvignon Blanc"},
                   {"Region", "Loire Valley, France"},
                   {"Vintage", "2022"},
                   {"Restaurant", "Main Dining Room"},
                   {"Purveyor", purveyors_.value("Cascade Wine Merchants")},
                   {"Cost", 16},
                   {"SellPrice", 48},
                   {"Unit", "bottle"},
                   {"Inventory", 12},
                   {"PLU", "4022"},
                   {"Code", "LV-SB22"},
                   {"Date", "2026-09-01"},
                   {"Rating", 7},
                   {"menuTag", 0}});

        QTextDocument body;
        titled(body, "Autumn Tasting Menu",
               "Cream of Chicken Soup\nRoast Chicken Breast with thyme butter\nCrème Brûlée");
        // The body's file is named after the menu's key, which is known only once the row exists.
        // The row is therefore inserted without the path, and the update below adds it. MenuText
        // keeps the same body as plain text in the row.
        const qint64 menu = insertRow(db_, "Menu",
                                      {{"Name", "Autumn Tasting Menu"},
                                       {"Note", "Three courses with a glass of Pinot Noir."},
                                       {"Date", "2026-10-15"},
                                       {"Section", "Dinner"},
                                       {"Restaurant", "Main Dining Room"},
                                       {"Rating", 8},
                                       {"MenuText", RichText::plainText(body)},
                                       {"SalesPrice", 45}});
        db_.prepare("UPDATE Menu SET Menu = ? WHERE ID_Menu = ?")
            .bindAll({saveBody("men", menu, body), menu})
            .execute();
        // Puts a dish on the menu in two rows: MenuCompile ties it to the menu, and MenuDetail
        // hangs the two portion sizes on that row's key. The soup is a full portion à la carte and
        // 0.75 at a banquet.
        const auto line = [&](qint64 recipeId, double carte, double banquet) {
            const qint64 compile = insertRow(
                db_, "MenuCompile", {{"Menu_ID", menu}, {"Recipe_ID", recipeId}, {"Wine_ID", QVariant()}});
            insertRow(db_, "MenuDetail",
                      {{"MenuCompile_ID", compile}, {"Carteportion", carte}, {"Banquetportion", banquet}});
        };
        line(soup_, 1, 0.75);
        line(roast_, 1, 1);
        line(dessert_, 1, 1);
        // A wine's entry is the reverse of a dish's, with Recipe_ID Null and Wine_ID set, and it
        // gets no portion row.
        insertRow(db_, "MenuCompile", {{"Menu_ID", menu}, {"Recipe_ID", QVariant()}, {"Wine_ID", pinot}});
    }

    void information() {
        QTextDocument article;
        titled(article, "Cooling Stocks and Soups Safely",
               "Cool stocks and soups from 135 F to 70 F within 2 hours, then to 41 F within "
               "4 more hours.\nUse ice wands or an ice bath, stir often, and store in shallow "
               "pans no deeper than 2 inches.\nLabel every container with the date and time.");
        // Works like the menu: the row first, for its key, then the file named after it and the
        // path in an update.
        const qint64 id = insertRow(db_, "Information",
                                    {{"Name", "Cooling Stocks and Soups Safely"},
                                     {"Description", "The two-stage cooling rule for hot liquids."},
                                     {"Source", "House Standards"},
                                     {"Chapter", "Food Safety"},
                                     {"Restaurant", "Main Dining Room"},
                                     {"Index1", "Cooling"},
                                     {"Reference", "HACCP"},
                                     {"Date", "2026-08-01"},
                                     {"InformationText", RichText::plainText(article)}});
        db_.prepare("UPDATE Information SET Information = ? WHERE ID_Information = ?")
            .bindAll({saveBody("inf", id, article), id})
            .execute();
    }

    void notes() {
        insertRow(db_, "Notes",
                  {{"Date", "2026-12-01"},
                   {"Note", "Ask Harbor Produce about the Friday delivery window."},
                   {"Category", "Ordering"}});
        insertRow(
            db_, "Notes",
            {{"Date", "2026-12-02"}, {"Note", "Deep-clean the walk-in on Monday."}, {"Category", "Kitchen"}});
        insertRow(db_, "Notes",
                  {{"Date", "2026-12-03"},
                   {"Note", "Try a brown-butter version of the crème brûlée."},
                   {"Category", "General"}});
    }

    // Sample texts read at 12 points, whatever this desktop's default is.
    static void useReadableSize(QTextDocument& document) {
        // defaultFont() returns a copy, so the changed font has to be set again. It applies to
        // text that has no size of its own; the title's 16 points stay as they are.
        QFont font = document.defaultFont();
        font.setPointSize(12);
        document.setDefaultFont(font);
    }

    // A centred bold title, an empty line, then the text.
    static void titled(QTextDocument& document, const QString& title, const QString& text) {
        useReadableSize(document);
        QTextCursor cursor(&document);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        cursor.setBlockFormat(centred);
        QTextCharFormat heading;
        heading.setFontWeight(QFont::Bold);
        heading.setFontPointSize(16);
        cursor.insertText(title, heading);
        // Starts the next paragraph with plain formats; otherwise it would take over the title's
        // centring and bold type.
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        // The line break at the start ends the paragraph just opened and leaves it empty, which
        // makes the blank line under the title. Further line breaks in the text begin new
        // paragraphs in the same way.
        cursor.insertText("\n" + text);
    }

    // Bodies are written beside the database as prefix + key + ".rtf"; the record keeps the full path.
    QString saveBody(const QString& prefix, qint64 key, const QTextDocument& document) {
        // The file goes to writeDir_ while the returned path begins with dataPath_, so the record
        // is right once the file lies in the data directory. Both are joined to the name as they
        // are and have to end with a separator: "/kitchen/Data/" gives "/kitchen/Data/men1.rtf".
        const QString name = prefix + QString::number(key) + ".rtf";
        RichText::saveFile(document, writeDir_ + name);
        return dataPath_ + name;
    }

    struct ItemRef {
        qint64 id = 0;
        QString factor;
    };

    Database& db_;
    QString dataPath_;
    QString writeDir_;
    QHash<QString, qint64> factors_;
    // The factor is part of the key because units share names: "pound" has the multiple
    // 2.2046226218 under Weight and 1 under Butter.
    QHash<QString, qint64> units_;
    QHash<QString, qint64> purveyors_;
    QHash<QString, ItemRef> items_;
    qint64 soup_ = 0;
    qint64 roast_ = 0;
    qint64 dessert_ = 0;
};

} // namespace

// A StoreError or other exception on the way passes to the caller and takes back all rows. The
// transaction does not cover the .rtf files: those already written stay in `writeDir`.
void fillSampleKitchen(Database& db, const QString& dataPath, const QString& writeDir) {
    // Inside a transaction the caller already has open this is only a part of it, and the rows
    // last only if the caller commits too.
    Transaction transaction(db);
    SampleWriter(db, dataPath, writeDir).write();
    // The stock's price waits for its first recalculation, which the first cost shown runs.
    insertRow(db, "CostState", {{"RecipeCostsStale", -1}});
    transaction.commit();
}

} // namespace pantrio
