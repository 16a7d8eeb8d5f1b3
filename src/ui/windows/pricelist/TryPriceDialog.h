#pragma once

#include "costing/PriceChangeImpact.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace pantrio {

class Database;
class Prompter;

// "Price Change Impact": a price to try for an item, in one of its factor's units, before anything
// is written.
class TryPriceDialog : public QDialog {
    Q_OBJECT
public:
    // Throws StoreError.
    TryPriceDialog(Database& db, Prompter& prompter, qint64 itemKey, const QString& itemName,
                   QWidget* parent);

    bool hasUnits() const;
    PriceChange change() const;
    QString priceText() const; // "$5.00 pound"

    void accept() override;

private:
    Prompter& prompter_;
    qint64 itemKey_;
    QLineEdit* price_ = nullptr;
    QComboBox* unit_ = nullptr;
};

} // namespace pantrio
