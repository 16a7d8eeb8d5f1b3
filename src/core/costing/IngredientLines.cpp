/*
 * Looks up inventory items for the ingredient finder and writes recipe lines to FoodCost. Both
 * lookups select the same three columns in the same order, so one helper can read either result. A
 * save puts the line, the item's factor and the stale mark on recipe-priced items in one
 * transaction, and flags the options record only after the commit.
 */
#include "costing/IngredientLines.h"
#include "costing/RecipePricedItems.h"

#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/OptionsRecord.h"
#include "store/SqlText.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <cmath>

namespace pantrio::IngredientLines {

namespace {

QList<FoundItem> found(Statement& rows) {
    QList<FoundItem> items;
    while (rows.step())
        items.append({rows.integer(0), rows.text(1), rows.optionalInteger(2)});
    return items;
}

QVariant orNull(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

} // namespace

QStringList searchFields() {
    return {"Name", "Section", "Restaurant", "StockNo", "Date"};
}

QList<FoundItem> search(Database& db, const QString& field, const QString& text) {
    // The field name becomes part of the SQL text, since a column name cannot be bound, so only
    // the listed names may get past this check.
    if (!searchFields().contains(field))
        return {};
    // A date is searched in the form it is shown and typed.
    const QString column = field == QLatin1String("Date") ? QStringLiteral("mdy(Date)") : field;
    Statement rows = db.prepare(QStringLiteral("SELECT ID_Inventory, Name, ConversionItem_ID FROM Inventory "
                                               "WHERE %1 LIKE ? ESCAPE '\\' ORDER BY Name")
                                    .arg(column));
    rows.bind(1, SqlText::containingPattern(text));
    return found(rows);
}

QList<FoundItem> item(Database& db, qint64 key) {
    Statement rows =
        db.prepare("SELECT ID_Inventory, Name, ConversionItem_ID FROM Inventory WHERE ID_Inventory = ?");
    rows.bind(1, key);
    return found(rows);
}

// Whole numbers come out even after a fraction: a selected sort of 3.5 is cut to 3 and proposes 4.
double proposedSort(std::optional<double> selectedSort) {
    return selectedSort ? std::trunc(*selectedSort) + 1 : 0;
}

std::optional<qint64> proposedUnit(Database& db, qint64 recipeKey, qint64 itemKey) {
    // The highest ID_FoodCost counts as the latest line, and lines without a unit are passed over
    // so that an older one can still supply it.
    Statement unit = db.prepare(
        "SELECT COALESCE((SELECT Conversion_ID FROM FoodCost WHERE Recipe_ID = ?1 AND Inventory_ID = ?2 "
        "AND Conversion_ID IS NOT NULL ORDER BY ID_FoodCost DESC LIMIT 1), "
        "(SELECT Conversion_ID FROM Inventory WHERE ID_Inventory = ?2))");
    unit.bind(1, recipeKey);
    unit.bind(2, itemKey);
    return unit.step() ? unit.optionalInteger(0) : std::nullopt;
}

qint64 save(Database& db, OptionsRecord& options, const LineEntry& entry) {
    Transaction change(db);
    // A unit without a quantity says nothing: the line keeps none.
    const QVariant unit = entry.quantity && entry.unitKey ? QVariant(*entry.unitKey) : QVariant();
    // Absent values are passed as nulls, not skipped, so changing a line also empties the columns
    // the entry leaves out.
    const FieldValues values{
        {"Quantity", orNull(entry.quantity)},
        {"Conversion_ID", unit},
        {"ItemModifier", entry.modifier.isEmpty() ? QVariant() : QVariant(entry.modifier)},
        {"Sort", orNull(entry.sort)},
        {"Inventory_ID", entry.itemKey},
        {"Recipe_ID", entry.recipeKey}};
    qint64 key = 0;
    if (entry.lineKey) {
        updateRow(db, "FoodCost", *entry.lineKey, values);
        key = *entry.lineKey;
    } else {
        key = insertRow(db, "FoodCost", values);
    }
    if (entry.factorKey)
        updateRow(db, "Inventory", entry.itemKey, {{"ConversionItem_ID", *entry.factorKey}});
    RecipePricedItems::markStale(db);
    change.commit();
    options.setFoodCostsStale(true);
    return key;
}

} // namespace pantrio::IngredientLines
