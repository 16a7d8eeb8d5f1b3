/*
 * Turns the lines of an order into purchases received on one day. Each table row is filled from
 * the order line at the same index and read back against it, so rows must not be sorted, added or
 * removed. Accepting checks the day and every line before anything is stored, then hands all the
 * lines over in one call.
 */
#include "windows/inventory/ReceivedDialog.h"

#include "app/Prompter.h"
#include "costing/Purchases.h"
#include "format/DateText.h"
#include "format/Money.h"
#include "format/NumberText.h"
#include "framework/DialogButtons.h"
#include "framework/FocusRules.h"
#include "store/StoreError.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace pantrio {

namespace {

// Follows the order of the header labels, and the table is made with this many columns.
enum Column { Item, Unit, Ordered, Received, Price };

// Cells are read-only unless asked otherwise; only the received quantity and the price can be
// typed over.
QTableWidgetItem* shown(const QString& text, bool editable = false) {
    auto* cell = new QTableWidgetItem(text);
    if (!editable)
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    return cell;
}

} // namespace

ReceivedDialog::ReceivedDialog(Database& db, Prompter& prompter, const QList<OrderRow>& ordered,
                               QWidget* parent)
    : QDialog(parent)
    , db_(db)
    , prompter_(prompter)
    , ordered_(ordered)
    , date_(new QLineEdit(DateText::toDisplay(QDate::currentDate()), this))
    , lines_(new QTableWidget(int(ordered.size()), 5, this)) {
    setObjectName("frmReceived");
    setWindowTitle("Mark Received - Pantrio");
    date_->setObjectName("txtReceivedDate");
    selectAllOnFocus(date_);
    lines_->setObjectName("tblReceived");
    lines_->setAccessibleName("What was received");
    lines_->setHorizontalHeaderLabels({"Item", "Unit", "Ordered", "Received", "Price"});
    lines_->verticalHeader()->hide();
    lines_->horizontalHeader()->setSectionResizeMode(Item, QHeaderView::Stretch);
    for (int r = 0; r < ordered_.size(); ++r) {
        const OrderRow& row = ordered_[r];
        // An order typed as a plain number is what is expected; "1 case" is for the cook to say.
        const std::optional<double> expected = NumberText::parse(row.order);
        lines_->setItem(r, Item, shown(row.name));
        lines_->setItem(r, Unit, shown(row.unit));
        lines_->setItem(r, Ordered, shown(row.order));
        // An order of "12" fills in 12, while "1 case" leaves the cell blank, and accept passes
        // over the line unless a quantity is typed.
        lines_->setItem(r, Received, shown(expected ? NumberText::plain(*expected) : QString(), true));
        lines_->setItem(r, Price, shown(row.price ? Money::currency(*row.price) : QString(), true));
    }
    auto* note = new QLabel("Change the quantity and price where the delivery differs from the order; a line "
                            "left without a quantity is not kept.",
                            this);
    note->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow("Received on &day:", date_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(lines_, 1);
    layout->addLayout(acceptCancelButtons(this));
    resize(640, 420);
}

void ReceivedDialog::accept() {
    const std::optional<QDate> day = DateText::fromTyped(date_->text());
    if (!day) {
        prompter_.inform(notAValidDate());
        date_->setFocus();
        return;
    }
    QList<PurchaseRow> received;
    for (int r = 0; r < ordered_.size(); ++r) {
        const OrderRow& row = ordered_[r];
        const QString quantityText = lines_->item(r, Received)->text().trimmed();
        // Skipped before the price is looked at, so a line that did not arrive needs no valid
        // price. A typed 0 is not blank and is kept as a line.
        if (quantityText.isEmpty())
            continue;
        const std::optional<double> quantity = NumberText::parse(quantityText);
        const std::optional<double> price = Money::parse(lines_->item(r, Price)->text());
        // Not-a-number is not less than 0, so the comparison alone would let it through; isfinite
        // stops it, and infinity too.
        if (!quantity || !std::isfinite(*quantity) || *quantity < 0 || !price || !std::isfinite(*price)) {
            prompter_.inform(
                QString("What was received of %1 needs a quantity of 0 or more and a price.").arg(row.name));
            lines_->setCurrentCell(r, quantity ? Price : Received);
            return;
        }
        PurchaseRow line;
        line.item = row.key;
        line.itemName = row.name;
        line.date = *day;
        line.quantity = *quantity;
        line.unit = row.unit;
        // The value is for the whole line, not per unit: 3 at 2.50 gives 7.50.
        line.value = *quantity * *price;
        received << line;
    }
    try {
        // If this throws, kept_ and day_ keep their earlier values and the window stays open with
        // the typed figures, ready for another try.
        kept_ = Purchases::apply(db_, received);
    } catch (const StoreError& error) {
        prompter_.inform(error.reasonOr("The delivery could not be kept: " + error.text()));
        return;
    }
    day_ = *day;
    QDialog::accept();
}

} // namespace pantrio
