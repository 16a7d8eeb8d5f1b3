#pragma once

#include "costing/PriceListImport.h"

#include <QList>
#include <QString>

namespace pantrio {

class Database;

// The size of a large kitchen, as the performance targets are stated.
struct LargeKitchenSize {
    int recipes = 20'000;
    int linesPerRecipe = 10;
    int inventoryItems = 5'000;
    int menus = 500;
    int recipesPerMenu = 12;
    int purveyors = 40;

    // The large kitchen `scale` times over: as many recipes, items and menus, each as rich as before,
    // to see how a cost grows with the kitchen.
    static LargeKitchenSize times(int scale);
};

// Fills an empty kitchen database (schema already made) with generated, reproducible data: factors
// and units, purveyors, priced inventory items (some priced from recipes), recipes in chapters with
// costed lines and yields, and menus with their recipes and portions. One transaction.
void generateLargeKitchen(Database& db, const LargeKitchenSize& size = {});

// The floor of the cost export: one aggregate that costs every recipe and reads what the export
// writes of it and the order of its lines, read through; a figure from the rows so nothing is skipped.
double everyRecipeCostAsTheExportReadsIt(Database& db);
// That aggregate, as both engines take it.
QString everyRecipeCostSql();

// A price list of 5,000 of its items bought by the unit, each 10% dearer, matched and ready to apply.
QList<PriceListRow> fiveThousandPriceRows(Database& db);

// What applying those rows writes, in plain SQL: the rows into the work table by one prepared statement,
// the previous prices kept by one INSERT ... SELECT, the new ones set by one UPDATE ... FROM, and the
// recalculation of the items priced from recipes. The floor of applying a price list.
void applyPriceRowsInPlainSql(Database& db, const QList<PriceListRow>& rows);

// A settings file with its defaults in `folder`, as a new program directory has; its path.
QString defaultOptionsIn(const QString& folder);

// A kitchen database of the large kitchen `scale` times over, generated once per process and scale in
// a temporary folder, for the benchmarks.
QString sharedLargeKitchen(int scale = 1);

} // namespace pantrio
