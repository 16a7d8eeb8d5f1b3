/*
 * Lets one menu line's portion, price and sort number be edited as text, starting from the values
 * it is given. Each box is checked when it is left, and accept() checks them all again before the
 * dialog closes. Nothing is stored here: after acceptance the caller takes the result from
 * entry(), which reads the boxes afresh at each call.
 */
#include "windows/menu/MenuPortionDialog.h"

#include "app/Prompter.h"
#include "app/TextColors.h"
#include "format/Money.h"
#include "format/NumberText.h"
#include "framework/ControlValues.h"
#include "framework/DialogButtons.h"
#include "framework/FocusRules.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pantrio {

namespace {} // namespace

MenuPortionDialog::MenuPortionDialog(const MenuPortionShown& shown, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , prompter_(prompter)
    , shown_(shown.values)
    , portion_(new QLineEdit(numberText(shown.values.portion), this))
    , price_(new QLineEdit(shown.values.price ? Money::currency(*shown.values.price) : QString(), this))
    , sortNumber_(new QLineEdit(numberText(shown.values.sortNumber), this)) {
    setObjectName("frmAddMenuDetail");
    setWindowTitle("Menu Detail - Pantrio");
    auto* name = new QLineEdit(shown.recipe, this);
    name->setObjectName("lblName");
    name->setReadOnly(true);
    name->setAccessibleName("Recipe");
    portion_->setObjectName("txtPortion");
    price_->setObjectName("txtPrice");
    sortNumber_->setObjectName("txtSortNumber");
    auto* unit = new QLabel(shown.yieldUnit, this);
    unit->setObjectName("lblPortion");
    auto* warning = new QLabel(this);
    warning->setObjectName("lblWarning");
    QPalette red = warning->palette();
    red.setColor(QPalette::WindowText, TextColors::warning(red));
    warning->setPalette(red);
    warning->setWordWrap(true);
    // Without a yield unit the label beside the portion is empty as well, so the warning tells
    // where to set one.
    if (shown.yieldUnit.isEmpty())
        warning->setText("Please specify a yield for this recipe in the Recipe window Detail tab");

    requireNumberOnLeave(portion_, prompter_, "The portion must be a valid number");
    requirePriceOnLeave(price_, prompter_);
    requireNumberOnLeave(sortNumber_, prompter_, "The sort must be a valid number");

    auto* portionRow = new QHBoxLayout;
    portionRow->addWidget(portion_);
    portionRow->addWidget(unit, 1);
    auto* form = new QFormLayout;
    form->addRow(name);
    auto* portionLabel = new QLabel("&Portion for menu:", this);
    portionLabel->setBuddy(portion_);
    form->addRow(portionLabel, portionRow);
    form->addRow("Selling &price:", price_);
    form->addRow("&SortNumber:", sortNumber_);
    // The banquet sells the menu at one price: a dish has none of its own there.
    if (shown.values.banquet)
        form->setRowVisible(price_, false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(warning);
    layout->addLayout(acceptCancelButtons(this));
    setMinimumWidth(360);
}

MenuPortion MenuPortionDialog::entry() const {
    // Starts from the values first shown, so whatever the boxes don't cover is carried over
    // unchanged.
    MenuPortion entry = shown_;
    entry.portion = NumberText::parse(portion_->text());
    // The price box is hidden for a banquet, so its text is ignored there and the entry has no
    // price. Elsewhere a text that can't be read as a price gives none.
    entry.price = shown_.banquet ? std::nullopt : Money::parse(price_->text());
    entry.sortNumber = NumberText::parse(sortNumber_->text());
    return entry;
}

void MenuPortionDialog::accept() {
    // Accept pressed by its key leaves no box: each is checked here as leaving it would.
    const struct {
        QLineEdit* box;
        bool valid;
        const char* message;
    } boxes[] = {
        {portion_, NumberText::parse(portion_->text()).has_value(), "The portion must be a valid number"},
        {price_, Money::parse(price_->text()).has_value(), "The price must be a valid number"},
        {sortNumber_, NumberText::parse(sortNumber_->text()).has_value(), "The sort must be a valid number"}};
    // Stops at the first box with unreadable text and puts the focus there. A blank box passes,
    // leaving problemWith to judge the missing value. The hidden price box of a banquet is passed
    // over, as the user could not correct it.
    for (const auto& b : boxes) {
        if (!b.valid && !b.box->text().trimmed().isEmpty() && !b.box->isHidden()) {
            prompter_.inform(b.message);
            b.box->setFocus();
            return;
        }
    }
    // Runs once every text can be read, on the same entry the caller will get. The dialog stays
    // open until there is no problem to report.
    if (const QString problem = MenuPortions::problemWith(entry()); !problem.isEmpty()) {
        prompter_.inform(problem);
        return;
    }
    QDialog::accept();
}

} // namespace pantrio
