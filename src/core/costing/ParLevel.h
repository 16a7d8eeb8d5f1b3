#pragma once

#include <QString>

#include <optional>

namespace pantrio {

class Database;

// What a par level is made of: so much of an item (in its unit) makes so many finished products,
// which so many percent of the covers order. The par multiple is the item needed per cover.
struct ParInputs {
    std::optional<double> inventory; // ParInventory
    std::optional<double> product;   // ParProduct
    std::optional<double> percent;   // ParPercent, 0 to 100

    bool operator==(const ParInputs&) const = default;
};

// Throws StoreError.
namespace ParLevel {

// inventory ÷ product × percent ÷ 100; 0 when the quantity or the percentage is 0; nothing when a value
// is missing or the products are 0 (nothing to divide by).
std::optional<double> multipleOf(const ParInputs& inputs);
// The multiple as stored and shown: three decimals with a "." whatever the locale ("0.133").
QString text(double multiple);
// The message for inputs that cannot be stored (a percentage outside 0 to 100, a negative amount).
QString problemWith(const ParInputs& inputs);

ParInputs read(Database& db, qint64 item);
// Writes the inputs of an item that differ from those read, and with them `multiple`; without one
// the stored multiple stays. Nothing changed, nothing is written. The order sheet's row of the item,
// when there is one, changes in the same transaction. False when the item is gone.
bool store(Database& db, qint64 item, const ParInputs& read, const ParInputs& typed,
           const std::optional<double>& multiple);

} // namespace ParLevel
} // namespace pantrio
