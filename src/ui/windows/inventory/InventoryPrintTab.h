#pragma once

#include "reports/InventoryReports.h"

#include <QWidget>

class QRadioButton;

namespace pantrio {

// The choices of what to print from the Inventory window: the inventory list or one of the two
// purchase lists, in which order.
class InventoryPrintTab : public QWidget {
    Q_OBJECT
public:
    explicit InventoryPrintTab(QWidget* parent = nullptr);

    // "Inventory List" by name: how the tab starts each time it is shown.
    void reset();

    InventoryReports::Kind report() const;
    InventoryReports::Order order() const;
    // The chosen report as the tab names it.
    QString reportName() const;

Q_SIGNALS:
    // Print to the preview, or export to PDF.
    void printRequested(bool toPdf);

private:
    QList<QRadioButton*> reports_;
    QList<QRadioButton*> sorts_;
};

} // namespace pantrio
