/*
 * Shows the conversion factors beside the units of the selected one, and runs the commands that
 * add, change and delete either. Each command takes its target from the current row, changes the
 * catalog through withCatalog, then reads the lists again instead of patching rows. Adding and
 * changing go through a dialog whose save callback does the writing, so the lists are already
 * fresh when the dialog closes. The constructor reads nothing: the lists stay empty until
 * fillFactors is called. Buttons, double clicks and list keys all lead to the same commands.
 */
#include "windows/conversion/FactorSettingsTab.h"

#include "app/AppContext.h"
#include "app/CommandGuard.h"
#include "app/ModalLoop.h"
#include "app/Prompter.h"
#include "format/NumberText.h"
#include "framework/ReportList.h"
#include "store/StoreError.h"
#include "windows/conversion/CatalogAccess.h"
#include "windows/conversion/FactorDialog.h"
#include "windows/conversion/FactorList.h"
#include "windows/conversion/UnitDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

namespace {

// These column numbers must agree with the columns given to the two lists in the constructor and
// with the cell order in fillUnits, because the commands read keys and names back out of the
// cells.
constexpr int factorKeyColumn = FactorList::keyColumn;
// Value list: multiple, unit, factor key, unit key.
constexpr int unitColumn = 1;
constexpr int unitKeyColumn = 3;

QPushButton* button(const char* name, const QString& text, const QString& toolTip, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(toolTip);
    return b;
}

// Up to 15 significant digits without trailing zeros: 2.5 gives "2.5" and a third gives
// "0.333333333333333". The change dialog starts from this text, so a multiple left untouched there
// is parsed again from these digits. A missing multiple gives an empty cell.
QString multipleText(const std::optional<double>& multiple) {
    return multiple ? QString::number(*multiple, 'g', 15) : QString();
}

} // namespace

FactorSettingsTab::FactorSettingsTab(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , kitchenPath_(context.state.kitchenPath)
    , factors_(new FactorList(this))
    , units_(new ReportList(
          {{"Multiple", 800, false, Qt::AlignRight}, {"Unit", 1020}, {"Factor", 0, true}, {"Key", 0, true}},
          this))
    , factorName_(new QLabel(this)) {
    factors_->setObjectName("lvConversionItem");
    units_->setObjectName("lvConversion");
    factorName_->setObjectName("lblItem");
    QFont bold = factorName_->font();
    bold.setBold(true);
    factorName_->setFont(bold);
    // The filter sees the keys before the lists do, which lets Enter, Ctrl+A, Ctrl+D and Down run
    // commands in place of the tree widget's own handling.
    factors_->installEventFilter(this);
    units_->installEventFilter(this);

    auto* note =
        new QLabel("All of the above values must be equal to each other for the chosen factor.", this);
    note->setObjectName("lblTwo");
    note->setWordWrap(true);
    auto* purpose = new QLabel("This section is to add, edit or delete the conversion factors used in food "
                               "conversion and foodcosting",
                               this);
    purpose->setWordWrap(true);

    QPushButton* addFactorButton = button("cmdConvItemAdd", "Add", "Add a conversion factor", this);
    QPushButton* changeFactorButton = button("cmdConvItemEdit", "Change", "Change the factor's name", this);
    QPushButton* deleteFactorButton =
        button("cmdConvItemDelete", "Delete", "Delete the conversion factor", this);
    QPushButton* addUnitButton = button("cmdConvAdd", "Add", "Add a conversion value", this);
    QPushButton* changeUnitButton = button("cmdConvEdit", "Change", "Change the conversion value", this);
    QPushButton* deleteUnitButton = button("cmdConvDelete", "Delete", "Delete the conversion value", this);
    auto* closeButton = new QPushButton("&Close", this);
    closeButton->setObjectName("Command4");

    // Moving to another factor refills the units. A refill of the factor list does not announce
    // its selection, so fillFactors has to call fillUnits itself.
    connect(factors_, &QTreeWidget::currentItemChanged, this, &FactorSettingsTab::fillUnits);
    connect(units_, &QTreeWidget::itemDoubleClicked, this, &FactorSettingsTab::changeUnit);
    // Wraps a command member in the command guard for use as a click handler. The member pointer
    // is captured by value, since the handler outlives this constructor.
    const auto guarded = [this](void (FactorSettingsTab::*command)()) {
        return CommandGuard::guarded(context_.prompter, [this, command] { (this->*command)(); });
    };
    connect(addFactorButton, &QPushButton::clicked, this, guarded(&FactorSettingsTab::addFactor));
    connect(changeFactorButton, &QPushButton::clicked, this, guarded(&FactorSettingsTab::changeFactor));
    connect(deleteFactorButton, &QPushButton::clicked, this, guarded(&FactorSettingsTab::deleteFactor));
    connect(addUnitButton, &QPushButton::clicked, this, guarded(&FactorSettingsTab::addUnit));
    connect(changeUnitButton, &QPushButton::clicked, this, guarded(&FactorSettingsTab::changeUnit));
    connect(deleteUnitButton, &QPushButton::clicked, this, guarded(&FactorSettingsTab::deleteUnit));
    connect(closeButton, &QPushButton::clicked, this, &FactorSettingsTab::closeRequested);

    auto* frame = new QGroupBox("Conversion Factor Settings", this);
    auto* grid = new QGridLayout(frame);
    auto* factorsLabel = new QLabel("Conversion &Factors:", frame);
    factorsLabel->setBuddy(factors_);
    auto* unitsLabel = new QLabel("Conversion &Values:", frame);
    unitsLabel->setBuddy(units_);
    grid->addWidget(factorsLabel, 0, 0);
    grid->addWidget(unitsLabel, 0, 1);
    grid->addWidget(factors_, 1, 0);
    grid->addWidget(units_, 1, 1);
    auto* factorButtons = new QHBoxLayout;
    for (QPushButton* b : {addFactorButton, changeFactorButton, deleteFactorButton})
        factorButtons->addWidget(b);
    auto* unitButtons = new QHBoxLayout;
    for (QPushButton* b : {addUnitButton, changeUnitButton, deleteUnitButton})
        unitButtons->addWidget(b);
    grid->addLayout(factorButtons, 2, 0);
    grid->addLayout(unitButtons, 2, 1);
    grid->addWidget(factorName_, 3, 0, 1, 2);
    grid->addWidget(note, 4, 0, 1, 2);
    grid->setRowStretch(1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(purpose, 1);
    bottom->addWidget(closeButton, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);
}

// Both steps are needed: the refill may land on another factor, for instance when the selected one
// was deleted, and the units would otherwise still belong to the old one.
void FactorSettingsTab::fillFactors() {
    factors_->refill(kitchenPath_, context_.prompter);
    fillUnits();
}

// Rebuilds the unit list from the catalog for the current factor. The list is cleared and the name
// label set before the early return, so no units of an earlier factor remain when none is
// selected.
void FactorSettingsTab::fillUnits() {
    units_->clear();
    factorName_->setText(factors_->currentCell(0));
    if (!factors_->currentItem())
        return;
    const qint64 key = factors_->currentCell(factorKeyColumn).toLongLong();
    try {
        const QList<ConversionUnit> units =
            withCatalog(kitchenPath_, [key](ConversionCatalog& c) { return c.unitsByMultiple(key); });
        for (const ConversionUnit& unit : units)
            units_->addRow(
                {multipleText(unit.multiple), unit.unit, QString::number(key), QString::number(unit.key)});
        units_->fitColumnsToCells(); // a multiple shows all its digits
        // The notice row has text in its first cell only. Its empty unit key is what changeUnit,
        // deleteUnit and onLastOrEmptyUnitRow recognize it by, so it must never be given a key.
        if (units.isEmpty()) {
            QTreeWidgetItem* none = units_->addRow({"No items"});
            none->setFirstColumnSpanned(true);
            none->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
        }
    } catch (const StoreError&) {
        context_.prompter.inform(listFillFailure);
    }
    // The first row becomes current, even if it is the notice. After a failed read the list can be
    // empty, and then there is no row to select.
    if (units_->topLevelItemCount() > 0)
        units_->setCurrentItem(units_->topLevelItem(0));
}

// Once the row is found the units are filled explicitly, so they match the factor on return
// whether or not the selection was announced. When the key is not in the list, the units are left
// as they are.
bool FactorSettingsTab::selectFactor(qint64 key) {
    if (!factors_->selectRow(factorKeyColumn, QString::number(key)))
        return false;
    fillUnits();
    return true;
}

bool FactorSettingsTab::selectFactorNamed(const QString& name) {
    if (!factors_->selectRow(0, name))
        return false;
    fillUnits();
    return true;
}

// Built from the cells of the current row, without asking the catalog, so it is as recent as the
// last refill.
std::optional<ConversionFactor> FactorSettingsTab::selectedFactor() const {
    if (!factors_->currentItem())
        return std::nullopt;
    return ConversionFactor{factors_->currentCell(factorKeyColumn).toLongLong(), factors_->currentCell(0)};
}

// Runs a change on the catalog and turns a StoreError into false, dropping its text; a caller that
// wants to explain the failure shows its own message. Other exceptions pass through. The 0 is only
// a result for withCatalog to return and is not read.
bool FactorSettingsTab::tryChange(const std::function<void(ConversionCatalog&)>& change) {
    try {
        withCatalog(kitchenPath_, [&](ConversionCatalog& c) {
            change(c);
            return 0;
        });
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

// Refills before selecting, because a new factor has no row until the list is read again and a
// renamed one still shows its old name. The signal comes last, when the new selection is in place
// for whoever handles it.
void FactorSettingsTab::reselectFactor(qint64 key) {
    fillFactors();
    selectFactor(key);
    Q_EMIT factorsChanged();
}

// fillUnits leaves the first row current, so the added or changed unit has to be selected again by
// its key.
void FactorSettingsTab::reselectUnit(qint64 key) {
    fillUnits();
    units_->selectRow(unitKeyColumn, QString::number(key));
}

void FactorSettingsTab::addFactor() {
    context_.state.dialogMode = "Add";
    FactorDialog dialog(
        "Add", QString(),
        [this](const QString& name) {
            // The key is known only once the catalog has added the factor, so the change writes it
            // to this variable for the reselection. Returning false keeps the dialog open with the
            // name typed.
            qint64 key = 0;
            if (!tryChange([&](ConversionCatalog& c) { key = c.addFactor(name); }))
                return false;
            reselectFactor(key);
            return true;
        },
        this);
    ModalLoop::exec(dialog);
}

void FactorSettingsTab::changeFactor() {
    const std::optional<ConversionFactor> factor = selectedFactor();
    if (!factor)
        return;
    context_.state.dialogMode = "Change";
    // The callback keeps its own copy of the key: the refill it starts rebuilds the rows from
    // which the factor was read.
    FactorDialog dialog(
        "Change", factor->name,
        [this, key = factor->key](const QString& name) {
            if (!tryChange([&](ConversionCatalog& c) { c.renameFactor(key, name); }))
                return false;
            reselectFactor(key);
            return true;
        },
        this);
    ModalLoop::exec(dialog);
}

void FactorSettingsTab::deleteFactor() {
    const std::optional<ConversionFactor> factor = selectedFactor();
    // Text that is no number converts to 0, so a key of 0 is treated like having no factor
    // selected.
    if (!factor || factor->key == 0) {
        context_.prompter.inform("No item to delete");
        return;
    }
    if (!context_.prompter.confirm("Delete factor " + factor->name + " from list?"))
        return;
    // Two outcomes are kept apart: false from the catalog means the factor is in use and was kept,
    // while a StoreError means the attempt itself failed and ends the command before the refill.
    bool deleted = false;
    try {
        deleted = withCatalog(kitchenPath_,
                              [key = factor->key](ConversionCatalog& c) { return c.deleteFactor(key); });
    } catch (const StoreError& error) {
        context_.prompter.critical(error.text());
        return;
    }
    if (!deleted)
        context_.prompter.inform(
            "A conversion factor cannot be deleted if an inventory item is connected to it.");
    fillFactors();
    Q_EMIT factorsChanged();
}

// Serves both modes, and needs a selected factor in either, since a new unit is stored under the
// factor's key. Only "Change" starts with the current row's multiple and unit; "Add" starts blank.
void FactorSettingsTab::openUnitDialog(const QString& mode) {
    const std::optional<ConversionFactor> factor = selectedFactor();
    if (!factor)
        return;
    const qint64 unitKey = units_->currentCell(unitKeyColumn).toLongLong();
    const bool change = mode == QLatin1String("Change");
    context_.state.dialogMode = mode;
    UnitDialog dialog(
        mode, change ? units_->currentCell(0) : QString(),
        change ? units_->currentCell(unitColumn) : QString(), context_.prompter,
        [this, change, unitKey, factorKey = factor->key](double multiple, const QString& unit) {
            // Starts as the current row's key, which stays right for a change. When adding, the
            // catalog's new key replaces it, so reselectUnit finds the saved unit in both cases.
            qint64 key = unitKey;
            const bool saved = tryChange([&](ConversionCatalog& c) {
                if (change)
                    c.changeUnit(unitKey, multiple, unit);
                else
                    key = c.addUnit(factorKey, multiple, unit);
            });
            if (!saved) {
                context_.prompter.inform("Please assure the multiple is a valid number");
                return false;
            }
            reselectUnit(key);
            return true;
        },
        this);
    ModalLoop::exec(dialog);
}

void FactorSettingsTab::addUnit() {
    openUnitDialog("Add");
}

void FactorSettingsTab::changeUnit() {
    // A row without a unit key ("No items") can only be added to.
    openUnitDialog(units_->currentCell(unitKeyColumn).isEmpty() ? "Add" : "Change");
}

// The key is tested as text, so both the notice row and a list without a current row end here
// before any question is asked.
void FactorSettingsTab::deleteUnit() {
    const QString key = units_->currentCell(unitKeyColumn);
    if (key.isEmpty()) {
        context_.prompter.inform("No item to delete");
        return;
    }
    if (!context_.prompter.confirm("Delete value " + units_->currentCell(0) + " " +
                                   units_->currentCell(unitColumn) + " from list?"))
        return;
    // The catalog answers with a text: empty when the unit was deleted, otherwise the reason it
    // was refused, which is shown as it stands. The units are read again in both cases.
    QString refused;
    try {
        refused = withCatalog(kitchenPath_,
                              [key = key.toLongLong()](ConversionCatalog& c) { return c.deleteUnit(key); });
    } catch (const StoreError& error) {
        context_.prompter.critical(error.text());
        return;
    }
    if (!refused.isEmpty())
        context_.prompter.inform(refused);
    fillUnits();
}

// True where Down has no further unit to move to. With three units, row 2 equals 3 - 1 and counts
// as last, while on rows 0 and 1 the key still moves the selection.
bool FactorSettingsTab::onLastOrEmptyUnitRow() const {
    QTreeWidgetItem* current = units_->currentItem();
    return !current || current->text(unitKeyColumn).isEmpty() ||
           units_->indexOfTopLevelItem(current) == units_->topLevelItemCount() - 1;
}

// Returning true consumes the key, so the list does not act on it as well; false lets it through
// to the list. Other event types must pass, or the lists would no longer paint or take the mouse.
bool FactorSettingsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == factors_) {
        if (enter)
            changeFactor();
        else if (ctrl && key->key() == Qt::Key_A)
            addFactor();
        else if (ctrl && key->key() == Qt::Key_D)
            deleteFactor();
        else
            return false;
        return true;
    }
    // The order of the tests matters little except for Down, which is taken only without modifiers
    // and at the end of the list, so that units can be entered one after another from the
    // keyboard.
    if (watched == units_) {
        if (enter)
            changeUnit();
        else if (ctrl && key->key() == Qt::Key_A)
            addUnit();
        else if (ctrl && key->key() == Qt::Key_D)
            deleteUnit();
        else if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier && onLastOrEmptyUnitRow())
            addUnit();
        else
            return false;
        return true;
    }
    return false;
}

} // namespace pantrio
