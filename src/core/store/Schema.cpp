#include "store/Schema.h"

#include "store/Database.h"
#include "store/OptionsFields.h"
#include "store/RecordKind.h"
#include "store/ServerFunctions.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QStringList>

#include <algorithm>

namespace pantrio::Schema {

namespace {

using T = FieldType;

const QList<Field> pictureAndAttachment{
    {"Picture", T::Text}, {"AttachFileName", T::Text}, {"AttachFilePath", T::Text}};

QList<Field> joined(QList<Field> a, const QList<Field>& b) {
    a.append(b);
    return a;
}

Table recipe() {
    return {
        "Recipe",
        joined(
            QList<Field>{{"ID_Recipe", T::Key},    {"Name", T::Text},          {"Ingredient", T::Memo},
                         {"Instruction", T::Memo}, {"Description", T::Memo},   {"Note", T::Memo},
                         {"Source", T::Text},      {"Date", T::Date},          {"YieldQuantity", T::Number},
                         {"YieldUnit", T::Text},   {"SortNumber", T::Number},  {"Bookmark", T::Long},
                         {"Chapter", T::Text},     {"Savory", T::Text},        {"Restaurant", T::Text},
                         {"Index1", T::Text},      {"Reference", T::Text},     {"Rating", T::Long},
                         {"Index2", T::Text},      {"SalesPrice", T::Number},  {"TargetFoodCost", T::Number},
                         {"FoodCost", T::Number},  {"ServingCost", T::Number}, {"TotalCost", T::Number}},
            joined(pictureAndAttachment, {{"menuTag", T::Long},
                                          // The dish's code at the point of sale, as wines have.
                                          {"PLU", T::Text}})),
        {"Savory", "Chapter", "Date", "SortNumber"}};
}

Table inventory() {
    return {"Inventory",
            {{"ID_Inventory", T::Key},
             {"Name", T::Text},
             {"Note", T::Memo},
             {"Date", T::Date},
             {"Section", T::Text},
             {"Restaurant", T::Text},
             {"StockNo", T::Text},
             {"Count", T::Number},
             {"Purveyor_ID", T::Long},
             {"Price", T::Number},
             {"PriceDate", T::Date},
             {"ConversionItem_ID", T::Long},
             {"Conversion_ID", T::Long},
             {"recipecost", T::Long},
             {"ParInventory", T::Number},
             {"ParProduct", T::Number},
             {"ParPercent", T::Number},
             {"ParMultiple", T::Text},
             {"OrderAmount", T::Text},
             {"Picture", T::Text},
             {"menuTag", T::Long},
             // What is in it: the usable share of what is bought, and per 100 g of usable product
             // the figures of a nutrition declaration.
             {"YieldPercent", T::Number},
             {"EnergyKcal", T::Number},
             {"FatG", T::Number},
             {"SaturatesG", T::Number},
             {"CarbohydrateG", T::Number},
             {"SugarsG", T::Number},
             {"ProteinG", T::Number},
             {"SaltG", T::Number}},
            {"Section", "Restaurant", "Purveyor_ID"}};
}

Table wine() {
    return {"Wine",
            {{"ID_Wine", T::Key},      {"Name", T::Text},     {"Note", T::Memo},
             {"Description", T::Memo}, {"Type", T::Text},     {"Category", T::Text},
             {"Grape", T::Text},       {"Region", T::Text},   {"Vintage", T::Text},
             {"Restaurant", T::Text},  {"Purveyor", T::Long}, {"Cost", T::Number},
             {"SellPrice", T::Number}, {"Unit", T::Text},     {"Inventory", T::Number},
             {"PLU", T::Text},         {"Code", T::Text},     {"Date", T::Date},
             {"Rating", T::Long},      {"Picture", T::Text},  {"menuTag", T::Long}},
            {"Type", "Category", "PLU"}};
}

Table prep() {
    return {"Prep",
            {{"ID_Prep", T::Key},
             {"Recipe_ID", T::Long},
             {"Prep", T::Text},
             {"Column", T::Long},
             {"Sort", T::Number},
             {"Category", T::Text}}};
}

// A work table copies its master's columns (the key as a plain number) and adds its own.
Table workTable(const QString& name, const Table& master, const QList<Field>& extra,
                const QStringList& textColumns = {}) {
    Table work{name, {}, {}, true};
    for (Field f : master.fields) {
        if (f.type == T::Key)
            f.type = T::Long;
        if (textColumns.contains(f.name))
            f.type = T::Text;
        work.fields.append(f);
    }
    work.fields.append(extra);
    return work;
}

// The names written for the kitchen's units ("LB" for pound), the common ones to begin with; a
// kitchen without the table has never changed them.
Table unitAliasTable() {
    Table aliases{"UnitAlias", {{"ID_UnitAlias", T::Key}, {"Alias", T::Text}, {"Unit", T::Text}}};
    aliases.seedRows = {{"LB", "pound"},        {"LBS", "pound"},   {"#", "pound"},
                        {"OZ", "ounce"},        {"EA", "each"},     {"EACH", "each"},
                        {"CT", "each"},         {"GAL", "gallon"},  {"QT", "quart"},
                        {"PT", "pint"},         {"DZ", "dozen"},    {"DOZ", "dozen"},
                        {"KG", "kilogram"},     {"G", "gram"},      {"L", "liter"},
                        {"ML", "milliliter"},   {"CS", "case"},     {"FL OZ", "fluid ounce"},
                        {"TBSP", "tablespoon"}, {"TSP", "teaspoon"}};
    return aliases;
}

// The allergens the kitchen declares, in its own order: the fourteen that EU food law names to begin
// with, renamed or added to by a kitchen elsewhere. A kitchen without the table has never changed them.
Table allergenTable() {
    Table allergens{"Allergen", {{"ID_Allergen", T::Key}, {"Name", T::Text}}};
    allergens.seedRows = {{"Cereals containing gluten"},
                          {"Crustaceans"},
                          {"Eggs"},
                          {"Fish"},
                          {"Peanuts"},
                          {"Soybeans"},
                          {"Milk"},
                          {"Nuts"},
                          {"Celery"},
                          {"Mustard"},
                          {"Sesame"},
                          {"Sulphites"},
                          {"Lupin"},
                          {"Molluscs"}};
    return allergens;
}

QList<Table> buildKitchenTables() {
    const Table recipeTable = recipe();
    const Table inventoryTable = inventory();
    const Table wineTable = wine();
    const Table prepTable = prep();
    return {
        recipeTable,
        {"FoodCost",
         {{"ID_FoodCost", T::Key},
          {"Recipe_ID", T::Long},
          {"Inventory_ID", T::Long},
          {"Conversion_ID", T::Long},
          {"Quantity", T::Number},
          {"ItemModifier", T::Text},
          {"Sort", T::Number},
          {"Price_ID", T::Long},
          {"FCPrice", T::Number},
          {"PriceUnit", T::Text},
          {"PriceTotal", T::Number},
          {"Unit", T::Text}},
         {"Sort"}},
        inventoryTable,
        {"Price",
         {{"ID_Price", T::Key},
          {"Inventory_ID", T::Long},
          {"Purveyor_ID", T::Long},
          {"Price", T::Number},
          {"Unit", T::Text},
          {"PDate", T::Date}}},
        {"ConversionItem", {{"ID_ConversionItem", T::Key}, {"Name", T::Text}}},
        {"Conversion",
         {{"ID_Conversion", T::Key},
          {"ConversionItem_ID", T::Long},
          {"Unit", T::Text},
          {"Multiple", T::Number}}},
        {"Purveyor",
         {{"ID_Purveyor", T::Key},
          {"Name", T::Text},
          {"Contact", T::Text},
          {"Address", T::Text},
          {"City", T::Text},
          {"State", T::Text},
          {"PostalCode", T::Text},
          {"PhoneNumber", T::Text},
          {"FaxNumber", T::Text},
          {"Note", T::Memo}}},
        {"Menu",
         joined(QList<Field>{{"ID_Menu", T::Key},
                             {"Name", T::Text},
                             {"Note", T::Memo},
                             {"Date", T::Date},
                             {"Section", T::Text},
                             {"Restaurant", T::Text},
                             {"Rating", T::Long},
                             {"Index1", T::Text},
                             {"Index2", T::Text},
                             {"Menu", T::Text},
                             {"MenuText", T::Memo},
                             {"SalesPrice", T::Number}},
                pictureAndAttachment),
         {"Section", "Restaurant", "Date"}},
        {"MenuCompile",
         {{"ID_MenuCompile", T::Key}, {"Menu_ID", T::Long}, {"Recipe_ID", T::Long}, {"Wine_ID", T::Long}}},
        {"MenuDetail",
         {{"ID_MenuDetail", T::Key},
          {"MenuCompile_ID", T::Long},
          {"Carteportion", T::Number},
          {"Banquetportion", T::Number}}},
        wineTable,
        {"Information",
         joined(QList<Field>{{"ID_Information", T::Key},
                             {"Name", T::Text},
                             {"Description", T::Memo},
                             {"Source", T::Text},
                             {"Chapter", T::Text},
                             {"Restaurant", T::Text},
                             {"Index1", T::Text},
                             {"Index2", T::Text},
                             {"Item", T::Text},
                             {"Note", T::Memo},
                             {"Reference", T::Text},
                             {"Date", T::Date},
                             {"Information", T::Text},
                             {"InformationText", T::Memo}},
                pictureAndAttachment),
         {"Source", "Chapter", "Date"}},
        prepTable,
        {"Notes",
         {{"ID_Note", T::Key}, {"Date", T::Date}, {"Note", T::Memo}, {"Category", T::Text}},
         {"Date"}},
        {"Tip", {{"ID_Tip", T::Key}, {"Item", T::Memo}, {"Show", T::Long}}},
        {"ExeList", {{"ID_ExeList", T::Key}, {"Name", T::Text}, {"File", T::Text}}},
        workTable("RecipePrint", recipeTable,
                  {{"CostNote", T::Text}, {"Allergens", T::Text}, {"Nutrition", T::Memo}}),
        workTable("InventoryPrint", inventoryTable, {{"Total", T::Number}, {"PurveyorName", T::Text}}),
        workTable("WinePrint", wineTable, {{"PurveyorName", T::Text}}),
        workTable("PrepPrint", prepTable, {{"PrepII", T::Text}, {"PrepIII", T::Text}}),
        // The grid of allergens by dish: a row for each allergen a dish (a line) contains, and one
        // without an allergen for a dish that contains none.
        {"AllergenPrint",
         {{"Line", T::Long}, {"Dish", T::Text}, {"Menu", T::Text}, {"Allergen_ID", T::Long}},
         {},
         true},
        {"MenuDetailPrint",
         {{"Name", T::Text},
          {"MENUName", T::Text},
          {"quantitycarte", T::Number},
          {"unit", T::Text},
          {"recipecostcarte", T::Number},
          {"sellingpricecarte", T::Number},
          {"foodcostcarte", T::Number},
          {"foodcostcartetotal", T::Number},
          {"quantityBanquet", T::Number},
          {"unitcost", T::Text}, // "$1.25 per cup"
          {"recipecostbanquet", T::Number},
          {"sellingpricebanquet", T::Number},
          {"banquetpercentoftotal", T::Number},
          {"banquetcost", T::Number},
          {"foodcostbanquet", T::Number},
          {"costgap", T::Text}}, // "incomplete": a line of the dish's recipe has no true cost
         {},
         true},
        // The columns of a purveyor's price list, by their headings, as chosen the last time.
        {"PriceListColumns",
         {{"Purveyor_ID", T::Key},
          {"StockNumber", T::Text},
          {"Name", T::Text},
          {"Price", T::Text},
          {"Unit", T::Text},
          {"Date", T::Text},
          {"DecimalComma", T::Long},
          {"Pack", T::Text},
          {"DateOrder", T::Text}, // mdy, dmy or ymd
          {"UnitMap", T::Memo},   // "CS<tab>case" a line: units the kitchen does not know, mapped
          {"Size", T::Text}}},
        // Whether the items priced from recipes wait for a recalculation: the kitchen's own, so that
        // every terminal on it knows. A kitchen without the row has never said, and waits.
        {"CostState", {{"ID_CostState", T::Key}, {"RecipeCostsStale", T::Flag}}},
        unitAliasTable(),
        allergenTable(),
        // The allergens an inventory item contains, a row each.
        {"InventoryAllergen",
         {{"ID_InventoryAllergen", T::Key}, {"Inventory_ID", T::Long}, {"Allergen_ID", T::Long}}},
        // A closed count: what was on hand of an item on a day, in its price unit of that day (kept
        // beside it, as the unit may change), at its price.
        {"CountLine",
         {{"ID_CountLine", T::Key},
          {"CountDate", T::Date},
          {"Inventory_ID", T::Long},
          {"Quantity", T::Number},
          {"Conversion_ID", T::Long},
          {"Price", T::Number}},
         {"CountDate"}},
        // What was received of an item on a day, in the unit it was priced in then, and what it cost.
        {"Purchase",
         {{"ID_Purchase", T::Key},
          {"PurchaseDate", T::Date},
          {"Inventory_ID", T::Long},
          {"Quantity", T::Number},
          {"Value", T::Number},
          {"Conversion_ID", T::Long}},
         {"PurchaseDate"}},
        // What the point of sale sold of a dish on a day, and for how much when it says.
        {"Sale",
         {{"ID_Sale", T::Key},
          {"SaleDate", T::Date},
          {"Recipe_ID", T::Long},
          {"Quantity", T::Number},
          {"Revenue", T::Number}},
         {"SaleDate"}},
        // The columns chosen for a kind of sheet ("sales") by their headings, a "role<tab>heading"
        // line each, so that the next sheet of that kind is read the same way.
        {"SheetColumns", {{"ID_SheetColumns", T::Key}, {"Kind", T::Text}, {"Headings", T::Memo}}},
        // A prep task ticked done on a day at the station, so that the next shift sees what is done.
        {"PrepDone", {{"ID_PrepDone", T::Key}, {"Prep_ID", T::Long}, {"DoneDate", T::Date}}, {"DoneDate"}},
        // Every change to the kitchen's prices, recipes, menus, items and purveyors, a row for each
        // field: when (UTC), who, which record (and the record it is a part of, as a recipe of its
        // lines), and the field's value before and after as text. Only ever added to.
        {"ChangeHistory",
         {{"ID_ChangeHistory", T::Key},
          {"ChangedAt", T::Text},
          {"ChangedBy", T::Text},
          {"TableName", T::Text},
          {"RecordKey", T::Long},
          {"PartOf", T::Long},
          {"FieldName", T::Text},
          {"OldValue", T::Memo},
          {"NewValue", T::Memo}},
         {"RecordKey", "PartOf"}},
        // The rows of a price list being applied, written at once rather than item by item.
        {"PriceListApply",
         {{"Item", T::Long},
          {"Price", T::Number},
          {"Unit_ID", T::Long},
          {"Unit", T::Text},
          {"PDate", T::Text},
          {"Older", T::Long}},
         {},
         true},
        // The order sheet shows purveyor and unit names in the reference columns.
        workTable("InventoryOrder", inventoryTable, {{"Total", T::Number}, {"Par", T::Number}},
                  {"Purveyor_ID", "Conversion_ID"}),
    };
}

Table buildOptionsTable() {
    namespace F = OptionsFields;
    Table options{"Options", {{F::dataPath, T::Text}, {F::windowOption, T::Long}}};
    const auto perKind = [&options](QString (*field)(RecordKind), T type) {
        for (RecordKind kind : kindsWithSettings)
            options.fields.append({field(kind), type});
    };
    perKind(F::rememberFilter, T::Long);
    perKind(F::filter, T::Memo);
    perKind(F::sortOrder, T::Text);
    perKind(F::showThumbnail, T::Long);
    perKind(F::listWithinFilter, T::Long);
    options.fields.append({{F::noteFilter, T::Text},
                           {F::noteOpen, T::Text},
                           {F::recipeCostsStale, T::Flag},
                           {F::foodCostsStale, T::Flag},
                           {F::saveAlternatePrice, T::Flag},
                           {F::kitchenServer, T::Text}});
    return options;
}

bool isReference(const Table& table, const Field& f) {
    if (f.name.endsWith("_ID", Qt::CaseInsensitive))
        return true;
    return (table.name == "Wine" && f.name == "Purveyor") ||
           (table.name == "Inventory" && f.name == "recipecost");
}

// How the two engines lay out a table. A server keeps the names in lower case, as it folds the
// unquoted names of our queries to lower case; a work table there numbers its rows in the order they
// are written, as the file engine's rowid does.
struct Dialect {
    bool server = false;

    QString name(const QString& name) const { return '"' + (server ? name.toLower() : name) + '"'; }

    // A column's value type alone, without what its declaration adds (keys, checks, collations).
    QString valueType(const Field& f) const {
        switch (f.type) {
        case T::Key:
        case T::Long:
        case T::Flag:
            return server ? "bigint" : "INTEGER";
        case T::Number:
            return server ? "double precision" : "REAL";
        case T::Text:
        case T::Memo:
            return server ? "citext" : "TEXT";
        case T::Date:
            return server ? "text" : "TEXT";
        }
        return {};
    }

    QString column(const Field& f, bool workTable) const {
        const QString n = name(f.name);
        switch (f.type) {
        case T::Key:
            return n + (server ? " bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"
                               : " INTEGER PRIMARY KEY AUTOINCREMENT");
        case T::Long:
        case T::Flag:
            return n + (server ? " bigint" : " INTEGER");
        case T::Number:
            return n + (server ? " double precision" : " REAL");
        case T::Text:
        case T::Memo:
            return n + (server ? " citext" : " TEXT COLLATE NOCASE");
        case T::Date:
            // Like a date field of any database: only real dates get in, so sorting and m/d/yyyy
            // display hold. On the file, '+0 days' makes the engine roll an impossible day such as
            // February 30 over, so it fails.
            if (workTable)
                return n + " TEXT";
            return server ? n + " text CHECK (is_iso_date(" + n + "))"
                          : n + " TEXT CHECK (" + n + " IS NULL OR " + n + " IS date(" + n + ", '+0 days'))";
        }
        return n;
    }

    QString createTable(const Table& table, bool temporary = false) const {
        QStringList columns;
        for (const Field& f : table.fields)
            columns << column(f, table.isWorkTable);
        if (server && table.isWorkTable)
            columns << "rowid bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
        // Making a connection's own tables that stopped part way is finished the next time.
        return (temporary ? "CREATE TEMP TABLE IF NOT EXISTS " : "CREATE TABLE ") + name(table.name) + " (" +
               columns.join(", ") + ")" + (server ? "" : " STRICT");
    }

    QStringList indexes(const Table& table) const {
        QStringList sql;
        if (table.isWorkTable)
            return sql;
        const auto index = [&](const QString& suffix, const QStringList& columns) {
            QStringList q;
            // In the order the file engine sorts, Nulls first, which the server's queries ask for.
            for (const QString& c : columns)
                q << name(c) + (server ? " NULLS FIRST" : "");
            sql << "CREATE INDEX " + name(table.name + "_" + suffix) + " ON " + name(table.name) + " (" +
                       q.join(", ") + ")";
        };
        // A reference that is also a sort column is served by the sort index, which leads with it.
        for (const Field& f : table.fields)
            if (isReference(table, f) && !table.sortColumns.contains(f.name))
                index(f.name, {f.name});
        if (table.hasField("Name"))
            index("Name", {"Name"});
        for (const QString& c : table.sortColumns)
            index(c + "_Name", table.hasField("Name") ? QStringList{c, "Name"} : QStringList{c});
        return sql;
    }
};

// Conversion factors and units that an inventory item uses stay: the delete is ignored without an
// error, and the windows find out by reading the row again.
const QStringList fileTriggers{
    R"(CREATE TRIGGER "ConversionItem_InUse" BEFORE DELETE ON "ConversionItem"
       WHEN EXISTS (SELECT 1 FROM "Inventory" WHERE "ConversionItem_ID" = OLD."ID_ConversionItem")
       BEGIN SELECT RAISE(IGNORE); END)",
    R"(CREATE TRIGGER "Conversion_InUse" BEFORE DELETE ON "Conversion"
       WHEN EXISTS (SELECT 1 FROM "Inventory" WHERE "Conversion_ID" = OLD."ID_Conversion")
       BEGIN SELECT RAISE(IGNORE); END)",
};

// Kitchens printed from before every connection had work tables of its own keep the last rows they
// printed in the file's shared ones; they go once, and reading finds none after.
void emptySharedWorkTables(Database& db) {
    for (const Table& table : kitchenTables()) {
        // A kitchen made before a work table was added has none of its rows to empty.
        if (!table.isWorkTable || !db.hasTable(table.name))
            continue;
        Statement any = db.prepare(QStringLiteral("SELECT 1 FROM main.%1 LIMIT 1").arg(table.name));
        if (any.step())
            db.exec(QStringLiteral("DELETE FROM main.%1").arg(table.name));
    }
}

} // namespace

QString Table::columnList() const {
    QStringList names;
    for (const Field& field : fields)
        names << field.name;
    return names.join(QStringLiteral(", "));
}

bool Table::hasField(const QString& field) const {
    return std::any_of(fields.begin(), fields.end(),
                       [&](const Field& f) { return f.name.compare(field, Qt::CaseInsensitive) == 0; });
}

QString valueType(const Field& field, bool server) {
    return Dialect{server}.valueType(field);
}

const QList<Table>& kitchenTables() {
    static const QList<Table> tables = buildKitchenTables();
    return tables;
}

const Table& kitchenTable(const QString& name) {
    for (const Table& t : kitchenTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    throw StoreError(QStringLiteral("No table named %1.").arg(name));
}

const Table& optionsTable() {
    static const Table table = buildOptionsTable();
    return table;
}

namespace {

void create(Database& db, const Dialect& dialect, const Table& table) {
    db.exec(dialect.createTable(table));
    for (const QString& sql : dialect.indexes(table))
        db.exec(sql);
    if (table.seedRows.isEmpty())
        return;
    QStringList columns, marks;
    for (const Field& f : table.fields.mid(1)) {
        columns << f.name;
        marks << QStringLiteral("?");
    }
    Statement insert = db.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table.name, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    for (const QStringList& row : table.seedRows) {
        insert.reset();
        for (qsizetype c = 0; c < row.size(); ++c)
            insert.bind(int(c) + 1, row[c]);
        insert.execute();
    }
}

} // namespace

void createKitchen(Database& db) {
    const Dialect dialect{db.isServer()};
    Transaction transaction(db);
    if (dialect.server)
        for (const QString& sql : ServerFunctions::definitions())
            db.execAsWritten(sql);
    for (const Table& table : kitchenTables())
        create(db, dialect, table);
    for (const QString& sql : dialect.server ? ServerFunctions::triggers() : fileTriggers)
        db.execAsWritten(sql);
    transaction.commit();
}

void addTableIfMissing(Database& db, const QString& name) {
    if (db.hasTable(name))
        return;
    Transaction transaction(db);
    create(db, Dialect{db.isServer()}, kitchenTable(name));
    transaction.commit();
}

void addColumnsIfMissing(Database& db, const QString& name) {
    const Dialect dialect{db.isServer()};
    const Table& table = kitchenTable(name);
    for (const Field& f : table.fields)
        if (!db.hasColumn(name, f.name))
            db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                        .arg(dialect.name(name), dialect.column(f, table.isWorkTable)));
}

namespace {

// The columns tables gained since kitchens were first made, each table's newest last: a kitchen has
// that one when it has them all.
const QList<QPair<QString, QStringList>>& grownColumns() {
    static const QList<QPair<QString, QStringList>> grown{
        {"Recipe", {"PLU"}},
        {"Purchase", {"Conversion_ID"}},
        {"Inventory",
         {"YieldPercent", "EnergyKcal", "FatG", "SaturatesG", "CarbohydrateG", "SugarsG", "ProteinG",
          "SaltG"}},
    };
    return grown;
}

// In front of a table this connection may not change, a view of its own with the columns it lacks
// empty. On the file, whose connection may not write at all, a write to the view is refused by a
// trigger, which the connection tells as the read-only kitchen it is; the server passes writes on to
// the table by itself.
void standInFor(Database& db, const Table& table, const QList<Field>& missing) {
    const Dialect dialect{db.isServer()};
    QStringList columns{QStringLiteral("*")};
    for (const Field& f : missing)
        columns << QStringLiteral("CAST(NULL AS %1) AS %2").arg(dialect.valueType(f), dialect.name(f.name));
    // The server binds the view to the table it names when it is made, before the view stands in
    // front of it; the file engine looks names up as the view is read, so it names the file's.
    const QString real = dialect.server ? dialect.name(table.name) : QStringLiteral("main.") + table.name;
    db.execAsWritten(QStringLiteral("CREATE TEMP VIEW %1 AS SELECT %2 FROM %3")
                         .arg(dialect.name(table.name), columns.join(QStringLiteral(", ")), real));
    if (dialect.server)
        return;
    QStringList refusals;
    for (const char* write : {"INSERT", "UPDATE", "DELETE"})
        refusals << QStringLiteral("CREATE TEMP TRIGGER %1_%2 INSTEAD OF %2 ON %1 BEGIN "
                                   "SELECT RAISE(ABORT, 'attempt to write a readonly database'); END")
                        .arg(table.name, QLatin1String(write));
    db.execAsWritten(refusals.join(QStringLiteral("; ")));
}

} // namespace

void addMissingColumns(Database& db) {
    for (const auto& [name, added] : grownColumns()) {
        const Table& table = kitchenTable(name);
        // A table without its key is none of a kitchen's.
        if (db.hasColumn(name, added.last()) || !db.hasColumn(name, table.fields.first().name))
            continue;
        QList<Field> missing;
        for (const Field& f : table.fields)
            if (added.contains(f.name) && !db.hasColumn(name, f.name))
                missing << f;
        if (!db.isReadOnly()) {
            try {
                const Dialect dialect{db.isServer()};
                Transaction change(db);
                for (const Field& f : missing)
                    db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                .arg(dialect.name(name), dialect.column(f, false)));
                change.commit();
                continue;
            } catch (const StoreError& e) {
                if (e.cause() != StoreError::Cause::ReadOnly)
                    throw;
            }
        }
        standInFor(db, table, missing);
    }
}

void keysFollowRows(Database& db) {
    // The file engine moves its key counters past any key written; a server's identity columns count
    // on their own.
    if (!db.isServer())
        return;
    for (const Table& table : kitchenTables())
        for (const Field& f : table.fields)
            if (f.type == T::Key)
                db.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                                       "coalesce(max(%2), 0) + 1, false) FROM %1")
                            .arg(table.name.toLower(), f.name.toLower()));
}

namespace {

const QStringList& workTableNames() {
    static const QStringList names = [] {
        QStringList work;
        for (const Table& table : kitchenTables())
            if (table.isWorkTable)
                work << table.name;
        return work;
    }();
    return names;
}

} // namespace

bool namesWorkTable(const QString& sql) {
    return std::any_of(workTableNames().begin(), workTableNames().end(),
                       [&](const QString& name) { return sql.contains(name, Qt::CaseInsensitive); });
}

bool hasWorkTables(Database& db) {
    // The last one made: all of them are made at once.
    Statement last = db.prepare(
        db.isServer() ? QStringLiteral("SELECT 1 WHERE to_regclass('pg_temp.' || ?) IS NOT NULL")
                      : QStringLiteral("SELECT 1 FROM temp.sqlite_master WHERE type = 'table' AND name = ?"));
    last.bind(1, db.isServer() ? workTableNames().last().toLower() : workTableNames().last());
    return last.step();
}

void keepWorkTablesApart(Database& db) {
    if (!db.hasTable(QStringLiteral("InventoryOrder")))
        return;
    const Dialect dialect{db.isServer()};
    QStringList tables;
    for (const Table& table : kitchenTables())
        if (table.isWorkTable)
            tables << dialect.createTable(table, true);
    db.execAsWritten(tables.join(QStringLiteral("; ")));
    if (!dialect.server && !db.isReadOnly())
        emptySharedWorkTables(db);
}

void createOptions(Database& db) {
    db.exec(Dialect{}.createTable(optionsTable()));
}

} // namespace pantrio::Schema
