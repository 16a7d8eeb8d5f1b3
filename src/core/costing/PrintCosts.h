#pragma once

#include <QList>

#include <functional>

namespace pantrio {

class Database;
class OptionsRecord;

// The costs stored on recipes and lines for the printed reports, brought up to date before printing.
// Throws StoreError.
namespace PrintCosts {

// When printed costs are marked stale: for each recipe, every line whose item exists takes the
// item's price, price unit and its cost, and the recipe its food cost, cost per yield unit and total;
// then the costs are marked current. `progress` runs after every 30 recipes. One transaction: a
// failure leaves everything, the stale mark included, as it was. Returns whether it ran.
bool post(Database& db, OptionsRecord& options, const QList<qint64>& recipeKeys,
          const std::function<void()>& progress = {});

// Copies each line's unit name into the line, for reports that show it without a join.
void fillLineUnits(Database& db);

} // namespace PrintCosts
} // namespace pantrio
