/*
 * Shows a modal form with one name field and leaves the storing to a callback. The constructor
 * builds the form with add or change wording and keeps the callback; accept passes it the trimmed
 * name. The callback's answer decides whether the form closes, so a refused name stays in the
 * field to be corrected.
 */
#include "windows/conversion/FactorDialog.h"

#include "framework/DialogButtons.h"
#include "framework/FocusRules.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

FactorDialog::FactorDialog(const QString& mode, const QString& name, Save save, QWidget* parent)
    : QDialog(parent)
    , name_(new QLineEdit(name, this))
    , save_(std::move(save)) {
    const bool change = mode == QLatin1String("Change");
    setObjectName("frmAddConvItem");
    setWindowTitle(change ? "Change Conversion Factor" : "Add Conversion Factor");

    auto* frame = new QGroupBox(change ? "Change " : "Add ", this);
    auto* label = new QLabel("Factor name:", frame);
    name_->setObjectName("txtName");
    name_->setMaxLength(255);
    label->setBuddy(name_);
    auto* fields = new QHBoxLayout(frame);
    fields->addWidget(label);
    fields->addWidget(name_, 1);

    QHBoxLayout* buttons = acceptCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setMinimumWidth(360);
}

// Surrounding blanks are dropped first, so " Rice " is saved as "Rice" and a name of blanks alone
// counts as empty.
void FactorDialog::accept() {
    const QString name = name_->text().trimmed();
    if (name.isEmpty())
        return;
    if (save_(name))
        QDialog::accept();
}

} // namespace pantrio
