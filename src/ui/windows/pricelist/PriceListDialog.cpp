/*
 * Previews a price list against the inventory and writes its prices on Apply. A new purveyor,
 * column, decimal mark or unit mapping goes through refresh(), which computes rows_ afresh;
 * showRows() then redraws the list, the unit boxes and the summary from rows_. The take-over tick
 * needs just the redraw, and a tick on a large change edits its row in place. showImpact() and
 * apply() both take the same rows_ and take-over tick. A StoreError while previewing or applying
 * is told to the user and leaves the dialog open.
 */
#include "windows/pricelist/PriceListDialog.h"

#include "windows/pricelist/ColumnChoice.h"

#include "app/AppContext.h"
#include "app/BusyCursor.h"
#include "app/CommandGuard.h"
#include "app/ModalLoop.h"
#include "app/Prompter.h"
#include "app/SafetyBackup.h"
#include "costing/PriceChangeImpact.h"
#include "costing/PriceListFile.h"
#include "costing/UnitAliases.h"
#include "format/DateText.h"
#include "framework/PickLists.h"
#include "framework/ReportList.h"
#include "records/RecordRows.h"
#include "records/RecordTable.h"
#include "store/OptionsRecord.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"
#include "windows/pricelist/PriceImpactWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pantrio {

// The list comes by value and is moved into table_, so the body must read table_ and not the
// parameter, which has been moved from by then.
PriceListDialog::PriceListDialog(AppContext& context, Database& db, const QString& path, PriceListTable table,
                                 QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , db_(db)
    , table_(std::move(table))
    , fileName_(QFileInfo(path).fileName())
    , purveyor_(new QComboBox(this))
    , decimalComma_(new QCheckBox(QStringLiteral("&Decimal comma (12,50)"), this))
    , takeOver_(
          new QCheckBox(QStringLiteral("&Move the items bought from other purveyors to this one"), this))
    , preview_(new ReportList({{QStringLiteral("Line"), 600, false, Qt::AlignRight},
                               {QStringLiteral("Item"), 2600},
                               {QStringLiteral("Old Price"), 1500, false, Qt::AlignRight},
                               {QStringLiteral("Case Price"), 2200},
                               {QStringLiteral("New Price"), 1500, false, Qt::AlignRight},
                               {QStringLiteral("Change"), 900, false, Qt::AlignRight},
                               {QStringLiteral("Date"), 1100, false, Qt::AlignRight},
                               {QStringLiteral("Remark"), 3600}},
                              this))
    , summary_(new QLabel(this))
    , impact_(new QPushButton(QStringLiteral("&Impact..."), this))
    , apply_(new QPushButton(QStringLiteral("&Apply"), this)) {
    setObjectName(QStringLiteral("frmImportPrices"));
    setWindowTitle(QStringLiteral("Import Price List - Pantrio"));

    auto* file = new QLabel(QDir::toNativeSeparators(path), this);
    file->setObjectName(QStringLiteral("lblFile"));
    purveyor_->setObjectName(QStringLiteral("cboPurveyor"));
    // Starts on none: the purveyor is the user's to name, never guessed from the item shown.
    setKeyedChoices(purveyor_, RecordRows::named(db_, RecordTable::of(RecordKind::Purveyor)));
    takeOver_->setObjectName(QStringLiteral("chkTakeOver"));
    // Taking items over changes which rows count, not what was read from them, so the rows are
    // redrawn without a new preview from the database.
    connect(takeOver_, &QCheckBox::toggled, this, &PriceListDialog::showRows);
    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("File:"), file);
    top->addRow(QStringLiteral("&Purveyor:"), purveyor_);
    top->addRow(takeOver_);

    // In the order of PriceListColumns::roles().
    columns_ = new ColumnChoice(table_.header,
                                {{"cboStockNumber", "&Stock number:"},
                                 {"cboItemName", "&Name:"},
                                 {"cboPrice", "P&rice:"},
                                 {"cboUnit", "&Unit:"},
                                 {"cboPack", "Pac&k size:"},
                                 {"cboSize", "Si&ze of each:"},
                                 {"cboDate", "Da&te:"}},
                                this);
    connect(columns_, &ColumnChoice::changed, this, &PriceListDialog::refresh);
    decimalComma_->setObjectName(QStringLiteral("chkDecimalComma"));
    columns_->addRow(decimalComma_);
    connect(decimalComma_, &QCheckBox::toggled, this, &PriceListDialog::refresh);

    preview_->setObjectName(QStringLiteral("lvPreview"));
    // itemChanged fires for a change to any cell, by the user or by code. That is why the slot
    // looks at the column first and why showRows() blocks signals while it fills the list.
    connect(preview_, &QTreeWidget::itemChanged, this, &PriceListDialog::largeChangeTicked);
    preview_->setAccessibleName(QStringLiteral("Rows of the price list"));
    // This is the index of the Remark column, the same as remarkColumn further down; the two must
    // change together if a column is added or moved.
    preview_->setStretchColumn(7);
    summary_->setObjectName(QStringLiteral("lblSummary"));

    impact_->setObjectName(QStringLiteral("cmdImpact"));
    apply_->setObjectName(QStringLiteral("cmdApply"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // QDialog lets Enter press an auto-default button. With that off, Enter in one of the boxes
    // above cannot set off Apply by accident.
    for (QPushButton* button : {impact_, apply_, cancel})
        button->setAutoDefault(false);
    connect(impact_, &QPushButton::clicked, this,
            CommandGuard::guarded(context_.prompter, [this] { showImpact(); }));
    connect(apply_, &QPushButton::clicked, this,
            CommandGuard::guarded(context_.prompter, [this] { apply(); }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summary_, 1);
    buttons->addWidget(impact_);
    buttons->addWidget(apply_);
    buttons->addWidget(cancel);

    unitBox_ = new QGroupBox(QStringLiteral("Units the kitchen does not know"), this);
    unitBox_->setObjectName(QStringLiteral("grpUnits"));
    // The layout installs itself on the box. offerUnitMapping() fetches it back with a
    // static_cast, so it has to stay a QFormLayout.
    new QFormLayout(unitBox_);
    // Must start hidden: offerUnitMapping() returns early while no unit has been offered, and so
    // would not hide it.
    unitBox_->hide();
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(unitBox_);
    left->addStretch();
    auto* head = new QHBoxLayout;
    head->addLayout(left, 1);
    head->addWidget(columns_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(preview_, 1);
    layout->addLayout(buttons);
    resize(1000, 620);

    // Connected last, because purveyorChosen() uses columns_ and unitBox_, which do not exist yet
    // while the purveyor box is being filled. The direct call below then brings the dialog into
    // its first state.
    connect(purveyor_, &QComboBox::currentIndexChanged, this, &PriceListDialog::purveyorChosen);
    purveyorChosen();
}

// Gives nullopt while no purveyor is chosen. The callers rely on that: refresh() leaves the rows
// empty, showSummary() asks for a purveyor and apply() does nothing.
std::optional<qint64> PriceListDialog::purveyor() const {
    return chosenKey(purveyor_);
}

// The columns chosen for this purveyor before, or those the headings suggest.
void PriceListDialog::purveyorChosen() {
    // Stays empty when no purveyor is chosen or the read fails, so both cases end with the columns
    // proposed from the headings.
    std::optional<PriceListColumns> columns;
    try {
        if (const std::optional<qint64> key = purveyor())
            columns = PriceListColumnChoice::chosen(db_, *key, table_);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    showColumns(columns ? *columns : PriceListColumnChoice::proposed(table_));
    // Has to follow showColumns(), since refresh() reads the choice back out of the widgets
    // through chosenColumns().
    refresh();
}

// The reverse of chosenColumns(): a field added to one must be added to the other, or it is lost
// between showing a choice and remembering it. Both match roles to boxes by position, so index 2
// of roles() is the box cboPrice.
void PriceListDialog::showColumns(const PriceListColumns& columns) {
    const QList<PriceListColumns::Role>& roles = PriceListColumns::roles();
    for (int role = 0; role < roles.size(); ++role)
        columns_->setColumn(role, columns[roles[role]]);
    // Without the blocker a changed tick would call refresh() at once, while the date order and
    // unitMap_ still belong to the previous choice.
    const QSignalBlocker quiet(decimalComma_);
    decimalComma_->setChecked(columns.decimalComma);
    columns_->setDateOrder(columns.dateOrder);
    // Replaces the whole map, so mappings made for one purveyor do not carry over to the next.
    unitMap_ = columns.units;
}

PriceListColumns PriceListDialog::chosenColumns() const {
    PriceListColumns columns;
    const QList<PriceListColumns::Role>& roles = PriceListColumns::roles();
    for (int role = 0; role < roles.size(); ++role)
        columns[roles[role]] = columns_->column(role);
    columns.decimalComma = decimalComma_->isChecked();
    columns.dateOrder = columns_->dateOrder();
    columns.units = unitMap_;
    return columns;
}

void PriceListDialog::refresh() {
    // Cleared before anything can fail: with no purveyor, or after an error, the list is empty
    // instead of showing rows of an earlier choice.
    rows_.clear();
    try {
        if (const std::optional<qint64> key = purveyor()) {
            // Lives inside the block, so the busy cursor is gone before a message or the redraw.
            const BusyCursor busy;
            rows_ = PriceListImport::preview(db_, *key, table_, chosenColumns());
            // The preview builds new rows that know nothing of the user's ticks. acceptedLines_
            // holds them by line number, so they outlast a change of column or unit.
            for (PriceListRow& row : rows_)
                row.largeAccepted = acceptedLines_.contains(row.line);
        }
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    showRows();
}

namespace {

// The column whose box a large change is ticked in: its change.
constexpr int changeColumn = 5;
// Both indexes count from 0 in the constructor's list: Line is 0, Change 5, Remark 7.
constexpr int remarkColumn = 7;

// The first reason that fits wins, so the order matters. Take a large change on an item of another
// purveyor: without take-over it reads "bought from ...: not used"; with take-over it asks for the
// tick; once ticked it reads "moves here from ...", unless the row is older, which is told first.
QString remarkOf(const PriceListRow& row, bool takeOver) {
    return !row.usable()   ? QStringLiteral("cannot be used: ") + row.problem
           : row.unchanged ? QStringLiteral("unchanged")
           : !row.otherPurveyor.isEmpty() && !takeOver
               ? QStringLiteral("bought from %1: not used").arg(row.otherPurveyor)
           : row.largeChange() && !row.largeAccepted
               ? QStringLiteral("%1: check the unit; tick the change to apply it").arg(row.changeText())
           : row.older ? QStringLiteral("older than the item's price: kept as an alternate price")
           : !row.otherPurveyor.isEmpty() ? QStringLiteral("moves here from %1").arg(row.otherPurveyor)
                                          : row.countText();
}

} // namespace

void PriceListDialog::showRows() {
    // Filling cells and setting check states would otherwise send itemChanged into
    // largeChangeTicked() for rows still being built.
    const QSignalBlocker quiet(preview_);
    preview_->clear();
    const bool takeOver = takeOver_->isChecked();
    for (const PriceListRow& row : rows_) {
        const QString remark = remarkOf(row, takeOver);
        // The cells follow the order of the constructor's columns. A matched row shows the
        // inventory's name for the item, an unmatched one the list's name or, failing that, its
        // stock number. Prices and date stay blank for a row that cannot be used.
        QTreeWidgetItem* item = preview_->addRow(
            {QString::number(row.line),
             row.itemKey           ? row.itemName
             : !row.name.isEmpty() ? row.name
                                   : row.stockNumber,
             row.usable() ? PriceListRow::priceText(row.oldPrice, row.oldUnit) : QString(),
             row.usable() ? PriceListRow::priceText(row.packPrice, row.pack) : QString(),
             row.usable() ? PriceListRow::priceText(row.newPrice, row.newUnit) : QString(), row.changeText(),
             row.usable() ? DateText::toDisplay(row.date) : QString(), remark});
        // A long reason is cut in its column; it reads whole over the row.
        item->setToolTip(remarkColumn, remark);
        // Qt draws a box only in a cell that has a check state, so other rows offer nothing to
        // tick.
        if (row.usable() && row.largeChange()) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(changeColumn, row.largeAccepted ? Qt::Checked : Qt::Unchecked);
        }
    }
    preview_->fitColumnsToCells();
    offerUnitMapping();
    showSummary();
}

void PriceListDialog::offerUnitMapping() {
    // Keyed by the folded unit, so spellings that fold alike share one box, labelled with the
    // spelling of the last such row.
    QMap<QString, QString> offered;
    for (const PriceListRow& row : rows_)
        if (!row.unknownUnit.isEmpty())
            offered.insert(UnitAliases::folded(row.unknownUnit), row.unknownUnit);
    // Units already mapped are added too, so their boxes remain and the choice can be changed or
    // undone. The label keeps the spelling offered before; a mapping remembered from an earlier
    // import, with no such spelling, shows its folded key.
    for (auto mapped = unitMap_.cbegin(); mapped != unitMap_.cend(); ++mapped)
        if (!offered.contains(mapped.key()))
            offered.insert(mapped.key(), unitsOffered_.value(mapped.key(), mapped.key()));
    // The boxes stay while the same units are offered: a box is never deleted under its own signal.
    if (offered == unitsOffered_)
        return;
    unitsOffered_ = offered;
    auto* form = static_cast<QFormLayout*>(unitBox_->layout());
    // removeRow() also deletes the label and box of the row, so no old box is left to signal.
    while (form->rowCount() > 0)
        form->removeRow(0);
    QStringList kitchenUnits;
    try {
        Statement names = db_.prepare("SELECT DISTINCT Unit FROM Conversion WHERE Unit <> '' ORDER BY Unit");
        while (names.step())
            kitchenUnits << names.text(0);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    for (auto unit = offered.cbegin(); unit != offered.cend(); ++unit) {
        auto* box = new QComboBox(unitBox_);
        box->setObjectName(QStringLiteral("cboUnitMap"));
        box->addItem(QStringLiteral("(not used)"), QString());
        box->addItem(QStringLiteral("Priced by its pack"), QString::fromLatin1(PriceListColumns::byPack));
        for (const QString& name : kitchenUnits)
            box->addItem(name, name);
        // findData() gives -1 for a target that is not in the list, and max() turns that into 0,
        // "(not used)". The signal is connected further down, so this first selection does not
        // call refresh().
        box->setCurrentIndex(std::max(0, box->findData(unitMap_.value(unit.key()))));
        // The list's own text, shown as written.
        auto* label = new QLabel(unitBox_);
        label->setTextFormat(Qt::PlainText);
        label->setText(unit.value() + u':');
        label->setBuddy(box);
        form->addRow(label, box);
        connect(box, &QComboBox::currentIndexChanged, this, [this, box, folded = unit.key()] {
            const QString target = box->currentData().toString();
            if (target.isEmpty())
                unitMap_.remove(folded);
            else
                unitMap_.insert(folded, target);
            refresh();
        });
    }
    unitBox_->setVisible(!offered.isEmpty());
}

void PriceListDialog::largeChangeTicked(QTreeWidgetItem* item, int column) {
    if (column != changeColumn)
        return;
    // The row is identified by the line number in its first cell, the same number that keys
    // acceptedLines_.
    const int line = item->text(0).toInt();
    const bool ticked = item->checkState(changeColumn) == Qt::Checked;
    if (ticked)
        acceptedLines_.insert(line);
    else
        acceptedLines_.remove(line);
    // The row is told in place: rebuilding the list would delete the item that signalled.
    const QSignalBlocker quiet(preview_);
    // rows_ has to follow the tick as well as the set, because showSummary(), showImpact() and
    // apply() read the rows.
    for (PriceListRow& row : rows_)
        if (row.line == line) {
            row.largeAccepted = ticked;
            item->setText(remarkColumn, remarkOf(row, takeOver_->isChecked()));
            item->setToolTip(remarkColumn, item->text(remarkColumn));
        }
    showSummary();
}

void PriceListDialog::showSummary() {
    const bool takeOver = takeOver_->isChecked();
    int usable = 0;
    int applying = 0;
    int elsewhere = 0;
    for (const PriceListRow& row : rows_) {
        usable += row.usable(takeOver) ? 1 : 0;
        applying += row.applies(takeOver) ? 1 : 0;
        // Does not pass the tick on, so the number in the check box's text stays the same whether
        // it is ticked or not.
        elsewhere += row.usable() && !row.otherPurveyor.isEmpty() ? 1 : 0;
    }
    takeOver_->setText(
        QStringLiteral("&Move the %1 items bought from other purveyors to this one").arg(elsewhere));
    takeOver_->setEnabled(elsewhere > 0);
    summary_->setText(purveyor() ? PriceListFile::usableRows(usable, rows_.size()) + u'.'
                                 : QStringLiteral("Choose the purveyor the price list comes from."));
    // Goes by the rows that would be applied, not those that are usable: a list whose usable rows
    // all await a tick leaves both buttons off.
    impact_->setEnabled(applying > 0);
    apply_->setEnabled(applying > 0);
}

void PriceListDialog::showImpact() {
    try {
        PriceImpact impact;
        {
            // The inner block ends the busy cursor before the window opens; otherwise it would
            // last as long as the window does.
            const BusyCursor busy;
            impact = PriceChangeImpact::of(db_, PriceChangeImpact::changesOf(rows_, takeOver_->isChecked()));
        }
        PriceImpactWindow window(
            context_, QStringLiteral("The price list %1 from %2").arg(fileName_, purveyor_->currentText()),
            impact, this);
        ModalLoop::exec(window);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

void PriceListDialog::apply() {
    const std::optional<qint64> key = purveyor();
    if (!key)
        return;
    try {
        const BusyCursor busy;
        // Comes before the transaction and the first write, so the backup holds the state from
        // before the import.
        SafetyBackup::before(context_.state, QStringLiteral("price-list"));
        OptionsRecord options(context_.state.optionsPath);
        // The columns are kept for the purveyor with the prices, or neither.
        Transaction both(db_);
        const int written = PriceListImport::apply(db_, options, *key, rows_, takeOver_->isChecked());
        PriceListColumnChoice::remember(db_, *key, table_.header, chosenColumns());
        both.commit();
        // Set only after the commit, so applied() stays empty when the import fails.
        applied_ = written;
    } catch (const StoreError& error) {
        context_.prompter.inform(
            error.reasonOr(QStringLiteral("The prices could not be applied: ") + error.text()));
        // Skips accept(): the dialog stays open with its rows and ticks for another try.
        return;
    }
    accept();
}

} // namespace pantrio
