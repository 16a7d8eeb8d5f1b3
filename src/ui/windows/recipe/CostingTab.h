#pragma once

#include "costing/RecipeCosting.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pantrio {

struct AppContext;
class Database;
class ReportList;

// How the Costing tab reaches the Recipe window it sits in.
struct CostingHost {
    std::function<Database&()> database;
    // Validates and saves the recipe (a new one gets its key); false when it cannot be saved.
    std::function<bool()> saveRecipe;
    std::function<void()> showIngredientWindow;
    std::function<void()> closeIngredientWindow;
    // Puts the text into the recipe's ingredients and saves it.
    std::function<void(const QString&)> writeIngredients;
    std::function<QString()> ingredients;
    // Shows the item in the Inventory window.
    // To the Inventory window, on the selected line's item when there is one.
    std::function<void(std::optional<qint64> itemKey, const QString& name)> goToItem;
    // Scales the recipe and its lines by a factor the user gives.
    std::function<void()> multiply;
};

// The itemized ingredients of a recipe with what each costs, and the recipe's food cost: batch
// total, cost per yield unit, food cost against the selling price, and the selling price a desired
// food cost requires.
class CostingTab : public QWidget {
    Q_OBJECT
public:
    CostingTab(AppContext& context, CostingHost host, QWidget* navigation, QWidget* parent = nullptr);

    QLineEdit* nameCaption() const { return name_; }
    // Bound to the recipe's SalesPrice and TargetFoodCost; the window posts them.
    QLineEdit* sellingPriceBox() const { return sellingPrice_; }
    QLineEdit* desiredFoodCostBox() const { return desiredFoodCost_; }

    // Recalculates the items priced from recipes when prices have changed, then lists the lines of
    // the recipe and its figures; nothing for a recipe not saved yet.
    void showRecipe(std::optional<qint64> key);
    // For a login that may not see costs: the tab shows nothing, whatever it is asked.
    void withhold() { withheld_ = true; }
    void focusList();
    QWidget* list() const;

    void addLine();
    void changeLine();
    void deleteLine();
    void convertLine();
    void recalculate();
    void writeToIngredients();
    void goToItem();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refill();
    void openFinder(bool change);
    std::optional<CostedLine> selectedLine() const;
    void showSummary(const FoodCostSummary& summary);
    void clearSummary();

    AppContext& context_;
    const CostingHost host_;
    std::optional<qint64> key_;
    bool withheld_ = false;
    QList<CostedLine> shown_;
    QLineEdit* name_ = nullptr;
    ReportList* lines_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* perUnitCaption_ = nullptr;
    QLabel* incomplete_; // what the figures lack, in the warning colour
    QLabel* perUnit_ = nullptr;
    QLineEdit* sellingPrice_ = nullptr;
    QLabel* foodCost_ = nullptr;
    QLineEdit* desiredFoodCost_ = nullptr;
    QLabel* requiredPrice_ = nullptr;
};

} // namespace pantrio
