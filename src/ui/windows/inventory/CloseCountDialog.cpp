/*
 * Asks for a day and stores the current counts as that day's closed count. The constructor gathers
 * what the user should know first: how many items have a count and which days are closed already.
 * accept() does the writing, and the caller reads the number of items from closed() afterwards.
 */
#include "windows/inventory/CloseCountDialog.h"

#include "app/Prompter.h"
#include "costing/StockCounts.h"
#include "format/DateText.h"
#include "framework/DialogButtons.h"
#include "framework/FocusRules.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pantrio {

CloseCountDialog::CloseCountDialog(Database& db, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , db_(db)
    , prompter_(prompter)
    , date_(new QLineEdit(DateText::toDisplay(QDate::currentDate().toString(Qt::ISODate)), this)) {
    setObjectName("frmCloseCount");
    setWindowTitle("Close Count - Pantrio");
    date_->setObjectName("txtCountDate");
    selectAllOnFocus(date_);
    auto* counted = new QLabel(this);
    counted->setObjectName("lblCounted");
    counted->setWordWrap(true);
    auto* before = new QLabel(this);
    before->setObjectName("lblClosedBefore");
    before->setWordWrap(true);
    // A failed read is reported but does not stop the dialog from being built; a label not yet
    // filled stays empty.
    try {
        Statement items = db_.prepare("SELECT count(*) FROM Inventory WHERE Count IS NOT NULL");
        const qint64 count = items.step() ? items.integer(0) : 0;
        counted->setText(QString("%1 items have a count. Closing keeps it as the count of the day, at each "
                                 "item's price; a count closed on that day before is replaced.")
                             .arg(count));
        QStringList days;
        for (const ClosedCount& closed : StockCounts::closed(db_))
            days << QString("%1 (%2 items)")
                        .arg(DateText::toDisplay(closed.date.toString(Qt::ISODate)))
                        .arg(closed.items);
        // At most six days are named, in the order StockCounts::closed() gives them. With eight
        // closed days, six are listed and ", ..." stands for the other two.
        before->setText(days.isEmpty() ? QString("No count was closed before.")
                                       : "Closed before: " + days.mid(0, 6).join(", ") +
                                             (days.size() > 6 ? QString(", ...") : QString()));
    } catch (const StoreError& error) {
        prompter_.inform(error.text());
    }
    auto* form = new QFormLayout;
    form->addRow("Count of the &day:", date_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(counted);
    layout->addLayout(form);
    layout->addWidget(before);
    layout->addLayout(acceptCancelButtons(this));
    setMinimumWidth(440);
}

// An unreadable date or a failed close keeps the dialog open for another try. closed_ is assigned
// from the finished call, so it stays empty when close() throws.
void CloseCountDialog::accept() {
    const std::optional<QDate> day = DateText::fromTyped(date_->text());
    if (!day) {
        prompter_.inform(notAValidDate());
        date_->setFocus();
        return;
    }
    try {
        closed_ = StockCounts::close(db_, *day);
    } catch (const StoreError& error) {
        prompter_.inform(error.reasonOr("The count could not be closed: " + error.text()));
        return;
    }
    QDialog::accept();
}

} // namespace pantrio
