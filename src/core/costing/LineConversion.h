#pragma once

#include "costing/RecipeLines.h"

namespace pantrio {

class Database;

// A costed line's quantity in another unit of its item's factor.
struct ConvertedQuantity {
    qint64 unitKey = 0;
    QString unit;
    double quantity = 0; // to two decimals, as it would be stored
};

// Rewriting a costed line into another unit of the same factor. Throws StoreError.
namespace LineConversion {

struct Choices {
    qint64 factorKey = 0; // the item's conversion factor
    QString factor;
    QList<ConvertedQuantity> quantities;
};

// The line's quantity in every unit of its item's factor, smallest unit first; nothing when the
// line has no quantity or unit or its item no factor.
std::optional<Choices> choicesFor(Database& db, const CostedLine& line);
void rewrite(Database& db, qint64 lineKey, const ConvertedQuantity& quantity);

} // namespace LineConversion
} // namespace pantrio
