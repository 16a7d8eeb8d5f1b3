#pragma once

#include "costing/InventoryPricing.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace pantrio {

struct AppContext;
class Database;

// "Primary Price - Pantrio" (frmAddPriceConv): the price costing uses, per unit of the item's
// conversion factor, with its purveyor and date, or taken from a recipe ("Use Recipe Cost").
// Accepting writes it; the caller then recalculates what depends on it.
class PrimaryPriceDialog : public QDialog {
    Q_OBJECT
public:
    PrimaryPriceDialog(AppContext& context, Database& db, qint64 itemKey, const QString& itemName,
                       QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillFactors();
    void fillUnits();
    // The chosen factor; with none chosen, the item's own.
    std::optional<qint64> factorInUse() const;
    void showPrice(const PrimaryPrice& price);
    void proposeRecipePrice();
    void warnOfRecipePrice();
    void openConversion();
    void accept() override;

    AppContext& context_;
    Database& db_;
    const qint64 itemKey_;
    std::optional<qint64> storedFactor_;
    double recipePrice_ = 0; // what the chosen recipe proposes; 0 without one
    QLabel* name_ = nullptr;
    QLineEdit* price_ = nullptr;
    QComboBox* unit_ = nullptr;
    QLineEdit* date_ = nullptr;
    QComboBox* purveyor_ = nullptr;
    QComboBox* factor_ = nullptr;
    QComboBox* recipe_ = nullptr;
    QCheckBox* saveAlternate_ = nullptr;
};

} // namespace pantrio
