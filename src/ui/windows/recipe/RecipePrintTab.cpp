#include "windows/recipe/RecipePrintTab.h"

#include "framework/RecordFields.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pantrio {

RecipePrintTab::RecipePrintTab(QWidget* parent)
    : QWidget(parent)
    , name_(RecordFields::makeNameCopy(this, "txtName5"))
    , single_(new QRadioButton("Single Recipe", this))
    , multiple_(new QRadioButton("Multiple Recipes", this)) {
    single_->setObjectName("chkSingle");
    multiple_->setObjectName("chkMultiple");
    connect(single_, &QRadioButton::toggled, this, &RecipePrintTab::showScope);

    auto* scope = new QVBoxLayout;
    scope->addWidget(single_);
    scope->addWidget(name_);
    scope->addWidget(multiple_);

    auto* sortFrame = new QGroupBox("Sort Options", this);
    auto* sortLayout = new QVBoxLayout(sortFrame);
    for (const char* caption :
         {"   Name", "   Savory/Sweet then Name", "   Chapter then Name", "   Sort Order"}) {
        auto* option = new QRadioButton(caption, sortFrame);
        option->setObjectName("optSortPrint");
        sortLayout->addWidget(option);
        sorts_ << option;
    }

    auto* costFrame = new QGroupBox("Foodcost and Ingredient Options", this);
    auto* costLayout = new QVBoxLayout(costFrame);
    noFoodCost_ = new QRadioButton("Do not print Foodcost Info", costFrame);
    noFoodCost_->setObjectName("optNoFC");
    auto* inPlace = new QRadioButton("Print Foodcost Info in place of ingredients", costFrame);
    inPlace->setObjectName("optNoIngr");
    auto* both = new QRadioButton("Print Foodcost Info and Ingredients", costFrame);
    both->setObjectName("optFCIngr");
    for (QRadioButton* option : {noFoodCost_, inPlace, both})
        costLayout->addWidget(option);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const struct {
        const char* name;
        const char* caption;
    } commands[] = {
        {"cmdPrint", "&Print"}, {"cmdPrintPrep", "Print Prep &List"}, {"cmdPrintTOC", "Print &TOC"}};
    for (const auto& command : commands) {
        auto* button = new QPushButton(command.caption, this);
        button->setObjectName(command.name);
        button->setEnabled(false);
        buttons->addWidget(button);
    }

    auto* options = new QHBoxLayout;
    options->addLayout(scope, 1);
    options->addWidget(sortFrame, 1);
    options->addWidget(costFrame, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addStretch();
    layout->addLayout(buttons);
    reset();
}

void RecipePrintTab::reset() {
    single_->setChecked(true);
    noFoodCost_->setChecked(true);
    sorts_.first()->setChecked(true);
    showScope();
}

void RecipePrintTab::showScope() {
    // The order matters only when several recipes are printed.
    for (QRadioButton* option : sorts_)
        option->setEnabled(multiple_->isChecked());
}

} // namespace pantrio
