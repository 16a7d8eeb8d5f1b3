#pragma once

#include "costing/ConversionCatalog.h"
#include "store/Database.h"

namespace pantrio {

// Every refill and change of the Conversion window works on a connection of its own, so nothing
// read earlier is ever shown as current. Throws StoreError.
template <class Work> auto withCatalog(const QString& kitchenPath, Work work) {
    Database db = Database::open(kitchenPath);
    ConversionCatalog catalog(db);
    return work(catalog);
}

// The message the Conversion window shows when a list cannot be filled.
inline const QString listFillFailure =
    QStringLiteral("Item not found. Do not use any characters that are not A - Z or 0 - 9");

} // namespace pantrio
