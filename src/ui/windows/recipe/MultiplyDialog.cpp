/*
 * Asks for the number to scale a recipe by and closes as accepted only when
 * RecipeBulk::factorFrom() takes the text. factor() reads the same box again, so the caller asks
 * for it after acceptance.
 */
#include "windows/recipe/MultiplyDialog.h"

#include "app/Prompter.h"
#include "costing/RecipeBulk.h"
#include "format/NumberText.h"
#include "framework/DialogButtons.h"
#include "framework/FocusRules.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pantrio {

MultiplyDialog::MultiplyDialog(Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , prompter_(prompter)
    , factor_(new QLineEdit(this)) {
    setObjectName("frmMultiply");
    setWindowTitle("Multiply Ingredients");
    factor_->setObjectName("txtMultiply");
    requireNumberOnLeave(factor_, prompter_, "The multiply number must be a valid number");
    onEnter(factor_, [this] { accept(); });
    auto* label = new QLabel("&Multiply the ingredients of the current recipe by:", this);
    label->setBuddy(factor_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(factor_);
    layout->addLayout(acceptCancelButtons(this));
}

double MultiplyDialog::factor() const {
    // Text that gives no factor yields 1, which leaves quantities unchanged when multiplied.
    return RecipeBulk::factorFrom(factor_->text()).value_or(1);
}

void MultiplyDialog::accept() {
    if (!RecipeBulk::factorFrom(factor_->text())) {
        // Scaling by nothing or less would wipe or invert the recipe.
        const bool number = NumberText::parse(factor_->text()).has_value();
        // Tells apart two refusals: "-2" is a number but not a usable factor, while "abc" is no
        // number at all.
        prompter_.inform(number ? QStringLiteral("The multiply number must be greater than 0")
                                : QStringLiteral("Only numbers can be used to multiply!"));
        factor_->clear();
        factor_->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace pantrio
