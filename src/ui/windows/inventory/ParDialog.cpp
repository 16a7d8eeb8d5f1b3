/*
 * Edits the three numbers behind an item's par and shows the multiple that follows from them. Each
 * change of a box runs showMultiple, which parses the boxes through inputs() and keeps the result
 * in multiple_. store() checks the boxes, writes the numbers together with that multiple and emits
 * stored(). OK stores and closes, while Ctrl+S in one of the boxes stores and leaves the window
 * open.
 */
#include "windows/inventory/ParDialog.h"

#include "app/Prompter.h"
#include "format/NumberText.h"
#include "framework/ControlValues.h"
#include "framework/DialogButtons.h"
#include "framework/FocusRules.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pantrio {

namespace {

const QString multipleCaption = QStringLiteral("The 'Par Multiple' for this inventory item is: ");

} // namespace

ParDialog::ParDialog(Database& db, qint64 item, const QString& unit, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , db_(db)
    , item_(item)
    , prompter_(prompter)
    , inventory_(new QLineEdit(this))
    , product_(new QLineEdit(this))
    , percent_(new QLineEdit(this))
    , status_(new QLabel(this)) {
    setObjectName("frmPar");
    setWindowTitle("Par Calculations");
    inventory_->setObjectName("txtParInventory");
    product_->setObjectName("txtParProduct");
    percent_->setObjectName("txtParPercent");
    status_->setObjectName("lblParMultiple");
    percent_->setToolTip("i.e.: For 50 covers, if 25 of the finished products will be sold the percentage of "
                         "expected sales is 50 %");
    auto* name = new QLabel(this);
    name->setObjectName("lblName");
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* unitText = new QLabel(unit.isEmpty() ? QStringLiteral(" units of this inventory item produces ")
                                               : unit + QStringLiteral(" of this inventory item produces"),
                                this);
    unitText->setObjectName("lblUnit");
    unitText->setBuddy(inventory_);
    inventory_->setAccessibleName("Quantity of this inventory item");
    product_->setAccessibleName("Finished products");

    // If reading fails the user is told and the window still opens, with the boxes not yet filled
    // left empty. An item that is not found leaves the name blank.
    try {
        Statement row = db_.prepare("SELECT Name FROM Inventory WHERE ID_Inventory = ?");
        row.bind(1, item_);
        if (row.step())
            name->setText(row.text(0));
        read_ = ParLevel::read(db_, item_);
        inventory_->setText(numberText(read_.inventory));
        product_->setText(numberText(read_.product));
        percent_->setText(numberText(read_.percent));
    } catch (const StoreError& error) {
        prompter_.inform(error.text());
    }
    // Connected only after the boxes are filled, so that filling them does not work out a multiple
    // from half the numbers. The call at the end of the constructor does it once for all three.
    for (QLineEdit* box : {inventory_, product_, percent_}) {
        selectAllOnFocus(box);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &ParDialog::showMultiple);
    }
    requireNumberOnLeave(inventory_, prompter_, "The par number must be a valid number");
    requireNumberOnLeave(product_, prompter_, "The par number must be a valid number");
    requireNumberOnLeave(percent_, prompter_, "The percent number must be a valid number");

    auto* grid = new QGridLayout;
    grid->addWidget(inventory_, 0, 0);
    grid->addWidget(unitText, 0, 1);
    grid->addWidget(product_, 0, 2);
    grid->addWidget(new QLabel("finished product(s)", this), 0, 3);
    grid->addWidget(new QLabel("e.g.: 4 lb of this inventory item (crab meat) produces 15 finished products "
                               "(crab cakes)",
                               this),
                    1, 0, 1, 4);
    auto* percentLabel = new QLabel("Percentage of total sales expected for finished product:", this);
    percentLabel->setBuddy(percent_);
    grid->addWidget(percentLabel, 2, 0, 1, 2);
    grid->addWidget(percent_, 2, 2);
    grid->addWidget(new QLabel("%", this), 2, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addLayout(grid);
    layout->addLayout(acceptCancelButtons(this));
    layout->addWidget(status_);
    showMultiple();
}

// An empty box and one that is not a number both come out as no value, so store() has to look at
// the texts to tell them apart.
ParInputs ParDialog::inputs() const {
    return {NumberText::parse(inventory_->text()), NumberText::parse(product_->text()),
            NumberText::parse(percent_->text())};
}

// An empty product box does not equal 0.0, so only a typed zero takes the first branch. Typing 0
// on the way to 0.5 therefore keeps the earlier multiple until the rest is typed. In other cases
// multiple_ is replaced, and becomes empty with a blank status when none can be worked out.
void ParDialog::showMultiple() {
    const ParInputs typed = inputs();
    if (typed.inventory && typed.percent && typed.product == 0.0) {
        // Nothing to divide by: a multiple worked out earlier in the window stays, and is the one saved.
        status_->setText(
            QStringLiteral("No par multiple can be worked out from 0 finished products") +
            (multiple_ ? QStringLiteral(": it stays ") + ParLevel::text(*multiple_) : QString()));
        return;
    }
    multiple_ = ParLevel::multipleOf(typed);
    status_->setText(multiple_ ? multipleCaption + ParLevel::text(*multiple_) : QString());
}

// Returns true only when the numbers were written. Empty boxes pass the first check, and
// problemWith then judges the numbers as a set. The first box that is not a number gets the focus.
bool ParDialog::store() {
    for (QLineEdit* box : {inventory_, product_, percent_}) {
        if (!box->text().trimmed().isEmpty() && !NumberText::parse(box->text())) {
            prompter_.inform("Please verify all numbers are valid");
            box->setFocus();
            return false;
        }
    }
    if (const QString problem = ParLevel::problemWith(inputs()); !problem.isEmpty()) {
        prompter_.inform(problem);
        return false;
    }
    status_->setText("Posting.....");
    try {
        // read_ goes along with the new numbers, so the store gets both what the window last read
        // or wrote and what is typed now.
        if (!ParLevel::store(db_, item_, read_, inputs(), multiple_)) {
            prompter_.inform("The inventory item is no longer in the database.");
            return false;
        }
    } catch (const StoreError& error) {
        prompter_.inform(error.text());
        // Puts the multiple back in place of the "Posting" text.
        showMultiple();
        return false;
    }
    // The window can stay open after storing, so the next store has to start from the numbers just
    // written and not from those read at opening.
    read_ = inputs();
    showMultiple();
    // Emitted while the window is still open, so a listener can show the new par at once.
    Q_EMIT stored();
    return true;
}

// When storing fails the window stays open with the typed numbers in it.
void ParDialog::accept() {
    if (store())
        QDialog::accept();
}

// The filter sits on the three boxes, so Ctrl+S is caught while one of them has the focus. The key
// is swallowed whether or not storing succeeds.
bool ParDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_S && key->modifiers() == Qt::ControlModifier) {
            store();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pantrio
