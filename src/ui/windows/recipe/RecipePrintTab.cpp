/*
 * Adds the recipe-specific print choices, food cost and nutrition, to the shared print tab and
 * turns them into the values RecipeReports takes.
 */
#include "windows/recipe/RecipePrintTab.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pantrio {

RecipePrintTab::RecipePrintTab(QWidget* parent)
    : ScopedPrintTab(
          {{},
           "Single Recipe",
           "Multiple Recipes",
           {"   Name", "   Savory/Sweet then Name", "   Chapter then Name", "   Sort Order"},
           {{"cmdPrint", "&Print"}, {"cmdPrintPrep", "Print Prep &List"}, {"cmdPrintTOC", "Print &TOC"}}},
          parent) {
    auto* costFrame = new QGroupBox("Foodcost and Ingredient Options", this);
    auto* costLayout = new QVBoxLayout(costFrame);
    auto* noFoodCost = new QRadioButton("Do not print Foodcost Info", costFrame);
    noFoodCost->setObjectName("optNoFC");
    auto* inPlace = new QRadioButton("Print Foodcost Info in place of ingredients", costFrame);
    inPlace->setObjectName("optNoIngr");
    auto* both = new QRadioButton("Print Foodcost Info and Ingredients", costFrame);
    both->setObjectName("optFCIngr");
    // The position in this list is the value: foodCost casts the checked index straight to the
    // enum, so choosing the second button gives the enum's value 1. Reordering the buttons changes
    // what is printed.
    foodCosts_ = {noFoodCost, inPlace, both};
    for (QRadioButton* option : foodCosts_)
        costLayout->addWidget(option);
    nutrition_ = new QCheckBox("Print what a portion holds (&nutrition)", costFrame);
    nutrition_->setObjectName("chkNutrition");
    costLayout->addWidget(nutrition_);
    addChoices(costFrame, noFoodCost);
}

void RecipePrintTab::withholdCosts(const QString& whoMay) {
    // The first choice, the one without costs, is checked before the others are disabled;
    // otherwise a cost choice made earlier would stay checked and foodCost would still return it.
    foodCosts_.first()->setChecked(true);
    for (QRadioButton* option : foodCosts_.mid(1)) {
        option->setEnabled(false);
        option->setToolTip(whoMay);
    }
}

RecipeReports::FoodCost RecipePrintTab::foodCost() const {
    return RecipeReports::FoodCost(checkedIndex(foodCosts_));
}

RecipeReports::Nutrition RecipePrintTab::nutrition() const {
    // The check box is independent of the food cost buttons, so withholding costs leaves nutrition
    // available.
    return nutrition_->isChecked() ? RecipeReports::Nutrition::Printed : RecipeReports::Nutrition::Omitted;
}

} // namespace pantrio
