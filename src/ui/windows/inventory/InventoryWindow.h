#pragma once

#include "app/ConversionsListener.h"
#include "framework/RecordWindow.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;

namespace pantrio {

class InventoryPriceLists;
class InventoryViewWindow;
class NutritionBoxes;
class OrderWindow;
class ReportList;
class RichTextBox;

// The inventory: each item's name and note, its primary and alternate prices, its count, stock
// number, section, restaurant and conversion factor, and the recipes that use it.
class AllergenChecks;

class InventoryWindow : public RecordWindow, public ConversionsListener {
    Q_OBJECT
public:
    explicit InventoryWindow(AppContext& context, QWidget* parent = nullptr);

    void conversionsChanged() override;
    // Reprices the items priced from recipes, every level of a chain, when prices have changed since
    // the last time.
    void recalculateRecipePrices();

protected:
    // A cook sees no price at all.
    void withholdFrom(KitchenRole role) override;
    void clearFields() override;
    void showRow(const QVariantMap& row) override;
    FieldValues fieldValues() const override;
    void fillPickLists() override;
    void startNewRecord() override;
    void refreshDependents() override;
    void closeCompanions() override;
    void copiedAsNew(qint64 original, qint64 copy) override;
    void postAlso(Database& db, qint64 key) override;
    bool mayOpen(WindowKind kind) override;
    bool isDriven() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* inventoryPage();
    QWidget* detailPage();
    void addCommands();
    // What the login's role may not do turned off, with who may.
    void refuseTools(QMenu* pricing, const QList<QAction*>& priceTools, const QList<QAction*>& costTools,
                     const QList<QAction*>& itemTools);
    void printReport(const class InventoryPrintTab& choices, bool toPdf);
    void fillFactors();
    void showCountUnit();
    void showStoredFactor();
    void openRecipeRow();
    void openDetails();
    void openParCalculations();
    void openAllergenList();
    void openOrdering();
    void importPriceList();
    void importItemFacts();
    void closeCount();
    void showPriceChangeImpact();
    bool buildOrderSheet();
    bool locked() const;
    bool refusedWhileLocked();
    bool refusesPictures() override { return refusedWhileLocked(); }

    QLineEdit* name_ = nullptr;
    QLineEdit* nameCopy_ = nullptr;
    RichTextBox* note_ = nullptr;
    InventoryPriceLists* prices_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLineEdit* stockNumber_ = nullptr;
    QLineEdit* count_ = nullptr;
    QLineEdit* yield_ = nullptr;
    QString shownYield_; // as read: a change re-prices the recipes that use the item
    NutritionBoxes* nutrition_ = nullptr;
    QLabel* countUnit_ = nullptr;
    QComboBox* section_ = nullptr;
    QComboBox* restaurant_ = nullptr;
    QComboBox* factor_ = nullptr;
    ReportList* recipes_ = nullptr;
    AllergenChecks* allergens_ = nullptr;
    QList<qint64> shownAllergens_; // as stored: a save writes them only when they were changed
    QString savedStatus_;
    QPointer<InventoryViewWindow> viewWindow_;
    // Kept while closed: it may be closed under its own dialogs.
    OrderWindow* order_ = nullptr;
};

} // namespace pantrio
