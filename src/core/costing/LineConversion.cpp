/*
 * Offers a costed line's quantity in the units of its item's factor and stores the one chosen, in
 * two separate steps: choicesFor only reads, and rewrite takes one of its results.
 */
#include "costing/LineConversion.h"

#include "costing/ConversionCatalog.h"
#include "costing/InventoryPricing.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <cmath>

namespace pantrio::LineConversion {

std::optional<Choices> choicesFor(Database& db, const CostedLine& line) {
    if (!line.quantity || !line.lineMultiple || *line.lineMultiple == 0)
        return std::nullopt;
    const PrimaryPrice item = InventoryPricing::primaryPrice(db, line.itemKey);
    if (!item.factorKey)
        return std::nullopt;
    Choices choices;
    choices.factorKey = *item.factorKey;
    choices.factor = item.factor;
    for (const ConversionUnit& unit : ConversionCatalog(db).unitsByMultiple(*item.factorKey)) {
        // Without a multiple there is nothing to convert by, so the unit is not offered.
        if (!unit.multiple)
            continue;
        const std::optional<double> converted =
            convertQuantity(*line.quantity, *line.lineMultiple, *unit.multiple);
        // Rounded here, so the figure offered is the one rewrite stores: 0.3333 becomes 0.33.
        if (converted)
            choices.quantities.append({unit.key, unit.unit, std::round(*converted * 100) / 100});
    }
    return choices;
}

// Quantity and unit change in one statement, so a line cannot be left with the new one of one and
// the old one of the other.
void rewrite(Database& db, qint64 lineKey, const ConvertedQuantity& quantity) {
    db.prepare("UPDATE FoodCost SET Quantity = ?, Conversion_ID = ? WHERE ID_FoodCost = ?")
        .bindAll({quantity.quantity, quantity.unitKey, lineKey})
        .execute();
}

} // namespace pantrio::LineConversion
