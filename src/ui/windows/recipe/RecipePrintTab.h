#pragma once

#include "framework/ScopedPrintTab.h"
#include "reports/RecipeReports.h"

class QCheckBox;

namespace pantrio {

// The Recipe window's print choices: one recipe or several, and how much of the food cost goes
// with the ingredients.
class RecipePrintTab : public ScopedPrintTab {
    Q_OBJECT
public:
    explicit RecipePrintTab(QWidget* parent = nullptr);

    RecipeReports::FoodCost foodCost() const;
    // For a login that may not see costs: only the choice without them.
    void withholdCosts(const QString& whoMay);
    RecipeReports::Nutrition nutrition() const;
    RecipeReports::Order order() const { return RecipeReports::Order(sortChoice()); }

private:
    QList<QRadioButton*> foodCosts_;
    QCheckBox* nutrition_ = nullptr;
};

} // namespace pantrio
