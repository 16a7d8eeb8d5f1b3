/*
 * Asks for a trial price and unit for one inventory item and hands them back as a PriceChange; the
 * database is only read. The constructor fills the unit box from the item's conversions and starts
 * from the stored price and unit, and accept() holds the dialog open until the price is usable.
 */
#include "windows/pricelist/TryPriceDialog.h"

#include "app/Prompter.h"
#include "format/Money.h"
#include "framework/DialogButtons.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pantrio {

TryPriceDialog::TryPriceDialog(Database& db, Prompter& prompter, qint64 itemKey, const QString& itemName,
                               QWidget* parent)
    : QDialog(parent)
    , prompter_(prompter)
    , itemKey_(itemKey)
    , price_(new QLineEdit(this))
    , unit_(new QComboBox(this)) {
    setObjectName(QStringLiteral("frmTryPrice"));
    setWindowTitle(QStringLiteral("Price Change Impact - Pantrio"));
    price_->setObjectName(QStringLiteral("txtPrice"));
    unit_->setObjectName(QStringLiteral("cboUnit"));

    // The fourth column is 1 for the conversion the item is priced in, so that unit is preselected
    // and its price shown. An item without conversions yields no rows, which hasUnits() reports.
    Statement units = db.prepare(
        "SELECT Conversion.ID_Conversion, Conversion.Unit, Inventory.Price, "
        "Conversion.ID_Conversion = Inventory.Conversion_ID FROM Inventory JOIN Conversion "
        "ON Conversion.ConversionItem_ID = Inventory.ConversionItem_ID WHERE Inventory.ID_Inventory = ? "
        "ORDER BY Conversion.Multiple, Conversion.ID_Conversion");
    units.bindAll({itemKey});
    while (units.step()) {
        unit_->addItem(units.text(1), units.integer(0));
        if (units.integer(3)) {
            unit_->setCurrentIndex(unit_->count() - 1);
            if (const std::optional<double> price = units.optionalReal(2))
                price_->setText(Money::currency(*price));
        }
    }

    auto* question = new QLabel(QStringLiteral("What if %1 cost:").arg(itemName), this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Price:"), price_);
    fields->addRow(QStringLiteral("&Unit:"), unit_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addLayout(fields);
    layout->addLayout(acceptCancelButtons(this));
    price_->selectAll();
}

bool TryPriceDialog::hasUnits() const {
    return unit_->count() > 0;
}

PriceChange TryPriceDialog::change() const {
    // Unreadable text becomes 0 here, so the price is meaningful only once accept() has let it
    // through.
    return {itemKey_, Money::parse(price_->text()).value_or(0), unit_->currentData().toLongLong()};
}

QString TryPriceDialog::priceText() const {
    return Money::currency(change().price) + u' ' + unit_->currentText();
}

void TryPriceDialog::accept() {
    const std::optional<double> price = Money::parse(price_->text());
    // Zero passes and a negative or unreadable price does not; returning before QDialog::accept()
    // keeps the dialog open.
    if (!price || *price < 0) {
        prompter_.inform(QStringLiteral("Please enter a price of 0 or more."));
        price_->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace pantrio
