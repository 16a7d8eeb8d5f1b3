#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace pantrio {

class Database;

// What keeps a kitchen's food cost from being right, found without changing anything: lines that
// cannot be costed, units and recipes that make figures meaningless, prices from recipes that cannot
// be worked out, stale prices and purveyors that are gone.
struct KitchenFinding {
    enum class Kind {
        LineItemUnpriced,      // a costed line's item has no price
        LineItemWithoutUnit,   // ... or no unit its price is quoted in
        LineWithoutUnit,       // the line names no unit
        LineUnitOutsideFactor, // the line's unit is not one of its item's factor
        RecipeIncomplete,      // a recipe whose cost rests on such lines
        UnitWithoutMultiple,   // a unit whose multiple is 0 (or none): every conversion through it fails
        RecipeWithoutYield,    // lines but nothing to divide their cost by
        PricedFromMissingRecipe,
        PricingCycle,
        OldPrice,
        MissingPurveyor, // an item or one of its alternate prices names a purveyor that is gone
        YieldOutOfRange, // a stored yield that is no share of what is bought: its lines cost it as bought
    };
    Kind kind;
    QString text; // one line that names the recipe and item concerned
    // The records concerned, where the finding is put right.
    std::optional<qint64> recipeKey;
    QString recipeName;
    std::optional<qint64> itemKey;
    QString itemName;
};

struct KitchenCheckOptions {
    std::optional<int> olderThanDays; // prices older than this many days are findings; off when empty
    QDate today = QDate::currentDate();
};

namespace KitchenCheck {

// Every finding, by kind in the order above and then by name. Throws StoreError.
QList<KitchenFinding> run(Database& db, const KitchenCheckOptions& options = {});
// The same, each finding handed on as it is found rather than kept: a kitchen's findings can be many.
void run(Database& db, const KitchenCheckOptions& options,
         const std::function<void(const KitchenFinding&)>& found);

} // namespace KitchenCheck
} // namespace pantrio
