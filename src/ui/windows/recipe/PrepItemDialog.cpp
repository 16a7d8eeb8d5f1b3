/*
 * Edits one prep item: its text, column, category and sort number. The constructor fills the
 * inputs from the item passed in, accept() refuses to close until they are usable, and item() then
 * builds the result from them. The dialog stores nothing itself, so the caller reads item() after
 * acceptance.
 */
#include "windows/recipe/PrepItemDialog.h"

#include "app/Prompter.h"
#include "format/NumberText.h"
#include "framework/DialogButtons.h"
#include "framework/FocusRules.h"
#include "framework/PickListAdder.h"
#include "framework/PickLists.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pantrio {

PrepItemDialog::PrepItemDialog(Purpose purpose, const PrepItem& shown, const QStringList& categories,
                               Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , prompter_(prompter)
    , shown_(shown)
    , text_(new QLineEdit(shown.text, this))
    , column_(pickOnlyList("cboColumn", this))
    , category_(pickOnlyList("cboCategory", this))
    , sort_(
          new QLineEdit(shown.sort && *shown.sort != 0 ? NumberText::plain(*shown.sort) : QString(), this)) {
    const QString title =
        purpose == Purpose::Add ? QStringLiteral("Add Prep Item") : QStringLiteral("Change Prep Item");
    setObjectName("frmAddPrep");
    setWindowTitle(title + " - Pantrio");
    text_->setObjectName("txtPrep");
    sort_->setObjectName("txtSort");
    column_->addItems({"1", "2", "3"});
    // A column outside 1 to 3, or none, leaves the box without a choice, and accept() then asks
    // for one.
    column_->setCurrentIndex(shown.column ? column_->findText(QString::number(*shown.column)) : -1);
    setChoices(category_, categories);
    showListValue(category_, shown.category);
    // Shift+Ctrl in the list adds a category of its own.
    PickListAdder::Hooks hooks;
    hooks.showStatus = [](const QString&) {};
    hooks.restoreStatus = [] {};
    // The list is captured by value because this runs long after the constructor's reference to it
    // has gone.
    hooks.refill = [this, categories](const QString& added) {
        setChoices(category_, QStringList{added} + categories);
        category_->setCurrentText(added);
    };
    new PickListAdder(category_, "txtCategoryX", "Category", hooks);
    selectAllOnFocus(text_);
    selectAllOnFocus(sort_);
    requireNumberOnLeave(sort_, prompter_, "The sort number must be a valid number");

    auto* frame = new QGroupBox(title, this);
    auto* form = new QFormLayout(frame);
    form->addRow("&Prep Item:", text_);
    form->addRow("C&olumn:", column_);
    form->addRow("Ca&tegory:", category_);
    form->addRow("&Sort number:", sort_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(acceptCancelButtons(this));
    setMinimumWidth(380);
}

// Starts from a copy of the item shown, so whatever the dialog has no input for is carried over
// unchanged.
PrepItem PrepItemDialog::item() const {
    PrepItem item = shown_;
    item.text = text_->text();
    // Positions count from 0 and columns from 1: the entry "2" is at index 1 and gives column 2.
    item.column = column_->currentIndex() >= 0 ? std::optional(column_->currentIndex() + 1) : std::nullopt;
    item.category = category_->currentText();
    item.sort = NumberText::parse(sort_->text());
    return item;
}

// Blank text just keeps the dialog open, without a message. A bad sort number or a missing column
// is reported, one at a time, and gets the focus.
void PrepItemDialog::accept() {
    if (text_->text().trimmed().isEmpty())
        return;
    if (!sort_->text().trimmed().isEmpty() && !NumberText::parse(sort_->text())) {
        prompter_.inform("The sort number must be a valid number");
        sort_->setFocus();
        return;
    }
    if (column_->currentIndex() < 0) {
        prompter_.inform("Please choose a column for the prep item.");
        column_->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace pantrio
