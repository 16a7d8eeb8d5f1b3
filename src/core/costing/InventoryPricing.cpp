/*
 * Keeps an item's primary price in its Inventory row and its alternate prices as rows of Price. An
 * alternate price names its unit by text while the primary one holds a unit key, so names are
 * matched against the units of the item's factor, both on writing and when the history is
 * converted. Replacing the primary price reads the old row first, may copy it into Price, restates
 * the stock count for the new unit and then overwrites the row. writePrimaryPrice leaves the costs
 * unmarked; setPrimaryPrice adds the stale marks, and another caller has to do so itself.
 */
#include "costing/InventoryPricing.h"

#include "costing/RecipePricedItems.h"
#include "costing/StockCounts.h"
#include "costing/UnitAliases.h"
#include "format/DateText.h"
#include "format/Money.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/OptionsRecord.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace pantrio::InventoryPricing {

namespace {

// A unit typed as purveyors write it ("LB") is kept by the name of the item's unit it stands for, so
// that the price converts; one that names no unit of the item is kept as typed.
QString unitNameFor(Database& db, qint64 itemKey, const QString& typed) {
    // An item that does not exist or has no factor has no units to match against, so the typed
    // text is returned unchanged.
    Statement factor = db.prepare("SELECT ConversionItem_ID FROM Inventory WHERE ID_Inventory = ?");
    factor.bindAll({itemKey});
    const std::optional<qint64> factorKey = factor.step() ? factor.optionalInteger(0) : std::nullopt;
    const std::optional<ConversionUnit> unit =
        factorKey ? UnitAliases::unitOf(db, *factorKey, typed) : std::nullopt;
    return unit ? unit->unit : typed;
}

// Builds the column list from the values the entry holds. An empty result tells both callers that
// there is nothing to write.
FieldValues presentValues(Database& db, qint64 itemKey, const AlternatePriceEntry& entry) {
    FieldValues values;
    if (entry.price)
        values.append({"Price", *entry.price});
    if (!entry.unit.isEmpty())
        values.append({"Unit", unitNameFor(db, itemKey, entry.unit)});
    if (entry.purveyorKey)
        values.append({"Purveyor_ID", *entry.purveyorKey});
    if (entry.date)
        values.append({"PDate", DateText::toStored(*entry.date)});
    return values;
}

QVariant orNull(const std::optional<qint64>& key) {
    return key ? QVariant(*key) : QVariant();
}

} // namespace

PrimaryPrice primaryPrice(Database& db, qint64 itemKey) {
    Statement row = db.prepare(
        "SELECT Inventory.Price, Inventory.Conversion_ID, Conversion.Unit, Inventory.Purveyor_ID, "
        "Purveyor.Name, Inventory.PriceDate, Inventory.ConversionItem_ID, ConversionItem.Name, "
        "Inventory.recipecost "
        "FROM Inventory LEFT JOIN Purveyor ON Inventory.Purveyor_ID = Purveyor.ID_Purveyor "
        "LEFT JOIN ConversionItem ON Inventory.ConversionItem_ID = ConversionItem.ID_ConversionItem "
        "LEFT JOIN Conversion ON Inventory.Conversion_ID = Conversion.ID_Conversion "
        "WHERE Inventory.ID_Inventory = ?");
    row.bind(1, itemKey);
    PrimaryPrice price;
    // An unknown item returns the default value, whose found flag is still false; callers can tell
    // it from an item without a price by that flag alone.
    if (!row.step())
        return price;
    price.found = true;
    price.price = row.optionalReal(0);
    price.unitKey = row.optionalInteger(1);
    price.unit = row.text(2);
    price.purveyorKey = row.optionalInteger(3);
    price.purveyor = row.text(4);
    price.date = DateText::fromStored(row.text(5));
    price.factorKey = row.optionalInteger(6);
    price.factor = row.text(7);
    // A recipecost of 0 means the same as null here: the item is not priced from a recipe, and
    // recipeKey stays unset.
    if (row.optionalInteger(8).value_or(0) != 0)
        price.recipeKey = row.integer(8);
    return price;
}

QList<AlternatePrice> alternatePrices(Database& db, qint64 itemKey) {
    Statement rows =
        db.prepare("SELECT Price.ID_Price, Price.Price, Price.Unit, Price.Purveyor_ID, Purveyor.Name, "
                   "Price.PDate FROM Price LEFT JOIN Purveyor ON Price.Purveyor_ID = Purveyor.ID_Purveyor "
                   "WHERE Price.Inventory_ID = ? ORDER BY Price.PDate DESC, Price.ID_Price DESC");
    rows.bind(1, itemKey);
    QList<AlternatePrice> prices;
    while (rows.step())
        prices.append({rows.integer(0), rows.optionalReal(1), rows.text(2), rows.optionalInteger(3),
                       rows.text(4), DateText::fromStored(rows.text(5))});
    return prices;
}

// Works on lists the caller has already read and queries only the units of the primary price's
// factor. The primary price needs no conversion; each alternate one is looked up by unit name and
// scaled.
QList<PricePoint> priceHistory(Database& db, const PrimaryPrice& primary,
                               const QList<AlternatePrice>& alternates) {
    if (!primary.unitKey || !primary.factorKey)
        return {};
    QHash<QString, double> multiples; // by unit name, folded
    std::optional<double> primaryMultiple;
    Statement units =
        db.prepare("SELECT ID_Conversion, Unit, Multiple FROM Conversion WHERE ConversionItem_ID = ?");
    units.bindAll({*primary.factorKey});
    while (units.step()) {
        // Units with a null, zero or negative multiple are left out. This keeps the division
        // further down from meeting a zero, and prices in such units drop out of the history.
        if (const std::optional<double> multiple = units.optionalReal(2); multiple && *multiple > 0) {
            multiples.insert(units.text(1).toCaseFolded(), *multiple);
            if (units.integer(0) == *primary.unitKey)
                primaryMultiple = multiple;
        }
    }
    // The primary unit may belong to another factor or have no usable multiple; without its
    // multiple no alternate price can be converted, so the history is empty.
    if (!primaryMultiple)
        return {};
    QList<PricePoint> points;
    if (primary.price && primary.date.isValid())
        points.append({primary.date, *primary.price, primary.purveyor, true});
    // With a primary unit of multiple 16, an alternate price of 8 in a unit of multiple 1 becomes
    // 8 × 1 ÷ 16 = 0.5 per primary unit.
    for (const AlternatePrice& alternate : alternates) {
        const auto multiple = multiples.constFind(alternate.unit.trimmed().toCaseFolded());
        if (!alternate.price || !alternate.date.isValid() || multiple == multiples.constEnd())
            continue;
        // A price per unit u is price × (multiple of u ÷ multiple of the primary unit) per primary unit.
        const double converted = *alternate.price * *multiple / *primaryMultiple;
        if (std::isfinite(converted))
            points.append({alternate.date, converted, alternate.purveyor, false});
    }
    // The sort must be stable: on equal dates the primary point, appended first, stays ahead of
    // the alternates, and those keep the order of the list passed in.
    std::stable_sort(points.begin(), points.end(),
                     [](const PricePoint& a, const PricePoint& b) { return a.date < b.date; });
    return points;
}

bool addAlternatePrice(Database& db, qint64 itemKey, const AlternatePriceEntry& entry) {
    FieldValues values = presentValues(db, itemKey, entry);
    if (values.isEmpty())
        return false;
    values.append({"Inventory_ID", itemKey});
    insertRow(db, "Price", values);
    return true;
}

bool changeAlternatePrice(Database& db, qint64 priceKey, const AlternatePriceEntry& entry) {
    // The item's key is needed to match the typed unit against its factor. A price row that no
    // longer exists ends the change here with false.
    Statement item = db.prepare("SELECT Inventory_ID FROM Price WHERE ID_Price = ?");
    item.bindAll({priceKey});
    if (!item.step())
        return false;
    const FieldValues values = presentValues(db, item.integer(0), entry);
    return !values.isEmpty() && updateRow(db, "Price", priceKey, values);
}

void deleteAlternatePrice(Database& db, qint64 priceKey) {
    db.prepare("DELETE FROM Price WHERE ID_Price = ?").bindAll({priceKey}).execute();
}

PrimaryOutcome setPrimaryPrice(Database& db, OptionsRecord& options, qint64 itemKey,
                               const PrimaryPriceEntry& entry) {
    Transaction change(db);
    const PrimaryOutcome outcome = writePrimaryPrice(db, itemKey, entry);
    // An outcome of PurveyorOnly is still committed, but it leaves price and unit as they were, so
    // no cost is marked stale.
    if (outcome == PrimaryOutcome::Saved)
        RecipePricedItems::markStale(db);
    change.commit();
    if (outcome == PrimaryOutcome::Saved)
        options.setFoodCostsStale(true);
    return outcome;
}

PrimaryOutcome writePrimaryPrice(Database& db, qint64 itemKey, const PrimaryPriceEntry& entry) {
    if (!entry.unitKey) {
        // Without a unit, only an entry that has a purveyor and no price is accepted. An entry
        // with none of the three also ends as NeedsAmountUnit.
        if (!entry.purveyorKey || entry.price)
            return PrimaryOutcome::NeedsAmountUnit;
        updateRow(db, "Inventory", itemKey, {{"Purveyor_ID", *entry.purveyorKey}});
        return PrimaryOutcome::PurveyorOnly;
    }
    // Called from setPrimaryPrice, this opens inside the transaction begun there; called alone, it
    // holds the writes below together.
    Transaction change(db);
    // Has to be read before the row is overwritten, since the alternate price is made from these
    // values.
    const PrimaryPrice previous = primaryPrice(db, itemKey);
    if (entry.saveAlternate && previous.price && !previous.unit.isEmpty()) {
        AlternatePriceEntry kept;
        kept.price = previous.price;
        kept.unit = previous.unit;
        // An empty name can mean that the join found no purveyor for the key, so the key is not
        // carried into the alternate price.
        if (!previous.purveyor.isEmpty())
            kept.purveyorKey = previous.purveyorKey;
        if (previous.date.isValid())
            kept.date = previous.date;
        // Runs while the item still has its old factor, because the old unit's name is matched
        // against the units of the factor stored at that moment.
        addAlternatePrice(db, itemKey, kept);
    }
    // Comes before the row update: Conversion_ID and the factor still describe the unit the count
    // was taken in, and after the update that unit could no longer be read from the row.
    db.prepare("UPDATE Inventory SET Count = " + StockCounts::countInUnitSql("?") + " WHERE ID_Inventory = ?")
        .bindAll({*entry.unitKey, itemKey})
        .execute();
    // Price, purveyor and recipe are written even when absent, which sets them to null, so
    // switching to a typed price also ends pricing from a recipe. Date and factor are added only
    // when given.
    FieldValues values{{"Conversion_ID", *entry.unitKey},
                       {"Price", entry.price ? QVariant(*entry.price) : QVariant()},
                       {"Purveyor_ID", orNull(entry.purveyorKey)},
                       {"recipecost", orNull(entry.recipeKey)}};
    if (entry.date)
        values.append({"PriceDate", DateText::toStored(*entry.date)});
    if (entry.factorKey)
        values.append({"ConversionItem_ID", *entry.factorKey});
    updateRow(db, "Inventory", itemKey, values);
    change.commit();
    return PrimaryOutcome::Saved;
}

RecipePrice recipePrice(Database& db, qint64 recipeKey) {
    const YieldUnitCost cost = RecipePricedItems::costOf(db, recipeKey);
    RecipePrice price;
    // A recipe without lines is not reported as lacking a yield, since it has no cost to divide;
    // its price is simply 0.
    price.yieldMissing = cost.batch.hasLines && !cost.yield.quantity;
    price.yieldUnit = cost.yield.unit;
    price.price = cost.perYieldUnit().value_or(0);
    return price;
}

} // namespace pantrio::InventoryPricing
