/*
 * Collects a multiple and a unit in a modal form and hands them, checked, to a callback that
 * stores them. The constructor fills the fields with the texts it is given, and accept turns the
 * multiple into a number. A missing entry, text that is no number or a false from the callback
 * each leave the form open with its entries.
 */
#include "windows/conversion/UnitDialog.h"

#include "app/Prompter.h"
#include "format/NumberText.h"
#include "framework/DialogButtons.h"
#include "framework/FocusRules.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

UnitDialog::UnitDialog(const QString& mode, const QString& multiple, const QString& unit, Prompter& prompter,
                       Save save, QWidget* parent)
    : QDialog(parent)
    , multiple_(new QLineEdit(multiple, this))
    , unit_(new QLineEdit(unit, this))
    , prompter_(prompter)
    , save_(std::move(save)) {
    const bool change = mode == QLatin1String("Change");
    setObjectName("frmAddConv");
    setWindowTitle(change ? "Change Conversion Value" : "Add Conversion Value");

    multiple_->setObjectName("txtMultiple");
    unit_->setObjectName("txtUnit");
    unit_->setMaxLength(255);
    // This check speaks up on leaving the field; accept parses the text again because it needs the
    // number itself.
    requireNumberOnLeave(multiple_, prompter_, "The multiple number must be a valid number");
    auto* frame = new QGroupBox(change ? "Change " : "Add ", this);
    auto* fields = new QFormLayout(frame);
    fields->addRow("&Multiple:", multiple_);
    fields->addRow("&Unit:", unit_);

    QHBoxLayout* buttons = acceptCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setMinimumWidth(320);
}

void UnitDialog::accept() {
    const QString unit = unit_->text().trimmed();
    // Empty fields are tested before parsing, so a blank multiple gets the message about missing
    // values and not the one about an invalid number.
    if (multiple_->text().trimmed().isEmpty() || unit.isEmpty()) {
        prompter_.inform("Please input values for both multiple and unit.");
        return;
    }
    const std::optional<double> multiple = NumberText::parse(multiple_->text());
    if (!multiple) {
        prompter_.inform("Please assure the multiple is a valid number");
        return;
    }
    if (save_(*multiple, unit))
        QDialog::accept();
}

} // namespace pantrio
