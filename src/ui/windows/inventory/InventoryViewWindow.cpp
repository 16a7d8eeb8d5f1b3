/*
 * Looks up one inventory item by its key and shows a few of its values under fixed captions. Each
 * showItem opens the database again from the kept path, so the window shows what is stored and not
 * what is still being typed elsewhere.
 */
#include "windows/inventory/InventoryViewWindow.h"

#include "costing/InventoryPricing.h"
#include "format/Money.h"
#include "records/RecordRows.h"
#include "records/RecordTable.h"
#include "store/Database.h"
#include "store/StoreError.h"

namespace pantrio {

InventoryViewWindow::InventoryViewWindow(QString kitchenPath, QWidget* parent)
    : RecordViewWindow("frmViewInv", "Inventory Details",
                       {"Section:", "Restaurant:", "Conversion Factor:", "Price:"}, parent)
    , kitchenPath_(std::move(kitchenPath)) {
    // A glance at the item, not a window of its own in the task bar.
    setWindowFlag(Qt::Tool);
}

void InventoryViewWindow::showItem(std::optional<qint64> key) {
    if (!key) {
        showValues("No Inventory Item selected", {});
        return;
    }
    try {
        Database db = Database::open(kitchenPath_);
        const QVariantMap row = RecordRows::read(db, RecordTable::of(RecordKind::Inventory), *key);
        const PrimaryPrice price = InventoryPricing::primaryPrice(db, *key);
        // An item without a price shows an empty text, not a zero or a lone unit.
        const QString shownPrice = price.price ? Money::currency(*price.price) + ' ' + price.unit : QString();
        // The values stand in the order of the captions given to the constructor.
        showValues(
            row.value("Name").toString(),
            {row.value("Section").toString(), row.value("Restaurant").toString(), price.factor, shownPrice});
    } catch (const StoreError&) {
        showValues(QString(), {});
    }
}

} // namespace pantrio
