/*
 * Shows the rows read from a sheet and hands them to ItemFactsImport once the user applies them.
 * The constructor does the display work in one pass: it describes each row, counts the usable ones
 * and enables Apply from that count. apply() then either keeps the result and accepts the dialog,
 * or reports the store's error and leaves it open, so written() holds a value only after a
 * successful write.
 */
#include "windows/inventory/ItemFactsDialog.h"

#include "app/Prompter.h"
#include "costing/PriceListFile.h"
#include "framework/ReportList.h"
#include "records/Allergens.h"
#include "store/StoreError.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

// The path only supplies the file name for the list's label; the sheet is not opened here.
ItemFactsDialog::ItemFactsDialog(Database& db, Prompter& prompter, const QString& path,
                                 QList<ItemFactsRow> rows, QWidget* parent)
    : QDialog(parent)
    , db_(db)
    , prompter_(prompter)
    , rows_(std::move(rows)) {
    setObjectName("frmItemFacts");
    setWindowTitle("Import Item Facts - Pantrio");
    auto* list = new ReportList(
        {{"Line", 500, false, Qt::AlignRight}, {"Item", 2400}, {"What it changes", 4800}}, this);
    list->setObjectName("lvItemFacts");
    list->setStretchColumn(2);
    QList<QPair<qint64, QString>> allergenNames;
    for (const Allergen& a : Allergens::list(db_))
        allergenNames.append({a.key, a.name});
    for (const ItemFactsRow& row : rows_) {
        // An empty problem marks a row as usable. Of five rows with two problems, all five are
        // listed and usable_ ends at 3.
        usable_ += row.problem.isEmpty() ? 1 : 0;
        list->addRow({QString::number(row.line), row.itemName,
                      row.problem.isEmpty() ? row.described(allergenNames) : "Not used: " + row.problem});
    }
    if (rows_.isEmpty())
        list->addNoticeRow("The sheet has no rows");
    auto* listLabel = new QLabel("&Rows of " + QFileInfo(path).fileName() + ":", this);
    listLabel->setBuddy(list);
    auto* summary =
        new QLabel(PriceListFile::usableRows(usable_, rows_.size()) + ". Nothing changes until Apply.", this);
    summary->setObjectName("lblItemFactsSummary");

    auto* applyButton = new QPushButton("&Apply", this);
    applyButton->setObjectName("cmdApply");
    applyButton->setDefault(true);
    // A sheet with no rows, or with problems in all of them, can only be cancelled.
    applyButton->setEnabled(usable_ > 0);
    auto* cancelButton = new QPushButton("&Cancel", this);
    cancelButton->setObjectName("cmdCancel");
    connect(applyButton, &QPushButton::clicked, this, &ItemFactsDialog::apply);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summary, 1);
    buttons->addWidget(applyButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    resize(760, 420);
}

void ItemFactsDialog::apply() {
    try {
        // The whole list is passed, rows with a problem included. If this throws, the assignment
        // never happens and the return skips accept(), so the user can try again or cancel.
        written_ = ItemFactsImport::apply(db_, rows_);
    } catch (const StoreError& error) {
        prompter_.inform(error.reasonOr("The item facts could not be written: " + error.text()));
        return;
    }
    accept();
}

} // namespace pantrio
