#pragma once

#include "costing/InventoryPricing.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace pantrio {

class Prompter;

// "Add Price" / "Change Price" (frmAddPrice): an alternate price of the item, with its unit as typed,
// its purveyor and its date.
class AlternatePriceDialog : public QDialog {
    Q_OBJECT
public:
    enum Mode { Add, Change };

    AlternatePriceDialog(Mode mode, const QList<QPair<QString, qint64>>& purveyors, Prompter& prompter,
                         QWidget* parent = nullptr);

    // For a change: the price as it is now.
    void showPrice(const AlternatePrice& price);
    AlternatePriceEntry entry() const;

private:
    void accept() override;

    Prompter& prompter_;
    QLineEdit* price_ = nullptr;
    QLineEdit* unit_ = nullptr;
    QComboBox* purveyor_ = nullptr;
    QLineEdit* date_ = nullptr;
};

} // namespace pantrio
