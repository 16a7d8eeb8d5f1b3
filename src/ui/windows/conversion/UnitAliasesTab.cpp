/*
 * Shows the kitchen's unit aliases in an editable two-column table and stores them as they are
 * edited, with no separate save button. A changed cell or a deleted row makes save() collect the
 * complete rows and hand over the whole list. Changes made by the code itself are done with the
 * table's signals blocked, so that they don't start a save. The constructor leaves the table empty
 * until fill() is called, and the kitchen path is taken from the context at each read or write.
 */
#include "windows/conversion/UnitAliasesTab.h"

#include "app/AppContext.h"
#include "app/CommandGuard.h"
#include "app/Prompter.h"
#include "costing/UnitAliases.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pantrio {

UnitAliasesTab::UnitAliasesTab(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , aliases_(new QTableWidget(0, 2, this)) {
    aliases_->setObjectName(QStringLiteral("lvAliases"));
    aliases_->setHorizontalHeaderLabels({QStringLiteral("Alias"), QStringLiteral("Unit")});
    aliases_->horizontalHeader()->setStretchLastSection(true);
    aliases_->verticalHeader()->hide();
    // A row is a line of text, as in the other lists.
    aliases_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    aliases_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // An edit that changes a cell arrives here once its editor commits, so a new row causes one
    // save for the alias and another for the unit.
    connect(aliases_, &QTableWidget::cellChanged, this, [this] { save(); });

    auto* caption = new QLabel(QStringLiteral("&Names written for the units (LB for pound), in any case, "
                                              "with or without a final dot:"),
                               this);
    caption->setBuddy(aliases_);
    caption->setWordWrap(true);
    auto* add = new QPushButton(QStringLiteral("&Add Alias"), this);
    add->setObjectName(QStringLiteral("cmdAddAlias"));
    auto* remove = new QPushButton(QStringLiteral("&Delete Alias"), this);
    remove->setObjectName(QStringLiteral("cmdDeleteAlias"));
    connect(add, &QPushButton::clicked, this,
            CommandGuard::guarded(context_.prompter, [this] { addAlias(); }));
    connect(remove, &QPushButton::clicked, this,
            CommandGuard::guarded(context_.prompter, [this] { deleteAlias(); }));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(remove);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(aliases_, 1);
    layout->addLayout(buttons);
}

void UnitAliasesTab::fill() {
    // Setting an item emits cellChanged. Unblocked, the first cell set would start a save while
    // most of the rows were still to be read.
    const QSignalBlocker quiet(aliases_);
    aliases_->setRowCount(0);
    try {
        Database db = Database::open(context_.state.kitchenPath);
        for (const UnitAlias& alias : UnitAliases::list(db)) {
            const int row = aliases_->rowCount();
            aliases_->insertRow(row);
            aliases_->setItem(row, 0, new QTableWidgetItem(alias.alias));
            aliases_->setItem(row, 1, new QTableWidgetItem(alias.unit));
        }
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

// The new row is not saved yet: both cells are empty, and save() passes over such a row. The
// blocker ends with this method, before the user can commit any text, so the typed values do reach
// save().
void UnitAliasesTab::addAlias() {
    const QSignalBlocker quiet(aliases_);
    const int row = aliases_->rowCount();
    aliases_->insertRow(row);
    // Both cells get an item at once; editItem() needs an existing one to open the editor on.
    aliases_->setItem(row, 0, new QTableWidgetItem);
    aliases_->setItem(row, 1, new QTableWidgetItem);
    aliases_->setCurrentCell(row, 0);
    aliases_->editItem(aliases_->item(row, 0));
}

void UnitAliasesTab::deleteAlias() {
    const int row = aliases_->currentRow();
    // The current row is -1 when no cell is current, as in an empty table.
    if (row < 0) {
        context_.prompter.inform(QStringLiteral("Please select an alias to delete"));
        return;
    }
    {
        const QSignalBlocker quiet(aliases_);
        aliases_->removeRow(row);
    }
    // The deletion reaches the store only through the absence of the row from the list that is
    // saved here.
    save();
}

void UnitAliasesTab::save() {
    QList<UnitAlias> aliases;
    for (int row = 0; row < aliases_->rowCount(); ++row) {
        // Outer spaces go and inner runs shrink to one space, so "  fl   oz " is handed over as
        // "fl oz". A cell without an item counts as empty. Clearing one half of a stored row
        // therefore leaves that alias out of the list, though the row stays on screen.
        const QString alias =
            aliases_->item(row, 0) ? aliases_->item(row, 0)->text().simplified() : QString();
        const QString unit = aliases_->item(row, 1) ? aliases_->item(row, 1)->text().simplified() : QString();
        // A row half typed waits for its other half.
        if (!alias.isEmpty() && !unit.isEmpty())
            aliases.append({alias, unit});
    }
    try {
        Database db = Database::open(context_.state.kitchenPath);
        UnitAliases::save(db, aliases);
    } catch (const StoreError& error) {
        context_.prompter.inform(QStringLiteral("The aliases could not be saved. ") + error.text());
        // Reading the table again replaces the refused edit with what the store holds. As fill()
        // blocks the signals, this does not lead to another save.
        fill();
    }
}

} // namespace pantrio
