#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace pantrio {

class Database;
class OptionsRecord;

// The one price of an item that costing uses: per unit of its factor, with purveyor and date, or
// taken from a recipe.
struct PrimaryPrice {
    bool found = false;
    std::optional<double> price;
    std::optional<qint64> unitKey;
    QString unit;
    std::optional<qint64> purveyorKey;
    QString purveyor;
    QDate date;
    std::optional<qint64> factorKey;
    QString factor;
    std::optional<qint64> recipeKey; // "Use Recipe Cost"
};

// An earlier quote or another purveyor's, kept for reference.
struct AlternatePrice {
    qint64 key = 0;
    std::optional<double> price;
    QString unit;
    std::optional<qint64> purveyorKey;
    QString purveyor;
    QDate date;
};

// A price the item had, for its price history.
struct PricePoint {
    QDate date;
    double price = 0; // in the unit of the item's primary price
    QString purveyor;
    bool primary = false;
};

// What the alternate-price dialog hands over; a value left out is not written.
struct AlternatePriceEntry {
    std::optional<double> price;
    QString unit;
    std::optional<qint64> purveyorKey;
    std::optional<QDate> date;
    bool isEmpty() const { return !price && unit.isEmpty() && !purveyorKey && !date; }
};

// What the primary-price dialog hands over.
struct PrimaryPriceEntry {
    std::optional<qint64> unitKey;
    std::optional<double> price; // an empty price box clears the price
    std::optional<QDate> date;   // an empty date box keeps the old date
    std::optional<qint64> purveyorKey;
    std::optional<qint64> recipeKey;
    std::optional<qint64> factorKey; // none keeps the item's factor
    bool saveAlternate = false;      // keep the previous price as an alternate one
};

// The price lists of an item and the changes made to them. Throws StoreError.
namespace InventoryPricing {

PrimaryPrice primaryPrice(Database& db, qint64 itemKey);
// An item's primary and alternate prices by date, oldest first, each converted to the primary price's
// unit through the item's factor. A price without a date, or in a unit the factor does not hold, is
// left out; so is everything while the primary price has no unit to convert to.
QList<PricePoint> priceHistory(Database& db, const PrimaryPrice& primary,
                               const QList<AlternatePrice>& alternates);
// Newest first; prices without a date last.
QList<AlternatePrice> alternatePrices(Database& db, qint64 itemKey);

// Writes only the values present, so a change may replace values but never clears one. False, and
// nothing written, when none is present.
bool addAlternatePrice(Database& db, qint64 itemKey, const AlternatePriceEntry& entry);
bool changeAlternatePrice(Database& db, qint64 priceKey, const AlternatePriceEntry& entry);
void deleteAlternatePrice(Database& db, qint64 priceKey);

enum class PrimaryOutcome {
    Saved,
    PurveyorOnly,    // no unit and no price: only the purveyor was set
    NeedsAmountUnit, // a price without a unit: nothing written
};
// In one transaction: the previous price kept as an alternate one when asked (only when it had a
// price and a unit), then the new one. Marks recipe costs and printed costs stale when saved.
PrimaryOutcome setPrimaryPrice(Database& db, OptionsRecord& options, qint64 itemKey,
                               const PrimaryPriceEntry& entry);
// The kitchen's part of that, for a change of many prices that marks the costs stale once.
PrimaryOutcome writePrimaryPrice(Database& db, qint64 itemKey, const PrimaryPriceEntry& entry);

// What "Use Recipe Cost" proposes for the price box: the cost of one yield unit in whole cents, 0
// when the recipe has no lines, no cost or no yield to divide by.
struct RecipePrice {
    double price = 0;
    bool yieldMissing = false; // the recipe has lines but no yield quantity at all
    QString yieldUnit;
};
RecipePrice recipePrice(Database& db, qint64 recipeKey);

} // namespace InventoryPricing
} // namespace pantrio
