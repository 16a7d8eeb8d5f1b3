#pragma once

#include "costing/PriceListFile.h"
#include "costing/RecipeNutrition.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace pantrio {

class Database;

// What a supplier's product sheet says of items: a row per item, found by `name` or `stock`
// (its stock number), with any of `yield_percent`, `allergens` (names separated by ";") and the
// seven figures per 100 g (energy_kcal, fat_g, saturates_g, carbohydrate_g, sugars_g, protein_g,
// salt_g). An empty cell leaves what the item has. A row is used whole or not at all: an unknown item
// or allergen, or a figure the item cannot have, leaves it out, and says why.
struct ItemFactsRow {
    int line = 0;
    qint64 item = 0;
    QString itemName;
    std::optional<double> yieldPercent;
    std::optional<QList<qint64>> allergens;
    std::array<std::optional<double>, nutrientCount> nutrients{};
    QString problem; // why the row cannot be used; empty when it can

    // "yield 80%, allergens Celery, nutrition" for a row that can be used.
    QString described(const QList<QPair<qint64, QString>>& allergenNames) const;
};

namespace ItemFactsImport {

// Throws StoreError when the sheet has neither a name nor a stock column.
QList<ItemFactsRow> read(Database& db, const PriceListTable& table);
// Writes the rows that can be used, all at once, each only where it changes the item: a sheet applied
// again writes nothing. The items priced from recipes wait for their recalculation when a yield
// changed. Returns how many items changed. Throws StoreError.
int apply(Database& db, const QList<ItemFactsRow>& rows);

} // namespace ItemFactsImport
} // namespace pantrio
