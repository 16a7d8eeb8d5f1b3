/*
 * Shows the stored allergens in a list and lets the user add, rename or delete one through the
 * name box below it. The buttons call their commands through one shared handler that catches
 * StoreError. After a successful change, fill() reads the whole list again from the database, so
 * the widget holds no state of its own beyond the selection. Selecting a row copies its name into
 * the box, ready for renaming.
 */
#include "windows/inventory/AllergenListDialog.h"

#include "app/Prompter.h"
#include "records/Allergens.h"
#include "store/StoreError.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

AllergenListDialog::AllergenListDialog(Database& db, Prompter& prompter, QWidget* parent)
    : QDialog(parent)
    , db_(db)
    , prompter_(prompter)
    , list_(new QListWidget(this))
    , name_(new QLineEdit(this)) {
    setObjectName("frmAllergens");
    setWindowTitle("Allergens - Pantrio");
    list_->setObjectName("lstAllergenList");
    name_->setObjectName("txtAllergen");
    name_->setMaxLength(255);
    auto* listLabel = new QLabel("The kitchen's &allergens:", this);
    listLabel->setBuddy(list_);
    auto* nameLabel = new QLabel("&Name:", this);
    nameLabel->setBuddy(name_);
    // Emptying the list reports a null current item; skipping it keeps the typed name in the box
    // while fill() rebuilds the rows.
    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            name_->setText(item->text());
    });

    const struct {
        const char* name;
        const char* text;
        void (AllergenListDialog::*command)();
    } commands[] = {{"cmdAddAllergen", "A&dd", &AllergenListDialog::add},
                    {"cmdRenameAllergen", "&Rename", &AllergenListDialog::rename},
                    {"cmdDeleteAllergen", "De&lete", &AllergenListDialog::remove}};
    auto* buttons = new QVBoxLayout;
    for (const auto& c : commands) {
        auto* button = new QPushButton(c.text, this);
        button->setObjectName(c.name);
        // Push buttons in a QDialog are auto-default, so without this Return in the name box could
        // press Add, Rename or Delete.
        button->setAutoDefault(false);
        // A name refused, or a kitchen that cannot be written, is told as it is; the list stays.
        connect(button, &QPushButton::clicked, this, [this, command = c.command] {
            // Qt does not support exceptions passing out of a slot, so the error has to be caught
            // here.
            try {
                (this->*command)();
            } catch (const StoreError& error) {
                prompter_.inform(error.text());
            }
        });
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close->button(QDialogButtonBox::Close)->setObjectName("cmdClose");
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* body = new QHBoxLayout;
    body->addWidget(list_, 1);
    body->addLayout(buttons);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(name_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addLayout(body, 1);
    layout->addLayout(nameRow);
    layout->addWidget(close);
    // Tall enough for the fourteen the list starts with.
    resize(380, 460);
    fill();
}

// An empty select equals no key, so no row is made current. With a key, making its row current
// also puts its name in the name box.
void AllergenListDialog::fill(std::optional<qint64> select) {
    list_->clear();
    for (const Allergen& allergen : Allergens::list(db_)) {
        auto* item = new QListWidgetItem(allergen.name, list_);
        item->setData(Qt::UserRole, allergen.key);
        if (select == allergen.key)
            list_->setCurrentItem(item);
    }
}

std::optional<qint64> AllergenListDialog::selected() const {
    const QListWidgetItem* item = list_->currentItem();
    return item ? std::optional(item->data(Qt::UserRole).toLongLong()) : std::nullopt;
}

void AllergenListDialog::add() {
    // The store call runs first and its key goes to fill(). If it throws, fill() is not reached,
    // so list and typed text stay as they were.
    fill(Allergens::add(db_, name_->text()));
}

void AllergenListDialog::rename() {
    const std::optional<qint64> allergen = selected();
    if (!allergen) {
        prompter_.inform("Please select an allergen to rename.");
        return;
    }
    Allergens::rename(db_, *allergen, name_->text());
    // The key survives the rename, so the same allergen is selected again wherever its new name
    // places it.
    fill(allergen);
}

void AllergenListDialog::remove() {
    const std::optional<qint64> allergen = selected();
    if (!allergen) {
        prompter_.inform("Please select an allergen to delete.");
        return;
    }
    // currentItem() cannot be null here: selected() has just returned a key from it.
    if (!prompter_.confirm("Delete the allergen '" + list_->currentItem()->text() +
                               "'? The items said to contain it will no longer say so.",
                           "Delete Allergen"))
        return;
    Allergens::remove(db_, *allergen);
    fill();
}

} // namespace pantrio
