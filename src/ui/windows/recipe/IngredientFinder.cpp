/*
 * Lets the user pick the inventory item of one costed recipe line and enter its quantity, unit,
 * sort number, modifier and conversion factor. A search hands its results to showFound(), which
 * makes the first row current; that change runs selectFound(), which works out the units on offer
 * and the explanation. The current row carries the item and factor keys, and later steps read them
 * back from it. Coming back from the Inventory or Conversion window reloads what may have changed
 * there and then restores the unit by its name. accept() saves the line and closes the dialog only
 * when the save succeeds.
 */
#include "windows/recipe/IngredientFinder.h"

#include "app/AppContext.h"
#include "app/CommandGuard.h"
#include "app/ModalLoop.h"
#include "app/Prompter.h"
#include "app/TextColors.h"
#include "app/Tips.h"
#include "app/WindowManager.h"
#include "costing/ConversionCatalog.h"
#include "costing/UnitAliases.h"
#include "format/NumberText.h"
#include "framework/DialogButtons.h"
#include "framework/FocusRules.h"
#include "framework/PickLists.h"
#include "framework/RecordWindow.h"
#include "framework/ReportList.h"
#include "framework/UnitAliasTyping.h"
#include "store/OptionsRecord.h"
#include "store/StoreError.h"
#include "windows/conversion/ConversionWindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace pantrio {

namespace {

// Columns of found_ that hold keys as text beside the name in column 0. They must match the column
// list given to found_ in the constructor and the order of cells in showFound().
constexpr int factorKeyColumn = 1;
constexpr int itemKeyColumn = 2;
// Stands in as a row of its own when there is nothing to list. It has no key cells, which is how
// foundItem() tells it from a real item.
const QString noItems = QStringLiteral("No items found");

// Message for a changed line whose saved unit is not offered by the item's factor, so the unit box
// cannot show it. The line breaks are part of the text.
QString unitNotIncluded(const QString& unit) {
    return "The unit measure '" + unit +
           "' for the chosen inventory item is not included\nin the unit measures for the attached "
           "conversion "
           "factor.\n\nIf a certain unit measure is required, please add it to the unit choices\nfor the "
           "conversion factor attached to the inventory item.";
}

} // namespace

// Builds the widgets and connects them first, and only then loads data, because the loading at the
// end relies on the signals already being connected. active_ is still false throughout, so the
// searches made here neither move the focus nor set the factor box.
IngredientFinder::IngredientFinder(AppContext& context, Database& db, qint64 recipeKey, Mode mode,
                                   std::optional<CostedLine> selected, QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , db_(db)
    , recipeKey_(recipeKey)
    , mode_(mode)
    , selected_(std::move(selected))
    , find_(new QLineEdit(this))
    , field_(new QComboBox(this))
    , found_(new ReportList({{"Name", 2300}, {QString(), 0, true}, {QString(), 0, true}}, this))
    , count_(new QLineEdit(this))
    , name_(new QLabel(this))
    , quantity_(new QLineEdit(this))
    , unit_(new QComboBox(this))
    , sort_(new QLineEdit(this))
    , modifier_(new QLineEdit(this))
    , factor_(new QComboBox(this))
    , explanation_(new QLabel(this)) {
    setObjectName("frmFindInv");
    setWindowTitle(mode == Add ? "Add Ingredient - Pantrio" : "Change Ingredient - Pantrio");
    find_->setObjectName("txtFind");
    find_->setToolTip("Type the text to search for and press enter");
    field_->setObjectName("cboField");
    field_->addItems(IngredientLines::searchFields());
    found_->setObjectName("lvFound");
    found_->setToolTip("Select an ingredient (Alt+Enter to go to Inventory window)");
    count_->setObjectName("txtCount");
    count_->setReadOnly(true);
    QPalette blue = count_->palette();
    blue.setColor(QPalette::Text, TextColors::emphasis(blue, QPalette::Base));
    count_->setPalette(blue);
    name_->setObjectName("lblName");
    QFont bold = name_->font();
    bold.setBold(true);
    name_->setFont(bold);
    quantity_->setObjectName("txtQuantity");
    unit_->setObjectName("cboConvUnit");
    unit_->setToolTip("More unit types can be added in the Conversion window");
    try {
        acceptUnitAliases(unit_, UnitAliases::byAlias(db_));
    } catch (const StoreError&) {
        // Without the aliases the box still takes the units' own names.
    }
    sort_->setObjectName("txtSort");
    modifier_->setObjectName("txtItemModifier");
    factor_->setObjectName("cboConversion");
    explanation_->setObjectName("lblConvName");
    explanation_->setWordWrap(true);
    explanation_->setMinimumHeight(explanation_->fontMetrics().height() * 4);
    requireNumberOnLeave(quantity_, context.prompter, "The quantity must be a valid number");
    requireNumberOnLeave(sort_, context.prompter, "The sort number must be a valid number");
    // The search box and the result list are left out because Enter has its own meaning there: it
    // starts the search in one and moves on to the quantity in the other.
    for (QWidget* box : std::initializer_list<QWidget*>{field_, quantity_, unit_, sort_, modifier_, factor_})
        moveFocusOnEnter(box);
    onEnter(find_, [this] { search(); });
    find_->installEventFilter(this);
    found_->installEventFilter(this);
    // Has to be connected before the first search below, since showFound() relies on this signal
    // to fill the units and the name.
    connect(found_, &QTreeWidget::currentItemChanged, this, &IngredientFinder::selectFound);
    // activated fires only for a choice made by the user. The setCurrentIndex() calls on factor_
    // elsewhere therefore do not run chooseFactor() and replace the units.
    connect(factor_, &QComboBox::activated, this, &IngredientFinder::chooseFactor);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this, [this] { find_->setFocus(); });

    auto* findButton = new QPushButton("Find", this);
    findButton->setObjectName("cmdFind");
    connect(findButton, &QPushButton::clicked, this,
            CommandGuard::guarded(context_.prompter, [this] { search(); }));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then click
    // this one instead of the accept button.
    findButton->setAutoDefault(false);
    auto* findFrame = new QGroupBox("Find Inventory Item", this);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(find_, 1);
    findRow->addWidget(findButton);
    auto* findLayout = new QVBoxLayout(findFrame);
    const auto caption = [findFrame](const char* text, QWidget* buddy) {
        auto* label = new QLabel(text, findFrame);
        label->setBuddy(buddy);
        return label;
    };
    findLayout->addWidget(caption("Search Text:", find_));
    findLayout->addLayout(findRow);
    findLayout->addWidget(caption("Search Field:", field_));
    findLayout->addWidget(field_);
    findLayout->addWidget(caption("Available Items:", found_));
    findLayout->addWidget(found_, 1);
    findLayout->addWidget(count_);

    auto* inventory = new QPushButton("&Inventory", this);
    inventory->setObjectName("cmdInventoryForm");
    inventory->setToolTip("Go to the Inventory window");
    connect(inventory, &QPushButton::clicked, this,
            CommandGuard::guarded(context_.prompter, [this] { goToInventory(); }));
    auto* conversion = new QPushButton("C&onversion", this);
    conversion->setObjectName("cmdConversionForm");
    conversion->setToolTip("Go to the Conversion window");
    connect(conversion, &QPushButton::clicked, this,
            CommandGuard::guarded(context_.prompter, [this] { goToConversion(); }));
    for (QPushButton* button : {inventory, conversion})
        button->setAutoDefault(false);
    auto* goTo = new QGroupBox("Go to...", this);
    auto* goToLayout = new QHBoxLayout(goTo);
    goToLayout->addWidget(inventory);
    goToLayout->addWidget(conversion);

    auto* quantityRow = new QHBoxLayout;
    quantityRow->addWidget(quantity_);
    // A drop-down list is read out by its choice, so the unit needs a label of its own to say what
    // it is; the caption above covers the quantity.
    auto* unitLabel = new QLabel("Unit:", this);
    unitLabel->setBuddy(unit_);
    quantityRow->addWidget(unitLabel);
    quantityRow->addWidget(unit_, 1);
    quantity_->setAccessibleName("Quantity");
    auto* details = new QFormLayout;
    details->addRow(name_);
    details->addRow(new QLabel("Quantity and unit used in recipe:", this));
    details->addRow(quantityRow);
    details->addRow("Sort number:", sort_);
    details->addRow("Modifier:", modifier_);
    details->addRow("Conversion Factor:", factor_);
    auto* right = new QVBoxLayout;
    right->addLayout(details);
    right->addWidget(explanation_);
    right->addStretch();
    QHBoxLayout* buttons = acceptCancelButtons(this);
    // Relies on the accept button being the second item in the row that acceptCancelButtons()
    // builds.
    buttons->itemAt(1)->widget()->setToolTip("Accept the ingredient");
    right->addLayout(buttons);
    right->addWidget(goTo);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(findFrame, 1);
    layout->addLayout(right, 1);
    resize(680, 440);

    try {
        // The factors come first: selectFound() looks up the factor's name in this box when the
        // search below selects an item.
        fillFactors();
        found_->addRow({noItems});
        if (mode_ == Change && selected_) {
            find_->setText(selected_->itemName);
            // Searches by key rather than by the name just put in the search box, so another item
            // with a similar name cannot be picked up. By the time it returns, selectFound() has
            // already run for the row.
            searchItem(selected_->itemKey);
            if (selected_->quantity)
                quantity_->setText(NumberText::plain(*selected_->quantity));
            modifier_->setText(selected_->modifier);
            if (selected_->sort)
                sort_->setText(NumberText::plain(*selected_->sort));
            // The exact search found the item with its factor.
            if (const QString factor = found_->currentCell(factorKeyColumn); !factor.isEmpty())
                factor_->setCurrentIndex(std::max(0, factor_->findData(factor.toLongLong())));
            // Clears the unit that selectFound() chose, so that the test below sees either the
            // line's own unit or none. For a line saved in "Clove" whose factor lacks that unit,
            // the box stays on its first entry and the user is told why.
            unit_->setCurrentIndex(0);
            if (!selected_->lineUnit.isEmpty()) {
                chooseUnitNamed(selected_->lineUnit);
                if (unit_->currentText() != selected_->lineUnit)
                    context_.prompter.inform(unitNotIncluded(selected_->lineUnit));
            }
        } else {
            // No row has been made current yet, so the signal has not fired. The direct call puts
            // up the "No inventory item selected" texts and empties the unit box.
            selectFound();
            sort_->setText(
                NumberText::plain(IngredientLines::proposedSort(selected_ ? selected_->sort : std::nullopt)));
        }
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

// Reloads the factor list and keeps the choice by key, not by position, because factors may have
// been added or removed in between. When the key is gone findData() gives -1, and the choice falls
// back to the first entry.
void IngredientFinder::fillFactors() {
    const QVariant chosen = factor_->currentData();
    setKeyedChoices(factor_, ConversionCatalog::choices(ConversionCatalog(db_).factors()));
    factor_->setCurrentIndex(std::max(0, factor_->findData(chosen)));
}

void IngredientFinder::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog gets a show event each time it is shown, but the tip and the initial focus belong
    // to the first one only. Setting active_ also lets search() take the focus and selectFound()
    // set the factor box from now on.
    if (active_)
        return;
    active_ = true;
    // Once the finder is on screen, so the tip has it behind it.
    QTimer::singleShot(0, this, [this] {
        Tips::load(context_.state.kitchenPath, 75, context_.prompter, this);
        find_->setFocus();
    });
}

// Key of the item in the current row, or nothing when the row is a placeholder such as
// "Searching...." or when there is no row to read.
std::optional<qint64> IngredientFinder::foundItem() const {
    const QString key = found_->currentCell(itemKeyColumn);
    return key.isEmpty() ? std::nullopt : std::optional(key.toLongLong());
}

void IngredientFinder::search() {
    found_->clear();
    found_->addRow({"Searching...."});
    // The search runs in this same call, with no return to the event loop, so without an immediate
    // repaint the placeholder would not be seen.
    found_->repaint();
    try {
        showFound(IngredientLines::search(db_, field_->currentText(), find_->text()));
    } catch (const StoreError&) {
        context_.prompter.inform("Item not found. Do not use any characters that are not A - Z or 0 - 9");
    }
    if (active_)
        find_->setFocus();
}

// Lists a single item by its key, bypassing the search text and field. Used to open a line for
// changing and to read the item again after a visit to the Inventory window.
void IngredientFinder::searchItem(qint64 key) {
    try {
        showFound(IngredientLines::item(db_, key));
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

void IngredientFinder::showFound(const QList<FoundItem>& items) {
    found_->clear();
    // An item without a factor gets an empty cell, which selectFound() takes to mean that no units
    // can be offered.
    for (const FoundItem& item : items)
        found_->addRow({item.name, item.factorKey ? QString::number(*item.factorKey) : QString(),
                        QString::number(item.key)});
    if (items.isEmpty())
        found_->addRow({noItems});
    // There is a row 0 in either case, an item or the placeholder. The count comes from the items,
    // so an empty result has one row but reads "0 item(s) found".
    found_->setCurrentItem(found_->topLevelItem(0));
    count_->setText(QString::number(items.size()) + " item(s) found");
}

// Brings the right-hand side in line with the current row. An item with a factor gets that
// factor's units; an item without one, or a placeholder row, gets an empty unit box and a text
// saying what is lacking.
void IngredientFinder::selectFound() {
    const QString itemName = found_->currentCell(0);
    const std::optional<qint64> item = foundItem();
    // The line being changed keeps its unit; any other line starts on the unit proposed for its item.
    const QString rememberedUnit =
        mode_ == Change && selected_ && item == selected_->itemKey ? selected_->lineUnit : QString();
    const QString factor = found_->currentCell(factorKeyColumn);
    if (item && !factor.isEmpty()) {
        if (find_->text() != name_->text() || unit_->currentIndex() <= 0) {
            const int index = factor_->findData(factor.toLongLong());
            fillUnitsOf(factor.toLongLong(), index >= 0 ? factor_->itemText(index) : QString(), *item,
                        itemName);
        }
        if (active_)
            factor_->setCurrentIndex(std::max(0, factor_->findData(factor.toLongLong())));
    } else {
        setKeyedChoices(unit_, {});
        explanation_->setText(item ? "There is no conversion factor selected for " + itemName
                                   : "Find Inventory item to the left, then input recipe details above");
    }
    name_->setText(itemName.isEmpty() || !item ? QStringLiteral("No inventory item selected") : itemName);
    // Comes after the units are filled, as it can only choose among those in the box. It then
    // takes precedence over the proposed unit.
    if (!rememberedUnit.isEmpty())
        chooseUnitNamed(rememberedUnit);
}

// Offers the units of the item's factor and selects the one proposed for this item in this recipe.
// The two reads share one try block: if the second fails, the units already read are still shown,
// with none proposed.
void IngredientFinder::fillUnitsOf(qint64 factorKey, const QString& factorName, qint64 itemKey,
                                   const QString& itemName) {
    QList<QPair<QString, qint64>> units;
    std::optional<qint64> proposed;
    try {
        units = ConversionCatalog::choices(ConversionCatalog(db_).unitsByMultiple(factorKey));
        proposed = IngredientLines::proposedUnit(db_, recipeKey_, itemKey);
    } catch (const StoreError& error) {
        context_.prompter.ask(
            {"Cannot open the database. " + error.text(), "Database Error", Prompter::Icon::Warning});
    }
    setKeyedChoices(unit_, units);
    // Never the factor's first unit by default: a kilogram proposed for an item bought by the pound
    // costs the wrong amount on a quick accept. No unit at all leaves the line visibly uncosted.
    unit_->setCurrentIndex(proposed ? std::max(0, unit_->findData(*proposed)) : 0);
    explanation_->setText(
        factorName + " is the conversion factor for " + itemName +
        "\n\nThe conversion factor for an inventory item determines the unit choices available.");
}

// Runs when the user picks a factor by hand, which changes the units on offer without touching the
// item. Clearing the factor leaves no units to choose from.
void IngredientFinder::chooseFactor() {
    const std::optional<qint64> factor = chosenKey(factor_);
    QList<QPair<QString, qint64>> units;
    try {
        if (factor)
            units = ConversionCatalog::choices(ConversionCatalog(db_).namedUnits(*factor));
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    setKeyedChoices(unit_, units);
    chooseUnitNamed(selected_ ? selected_->lineUnit : QString());
}

void IngredientFinder::chooseUnitNamed(const QString& unit) {
    if (unit.isEmpty())
        return;
    // MatchFixedString compares the whole text but ignores case, so "cup" finds "Cup" and not
    // "Cupful". When nothing matches, the present choice stays.
    const int index = unit_->findText(unit, Qt::MatchFixedString);
    if (index >= 0)
        unit_->setCurrentIndex(index);
}

void IngredientFinder::goToInventory() {
    const std::optional<qint64> item = foundItem();
    // Read now because the reload after the visit fills the unit box again; the name is used at
    // the end to restore the choice.
    const QString unit = unit_->currentText();
    // The Inventory window opens afresh, driven from here until it is closed.
    if (QWidget* open = context_.windows.find(WindowKind::Inventory); open && !open->close())
        return;
    // Stays in force for the whole visit. Each way out from here on has to set it back to
    // "Enable".
    context_.state.returnLock = "Disable";
    const QString explanation = explanation_->text();
    const QFont font = explanation_->font();
    QFont loadingFont = font;
    loadingFont.setPointSize(10);
    explanation_->setFont(loadingFont);
    explanation_->setText("Loading Inventory... Please Be Patient!");
    explanation_->repaint();
    auto* inventory = qobject_cast<RecordWindow*>(context_.windows.open(WindowKind::Inventory));
    if (inventory && item)
        inventory->findRecord(*item,
                              "Could not locate the recipe ingredient '" + found_->currentCell(0) +
                                  "'.  Please clear the filter from the Inventory window and try again.");
    explanation_->setFont(font);
    explanation_->setText(explanation);
    if (!inventory) {
        context_.state.returnLock = "Enable";
        return;
    }
    inventory->showRecordTab();
    QEventLoop waiting;
    connect(inventory, &RecordWindow::closed, &waiting, &QEventLoop::quit);
    // Qt ignores a change of modality on a visible window, so it is hidden and shown again around
    // the change.
    inventory->hide();
    inventory->setWindowModality(Qt::ApplicationModal);
    inventory->show();
    // Waits here until the window reports that it was closed; only then is the item read again.
    ModalLoop::exec(waiting);
    context_.state.returnLock = "Enable";
    if (item)
        searchItem(*item);
    selectFound();
    chooseUnitNamed(unit);
    find_->setFocus();
}

void IngredientFinder::goToConversion() {
    const std::optional<qint64> factor =
        found_->currentCell(factorKeyColumn).isEmpty()
            ? std::nullopt
            : std::optional(found_->currentCell(factorKeyColumn).toLongLong());
    ConversionPurpose purpose;
    purpose.returnMode = "Return";
    purpose.factorKey = factor;
    // The unit name is copied at the click, because the refresh runs later and empties the choice
    // itself before restoring it.
    purpose.refresh = [this, unit = unit_->currentText()](const std::optional<ConversionFactor>&) {
        try {
            fillFactors();
        } catch (const StoreError& error) {
            context_.prompter.inform(error.text());
        }
        // With index 0 selectFound() fills the units again even if the item is the same. Otherwise
        // units edited in the Conversion window could be left out of the list.
        unit_->setCurrentIndex(0);
        selectFound();
        chooseUnitNamed(unit);
    };
    ConversionWindow::openFor(context_, purpose);
    quantity_->setFocus();
}

// Checks the input, saves the line and closes. With no item selected, a bad number or a failed
// save, the dialog stays open with its entries intact.
void IngredientFinder::accept() {
    const std::optional<qint64> item = foundItem();
    if (!item)
        return;
    const std::optional<double> quantity = NumberText::parse(quantity_->text());
    const std::optional<double> sort = NumberText::parse(sort_->text());
    // Blank is allowed and differs from unreadable: an empty quantity passes, while "abc" is
    // stopped here.
    if ((!quantity_->text().trimmed().isEmpty() && !quantity) ||
        (!sort_->text().trimmed().isEmpty() && !sort)) {
        context_.prompter.inform("Please be sure all number fields are numbers.");
        return;
    }
    LineEntry entry;
    // Only a change carries the key of an existing line. In Add mode selected_ is merely the line
    // the new one follows, and its key must not be used.
    if (mode_ == Change && selected_)
        entry.lineKey = selected_->lineKey;
    entry.recipeKey = recipeKey_;
    entry.itemKey = *item;
    entry.quantity = quantity;
    entry.unitKey = chosenKey(unit_);
    entry.modifier = modifier_->text();
    entry.sort = sort;
    // Taken from the factor box, not from the item's row, so a factor the user chose by hand is
    // the one passed on.
    entry.factorKey = chosenKey(factor_);
    try {
        OptionsRecord options(context_.state.optionsPath);
        IngredientLines::save(db_, options, entry);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.reasonOr("Please be sure all number fields are numbers."));
        return;
    }
    // Set only after the save, so that chosenItem() stays empty when the dialog is cancelled.
    chosenItem_ = item;
    QDialog::accept();
}

// Lets the keyboard go from the search box to the results with Down, and on to the quantity with
// Enter. Returning true ends the handling of the key, so Enter in the list does not also press the
// dialog's default button.
bool IngredientFinder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == find_ && key->key() == Qt::Key_Down) {
        found_->setFocus();
        return true;
    }
    if (watched == found_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        if (key->modifiers() & Qt::AltModifier)
            goToInventory();
        else
            quantity_->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace pantrio
