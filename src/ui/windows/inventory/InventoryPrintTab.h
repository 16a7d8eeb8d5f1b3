#pragma once

#include <QWidget>

class QRadioButton;

namespace pantrio {

// The choices of what to print from the Inventory window: the inventory list or one of the two
// purchase lists, in which order. Printing itself arrives later and is offered disabled until then.
class InventoryPrintTab : public QWidget {
    Q_OBJECT
public:
    explicit InventoryPrintTab(QWidget* parent = nullptr);

    // "Inventory List" by name: how the tab starts each time it is shown.
    void reset();

private:
    QRadioButton* inventoryList_ = nullptr;
    QList<QRadioButton*> sorts_;
};

} // namespace pantrio
