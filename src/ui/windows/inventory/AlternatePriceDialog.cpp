/*
 * Collects one alternate price from four boxes and hands it back through entry(); it writes
 * nothing to the database itself. The caller may fill the boxes with showPrice() first, runs the
 * dialog, and reads entry() once it is accepted. accept() holds the checks that decide whether the
 * dialog may close.
 */
#include "windows/inventory/AlternatePriceDialog.h"

#include "app/Prompter.h"
#include "format/DateText.h"
#include "format/Money.h"
#include "framework/DialogButtons.h"
#include "framework/FocusRules.h"
#include "framework/PickLists.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pantrio {

AlternatePriceDialog::AlternatePriceDialog(Mode mode, const QList<QPair<QString, qint64>>& purveyors,
                                           Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , prompter_(prompter)
    , price_(new QLineEdit(this))
    , unit_(new QLineEdit(this))
    , purveyor_(new QComboBox(this))
    , date_(new QLineEdit(this)) {
    // The mode changes the captions and nothing else; the checks are the same for adding and
    // changing.
    const QString caption = mode == Add ? "Add Price" : "Change Price";
    setObjectName("frmAddPrice");
    setWindowTitle(caption);
    price_->setObjectName("txtPrice");
    price_->setAlignment(Qt::AlignRight);
    unit_->setObjectName("txtUnit");
    purveyor_->setObjectName("cboPurveyor");
    setKeyedChoices(purveyor_, purveyors);
    date_->setObjectName("txtDate");
    requirePriceOnLeave(price_, prompter);
    requireDateOnLeave(date_, prompter, notAValidDate());

    auto* frame = new QGroupBox(caption, this);
    auto* fields = new QFormLayout(frame);
    fields->addRow("&Price:", price_);
    fields->addRow("&Unit:", unit_);
    fields->addRow("Purve&yor:", purveyor_);
    fields->addRow("&Date:", date_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(acceptCancelButtons(this));
    setMinimumWidth(340);
}

void AlternatePriceDialog::showPrice(const AlternatePrice& price) {
    price_->setText(price.price ? Money::currency(*price.price) : QString());
    unit_->setText(price.unit);
    // Without a purveyor the choice is left alone. A key missing from the list makes findData()
    // return -1, which max() turns into the first entry, 0.
    if (price.purveyorKey)
        purveyor_->setCurrentIndex(std::max(0, purveyor_->findData(*price.purveyorKey)));
    date_->setText(price.date.isValid() ? DateText::toDisplay(price.date) : QString());
}

AlternatePriceEntry AlternatePriceDialog::entry() const {
    AlternatePriceEntry entry;
    entry.price = Money::parse(price_->text());
    entry.unit = unit_->text().trimmed();
    entry.purveyorKey = chosenKey(purveyor_);
    // A date that cannot be read leaves the entry's date at its default, as an empty price box
    // leaves the parse result to stand for the price.
    if (const std::optional<QDate> date = DateText::fromTyped(date_->text()))
        entry.date = *date;
    return entry;
}

// Each early return leaves the dialog open. An empty price passes as long as another box is
// filled; a price that is typed must parse. Focus goes to the box at fault after the message.
void AlternatePriceDialog::accept() {
    // All four boxes empty: there is nothing to keep.
    if (price_->text().trimmed().isEmpty() && unit_->text().trimmed().isEmpty() && !chosenKey(purveyor_) &&
        date_->text().trimmed().isEmpty())
        return;
    // Accepting by its key does not leave the box, so the boxes are checked here too.
    if (!price_->text().trimmed().isEmpty() && !Money::parse(price_->text())) {
        prompter_.inform("The price must be a valid number");
        price_->setFocus();
        return;
    }
    if (const QString problem = dateProblem(date_->text(), notAValidDate()); !problem.isEmpty()) {
        prompter_.inform(problem);
        date_->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace pantrio
