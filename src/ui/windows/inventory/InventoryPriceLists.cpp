/*
 * Shows the prices of one item in two lists and a history chart, and runs the dialogs that change
 * them. showItem() sets the key and refill() reads everything again; the alternate price commands
 * end in refill() too. A changed primary price is instead announced by a signal, and the window
 * that owns the lists shows the item again. The window is reached through the callbacks in host_,
 * which supply the database, save pending edits and bring the tab forward.
 */
#include "windows/inventory/InventoryPriceLists.h"

#include "app/AppContext.h"
#include "app/CommandGuard.h"
#include "app/ModalLoop.h"
#include "app/Prompter.h"
#include "costing/InventoryPricing.h"
#include "format/DateText.h"
#include "format/Money.h"
#include "framework/IconButton.h"
#include "framework/RecordStatusBar.h"
#include "framework/ReportList.h"
#include "records/RecordRows.h"
#include "records/RecordTable.h"
#include "store/StoreError.h"
#include "windows/inventory/AlternatePriceDialog.h"
#include "windows/inventory/PriceHistoryChart.h"
#include "windows/inventory/PrimaryPriceDialog.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace pantrio {

namespace {

// The cell of an alternate row that holds the price's own key; refill() puts it last. It is empty
// on the notice row, which is how the commands tell that there is no price to work on. In the
// primary list the same column holds the unit key.
constexpr int priceKeyColumn = 6;
const QString noPrices = QStringLiteral("No prices for this item");

// As every date box of the window shows one, so a price's date reads like the item's own.
QString shownDate(const QDate& date) {
    return date.isValid() ? DateText::toDisplay(date) : QString();
}

QString key(const std::optional<qint64>& key) {
    return key ? QString::number(*key) : QString();
}

// A missing amount shows as an empty cell, so it cannot be mistaken for a price of zero.
QString money(const std::optional<double>& amount) {
    return amount ? Money::currency(*amount) : QString();
}

} // namespace

InventoryPriceLists::InventoryPriceLists(AppContext& context, PriceListsHost host, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , host_(std::move(host))
    , primaryList_(new ReportList({{QString(), 0, true},
                                   {QString(), 850, false, Qt::AlignRight},
                                   {QString(), 1000},
                                   {QString(), 1600},
                                   {QString(), 900},
                                   {QString(), 0, true},
                                   {QString(), 0, true}},
                                  this))
    , alternateList_(new ReportList({{QString(), 0, true},
                                     {"Price", 850, false, Qt::AlignRight},
                                     {"Unit", 800},
                                     {"Purveyor", 1750},
                                     {"Date", 950},
                                     {QString(), 0, true},
                                     {QString(), 0, true}},
                                    this))
    , history_(new PriceHistoryChart(this)) {
    primaryList_->setObjectName("lvPrimaryPrice");
    primaryList_->setHeaderHidden(true);
    // One row, always.
    primaryList_->setFixedHeight(primaryList_->fontMetrics().height() * 2 + 2 * primaryList_->frameWidth());
    alternateList_->setObjectName("lvPrice");
    // Both lists send their key presses through eventFilter(), which makes Return do what a double
    // click does.
    for (ReportList* list : {primaryList_, alternateList_})
        list->installEventFilter(this);
    connect(primaryList_, &QTreeWidget::itemDoubleClicked, this, &InventoryPriceLists::changePrimaryPrice);
    connect(alternateList_, &QTreeWidget::itemDoubleClicked, this, &InventoryPriceLists::openAlternateRow);

    QPushButton* primaryButton =
        iconButton("cmdAddPriceConv", "document-edit", "Add or change the primary price", this);
    // The handler is wrapped in CommandGuard with the window's prompter, as the alternate price
    // buttons below are.
    connect(primaryButton, &QPushButton::clicked, this,
            CommandGuard::guarded(context_.prompter, [this] { changePrimaryPrice(); }));
    const struct {
        const char* name;
        const char* icon;
        const char* tip;
        void (InventoryPriceLists::*command)();
    } alternateButtons[] = {
        {"cmdAddPrice", "list-add", "Add an alternate price", &InventoryPriceLists::addAlternatePrice},
        {"cmdChangePrice", "document-edit", "Change alternate price",
         &InventoryPriceLists::changeAlternatePrice},
        {"cmdDeletePrice", "list-remove", "Delete alternate price",
         &InventoryPriceLists::deleteAlternatePrice},
    };
    auto* buttons = new QVBoxLayout;
    for (const auto& b : alternateButtons) {
        QPushButton* button = iconButton(b.name, b.icon, b.tip, this);
        // The member pointer is copied into the lambda because the table it comes from is gone
        // when the constructor returns.
        connect(
            button, &QPushButton::clicked, this,
            CommandGuard::guarded(context_.prompter, [this, command = b.command] { (this->*command)(); }));
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* primaryLabel = new QLabel("Primary Price:", this);
    primaryLabel->setBuddy(primaryList_);
    auto* alternateLabel = new QLabel("Alternate Prices:", this);
    alternateLabel->setBuddy(alternateList_);
    layout->addWidget(primaryLabel, 0, 0);
    layout->addWidget(primaryList_, 1, 0);
    layout->addWidget(primaryButton, 1, 1, Qt::AlignTop);
    layout->addWidget(alternateLabel, 2, 0);
    layout->addWidget(alternateList_, 3, 0);
    layout->addLayout(buttons, 3, 1);
    layout->setRowStretch(3, 1);
    // The prices over time, beside the lists they are drawn from.
    auto* historyLabel = new QLabel("Price History:", this);
    layout->addWidget(historyLabel, 0, 2);
    // The chart spans rows 1 to 3, so it stands beside both lists and grows with the alternate
    // list, whose row takes the spare height.
    layout->addWidget(history_, 1, 2, 3, 1);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(2, 2);
}

void InventoryPriceLists::showItem(std::optional<qint64> key) {
    key_ = key;
    refill();
}

// Hiding takes effect at once. The flag makes each later refill() stop after the primary price, so
// alternates and history are not read.
void InventoryPriceLists::withhold() {
    withheld_ = true;
    hide();
}

// Everything is emptied before the first read, so a new item or a failed read cannot leave the
// previous item's prices on screen or in primary_.
void InventoryPriceLists::refill() {
    primaryList_->clear();
    alternateList_->clear();
    primary_ = {};
    alternates_.clear();
    history_->showPrices({}, {});
    if (!key_)
        return;
    try {
        // Read even when prices are withheld, because the window takes the item's unit and factor
        // from primaryPrice().
        primary_ = InventoryPricing::primaryPrice(host_.database(), *key_);
        if (withheld_)
            return;
        alternates_ = InventoryPricing::alternatePrices(host_.database(), *key_);
        // The history is built from the primary price and the alternates, so both must have been
        // read by now.
        history_->showPrices(InventoryPricing::priceHistory(host_.database(), primary_, alternates_),
                             primary_.unit);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    if (primary_.found)
        primaryList_->addRow({QString::number(*key_), money(primary_.price), primary_.unit, primary_.purveyor,
                              shownDate(primary_.date), key(primary_.purveyorKey), key(primary_.unitKey)});
    else
        primaryList_->addNoticeRow(noPrices);
    for (const AlternatePrice& alternate : alternates_)
        alternateList_->addRow({QString::number(*key_), money(alternate.price), alternate.unit,
                                alternate.purveyor, shownDate(alternate.date), key(alternate.purveyorKey),
                                QString::number(alternate.key)});
    if (alternates_.isEmpty())
        alternateList_->addNoticeRow(noPrices);
    // Done after the rows are in, since the widths depend on the cells.
    for (ReportList* list : {primaryList_, alternateList_})
        list->fitColumnsToCells();
}

// The order of the two tests matters: a new item gets its key from the save, so key_ is looked at
// after it. False means there is no stored item to attach a price to.
bool InventoryPriceLists::saved() {
    // The dialogs write the stored row, so what was typed in the window is saved first.
    return host_.saveRecord() && key_.has_value();
}

void InventoryPriceLists::changePrimaryPrice() {
    if (!saved())
        return;
    host_.showTab();
    PrimaryPriceDialog dialog(context_, host_.database(), *key_, host_.itemName(), this);
    // There is no refill() here. The signal lets the window recalculate first and then show the
    // item again, which refills the lists.
    if (ModalLoop::exec(dialog) == QDialog::Accepted)
        Q_EMIT primaryPriceChanged();
}

void InventoryPriceLists::addAlternatePrice() {
    if (!saved())
        return;
    try {
        AlternatePriceDialog dialog(
            AlternatePriceDialog::Add,
            RecordRows::named(host_.database(), RecordTable::of(RecordKind::Purveyor)), context_.prompter,
            this);
        // Cancelling returns before the refill, as nothing was written. A refused entry or a store
        // error goes on to the refill and shows what is stored.
        if (ModalLoop::exec(dialog) != QDialog::Accepted)
            return;
        if (!InventoryPricing::addAlternatePrice(host_.database(), *key_, dialog.entry()))
            context_.prompter.inform("A new price was not added due to lack of data.");
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    refill();
}

// Unlike adding, this works on the key of the selected price and not on the item's key, so it does
// not save the window's record first.
void InventoryPriceLists::changeAlternatePrice() {
    if (!key_) {
        context_.prompter.inform("No price to change.");
        return;
    }
    const QString priceKey = alternateList_->currentCell(priceKeyColumn);
    if (priceKey.isEmpty()) {
        context_.prompter.inform("Please select a price to change.");
        return;
    }
    try {
        AlternatePriceDialog dialog(
            AlternatePriceDialog::Change,
            RecordRows::named(host_.database(), RecordTable::of(RecordKind::Purveyor)), context_.prompter,
            this);
        // The dialog is filled from the prices read by the last refill(), matched by key, so the
        // full values are used and not the formatted cell texts.
        for (const AlternatePrice& price : alternates_)
            if (price.key == priceKey.toLongLong())
                dialog.showPrice(price);
        if (ModalLoop::exec(dialog) != QDialog::Accepted)
            return;
        if (!InventoryPricing::changeAlternatePrice(host_.database(), priceKey.toLongLong(), dialog.entry()))
            context_.prompter.inform("A new price was not added due to lack of data.");
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    refill();
}

void InventoryPriceLists::openAlternateRow() {
    // On "No prices for this item" there is nothing to change but one to add.
    if (alternateList_->currentCell(priceKeyColumn).isEmpty())
        addAlternatePrice();
    else
        changeAlternatePrice();
}

void InventoryPriceLists::deleteAlternatePrice() {
    const QString priceKey = alternateList_->currentCell(priceKeyColumn);
    if (!key_ || priceKey.isEmpty()) {
        context_.prompter.inform("No price to delete.");
        return;
    }
    // Cells 1 and 2 are price and unit: a row showing 4.50 and case asks "Delete the price '4.50
    // case' ?".
    if (!context_.prompter.confirm("Delete the price '" + alternateList_->currentCell(1) + " " +
                                   alternateList_->currentCell(2) + "' ?"))
        return;
    // The panel's text is kept and put back at the end. The catch does not return, so this happens
    // after a failed delete as well.
    const QString panel = host_.status->panel(1);
    host_.status->setPanel(1, "Deleting price....");
    try {
        InventoryPricing::deleteAlternatePrice(host_.database(), priceKey.toLongLong());
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    refill();
    host_.status->setPanel(1, panel);
}

bool InventoryPriceLists::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The filter is installed on the two lists alone, so a key press that is not from the
            // primary list comes from the alternate one.
            if (watched == primaryList_)
                changePrimaryPrice();
            else
                openAlternateRow();
            // Returning true ends the key press here, so neither the list nor a parent acts on
            // Return a second time.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pantrio
