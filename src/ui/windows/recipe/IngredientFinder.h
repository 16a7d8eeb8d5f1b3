#pragma once

#include "costing/IngredientLines.h"
#include "costing/RecipeLines.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace pantrio {

struct AppContext;
class Database;
class ReportList;

// "Add Ingredient" / "Change Ingredient" (frmFindInv): finds the inventory item of a costed line and
// takes its quantity, unit (among the units of the item's factor), modifier and sort number. The
// Inventory and Conversion windows are a click away for an item, factor or unit still missing.
class IngredientFinder : public QDialog {
    Q_OBJECT
public:
    enum Mode { Add, Change };

    // `selected` is the costed line selected in the recipe: the one changed, or the one a new line
    // follows.
    IngredientFinder(AppContext& context, Database& db, qint64 recipeKey, Mode mode,
                     std::optional<CostedLine> selected, QWidget* parent = nullptr);

    // The item of the line saved, once accepted.
    std::optional<qint64> chosenItem() const { return chosenItem_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fillFactors();
    void search();
    void searchItem(qint64 key);
    void showFound(const QList<FoundItem>& items);
    void selectFound();
    void fillUnitsOf(qint64 factorKey, const QString& factorName, qint64 itemKey, const QString& itemName);
    void chooseFactor();
    void chooseUnitNamed(const QString& unit);
    void goToInventory();
    void goToConversion();
    void accept() override;
    std::optional<qint64> foundItem() const;

    AppContext& context_;
    Database& db_;
    const qint64 recipeKey_;
    const Mode mode_;
    const std::optional<CostedLine> selected_;
    bool active_ = false;
    std::optional<qint64> chosenItem_;
    QLineEdit* find_ = nullptr;
    QComboBox* field_ = nullptr;
    ReportList* found_ = nullptr;
    QLineEdit* count_ = nullptr;
    QLabel* name_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    QComboBox* unit_ = nullptr;
    QLineEdit* sort_ = nullptr;
    QLineEdit* modifier_ = nullptr;
    QComboBox* factor_ = nullptr;
    QLabel* explanation_ = nullptr;
};

} // namespace pantrio
