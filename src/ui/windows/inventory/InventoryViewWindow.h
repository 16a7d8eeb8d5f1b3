#pragma once

#include "framework/RecordViewWindow.h"

#include <optional>

namespace pantrio {

// "Inventory Details": the shown item's name, section, restaurant, conversion factor and primary
// price, read afresh from the table.
class InventoryViewWindow : public RecordViewWindow {
    Q_OBJECT
public:
    InventoryViewWindow(QString kitchenPath, QWidget* parent = nullptr);

    // No key: "No Inventory Item selected".
    void showItem(std::optional<qint64> key);

private:
    const QString kitchenPath_;
};

} // namespace pantrio
