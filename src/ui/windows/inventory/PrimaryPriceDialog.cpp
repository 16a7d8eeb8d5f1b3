/*
 * Edits one item's primary price and hands the result to InventoryPricing to be written. The
 * conversion factor decides which units can be picked, so whenever the factor list is refilled or
 * its choice changes, the units are listed again. A chosen recipe proposes its own price and unit
 * when the focus leaves its list, and a differing price typed later brings a warning. Accepting
 * checks the typed text, gathers the entry and closes the window after the write has succeeded;
 * until then the window stays open with what was typed.
 */
#include "windows/inventory/PrimaryPriceDialog.h"

#include "app/AppContext.h"
#include "app/CommandGuard.h"
#include "app/Prompter.h"
#include "costing/ConversionCatalog.h"
#include "costing/UnitAliases.h"
#include "format/DateText.h"
#include "format/Money.h"
#include "framework/DialogButtons.h"
#include "framework/FocusRules.h"
#include "framework/PickLists.h"
#include "framework/UnitAliasTyping.h"
#include "records/RecordRows.h"
#include "records/RecordTable.h"
#include "store/OptionsRecord.h"
#include "store/StoreError.h"
#include "windows/conversion/ConversionWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

namespace {

QComboBox* dropDown(const char* name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    return list;
}

} // namespace

PrimaryPriceDialog::PrimaryPriceDialog(AppContext& context, Database& db, qint64 itemKey,
                                       const QString& itemName, QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , db_(db)
    , itemKey_(itemKey)
    , name_(new QLabel(itemName, this))
    , price_(new QLineEdit(this))
    , unit_(dropDown("cboConvUnit", this))
    , date_(new QLineEdit(this))
    , purveyor_(dropDown("cboPurveyor", this))
    , factor_(dropDown("cboConversion", this))
    , recipe_(dropDown("cboRecipeCost", this))
    , saveAlternate_(new QCheckBox("Save previous price as an Alternate Price", this)) {
    setObjectName("frmAddPriceConv");
    setWindowTitle("Primary Price - Pantrio");
    name_->setObjectName("lblName");
    QFont bold = name_->font();
    bold.setBold(true);
    name_->setFont(bold);
    price_->setObjectName("txtPrice");
    price_->setAlignment(Qt::AlignRight);
    date_->setObjectName("txtDate");
    saveAlternate_->setObjectName("chkSaveAlt");
    requireDateOnLeave(date_, context.prompter, notAValidDate());
    requirePriceOnLeave(price_, context.prompter);
    // The filter lets this window see the focus leave the price and recipe boxes, and the Delete
    // key in the purveyor and recipe lists.
    price_->installEventFilter(this);
    recipe_->installEventFilter(this);
    purveyor_->installEventFilter(this);
    // activated comes from the user's choice and not from setCurrentIndex, so code that sets the
    // factor itself has to call fillUnits as well.
    connect(factor_, &QComboBox::activated, this, &PrimaryPriceDialog::fillUnits);
    // The tick is stored at once, even if the window is then cancelled. clicked is not sent by
    // setChecked, so showing the stored option below does not write it back.
    connect(saveAlternate_, &QCheckBox::clicked, this, [this](bool on) {
        CommandGuard::run(context_.prompter,
                          [&] { OptionsRecord(context_.state.optionsPath).setSaveAlternatePrice(on); });
    });

    auto* fields = new QFormLayout;
    fields->addRow(name_);
    // The units offered depend on the factor, so the factor comes first.
    fields->addRow("&Price:", price_);
    fields->addRow("Conversion &Factor:", factor_);
    fields->addRow("&Unit:", unit_);
    fields->addRow("&Date:", date_);
    fields->addRow("Purve&yor:", purveyor_);
    fields->addRow("Use &Recipe Cost:", recipe_);
    fields->addRow(saveAlternate_);
    // Tab goes down the form as it is shown, not in the order the boxes were made.
    const QList<QWidget*> order{price_, factor_, unit_, date_, purveyor_, recipe_, saveAlternate_};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    auto* goTo = new QGroupBox("Go to...", this);
    auto* conversion = new QPushButton("C&onversion", goTo);
    conversion->setObjectName("cmdConversion");
    connect(conversion, &QPushButton::clicked, this,
            CommandGuard::guarded(context_.prompter, [this] { openConversion(); }));
    auto* goToLayout = new QVBoxLayout(goTo);
    goToLayout->addWidget(conversion);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(goTo);
    bottom->addStretch();
    bottom->addLayout(acceptCancelButtons(this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(bottom);
    setMinimumWidth(420);

    // The order matters: storedFactor_ must be known before fillFactors picks a row, and the units
    // must be listed before showPrice can select one. After a store error the window still opens,
    // with whatever was filled by then.
    try {
        setKeyedChoices(purveyor_, RecordRows::named(db_, RecordTable::of(RecordKind::Purveyor)));
        setKeyedChoices(recipe_, RecordRows::named(db_, RecordTable::of(RecordKind::Recipe)));
        acceptUnitAliases(unit_, UnitAliases::byAlias(db_));
        const PrimaryPrice price = InventoryPricing::primaryPrice(db_, itemKey_);
        storedFactor_ = price.factorKey;
        fillFactors();
        showPrice(price);
    } catch (const StoreError& error) {
        context_.prompter.ask(
            {"Cannot open the database. " + error.text(), "Database Error", Prompter::Icon::Warning});
    }
    saveAlternate_->setChecked(OptionsRecord(context_.state.optionsPath).saveAlternatePrice());
}

// Refills the list while keeping the choice, which is remembered by key because rows can move. A
// key no longer listed gives -1 from findData, raised to row 0. Store errors are left to the
// caller, and both callers catch them.
void PrimaryPriceDialog::fillFactors() {
    const std::optional<qint64> chosen = chosenKey(factor_);
    setKeyedChoices(factor_, ConversionCatalog::choices(ConversionCatalog(db_).factors()));
    if (const std::optional<qint64> key = chosen ? chosen : storedFactor_)
        factor_->setCurrentIndex(std::max(0, factor_->findData(*key)));
    fillUnits();
}

std::optional<qint64> PrimaryPriceDialog::factorInUse() const {
    const std::optional<qint64> chosen = chosenKey(factor_);
    return chosen ? chosen : storedFactor_;
}

// Offers the units of the factor in use. The unit picked before is kept if the new factor has it
// too, otherwise the list falls back to row 0. Without a factor, or after a store error, no units
// are offered. The error is caught here because this also runs straight from a signal, and Qt does
// not let exceptions pass through one.
void PrimaryPriceDialog::fillUnits() {
    const std::optional<qint64> factor = factorInUse();
    const std::optional<qint64> chosen = chosenKey(unit_);
    QList<QPair<QString, qint64>> units;
    try {
        if (factor)
            units = ConversionCatalog::choices(ConversionCatalog(db_).unitsByMultiple(*factor));
    } catch (const StoreError& error) {
        context_.prompter.ask(
            {"Cannot open the database. " + error.text(), "Database Error", Prompter::Icon::Warning});
    }
    setKeyedChoices(unit_, units);
    if (chosen)
        unit_->setCurrentIndex(std::max(0, unit_->findData(*chosen)));
}

// Fills in what is stored and leaves the other boxes as they are; a price of 0 shows as blank. The
// recipe comes last because its current price, and its yield unit if it has one, replace the
// stored ones just shown.
void PrimaryPriceDialog::showPrice(const PrimaryPrice& price) {
    if (price.price && *price.price != 0)
        price_->setText(Money::currency(*price.price));
    if (price.purveyorKey)
        purveyor_->setCurrentIndex(std::max(0, purveyor_->findData(*price.purveyorKey)));
    if (price.unitKey)
        unit_->setCurrentIndex(std::max(0, unit_->findData(*price.unitKey)));
    if (price.date.isValid())
        date_->setText(DateText::toDisplay(price.date));
    if (price.recipeKey) {
        recipe_->setCurrentIndex(std::max(0, recipe_->findData(*price.recipeKey)));
        proposeRecipePrice();
    }
}

// Puts the chosen recipe's price and yield unit into the form. It runs each time the focus leaves
// the recipe list, so while a recipe is chosen a price typed by hand is replaced then.
void PrimaryPriceDialog::proposeRecipePrice() {
    const std::optional<qint64> recipe = chosenKey(recipe_);
    if (!recipe) {
        // The price box keeps its text; clearing the proposal is what stops warnOfRecipePrice.
        recipePrice_ = 0;
        return;
    }
    try {
        const InventoryPricing::RecipePrice proposed = InventoryPricing::recipePrice(db_, *recipe);
        // A missing yield is reported, but the proposed price is still shown.
        if (proposed.yieldMissing)
            context_.prompter.inform(
                "A Yield must be specified in the Detail tab of the attached recipe to complete foodcosting");
        recipePrice_ = proposed.price;
        price_->setText(Money::currency(proposed.price));
        // With no yield unit to match, the unit already picked stays.
        if (proposed.yieldUnit.isEmpty())
            return;
        // The yield's unit by its name or by an alias of it ("LB" for pound).
        const std::optional<qint64> factor = factorInUse();
        const std::optional<ConversionUnit> named =
            factor ? UnitAliases::unitOf(db_, *factor, proposed.yieldUnit) : std::nullopt;
        // -1 stands both for a name the factor does not know and for a unit that is not in the
        // list; either way the unit is cleared, so that the recipe's price is not paired with a
        // unit left from before.
        const int unit = named ? unit_->findData(named->key) : -1;
        if (unit < 0) {
            unit_->setCurrentIndex(0);
            context_.prompter.inform(
                "The yield unit '" + proposed.yieldUnit +
                "' of the chosen recipe is not available for the current conversion item "
                "attached the this inventory item.");
            return;
        }
        unit_->setCurrentIndex(unit);
    } catch (const StoreError&) {
        context_.prompter.inform("The attached recipe cost cannot be retrieved.");
    }
}

// Compares amounts rather than text, so the way a price is written does not matter. Text that is
// not a number also counts as different. The typed price is left in place.
void PrimaryPriceDialog::warnOfRecipePrice() {
    if (recipePrice_ == 0 || Money::parse(price_->text()) == recipePrice_)
        return;
    context_.prompter.inform(
        "Any change made in the price of this inventory item will be over written        \n"
        "by the price of the attached recipe.\n"
        "To use a different price first delete the 'Use Recipe Cost' recipe.");
}

void PrimaryPriceDialog::openConversion() {
    ConversionPurpose purpose;
    purpose.returnMode = "Return2";
    purpose.factorKey = chosenKey(factor_);
    purpose.factorName = factor_->currentText();
    // The conversion window calls this back, so errors are handled here. It uses this dialog and
    // must not be called after the dialog is gone.
    purpose.refresh = [this](const std::optional<ConversionFactor>& selected) {
        try {
            // Lists the factors first, so that one just added there can be found by its key below.
            fillFactors();
            // An item that has a factor takes the one chosen there.
            if (storedFactor_ && selected) {
                factor_->setCurrentIndex(std::max(0, factor_->findData(selected->key)));
                fillUnits();
            }
        } catch (const StoreError& error) {
            context_.prompter.ask(
                {"Cannot open the database. " + error.text(), "Database Error", Prompter::Icon::Warning});
        }
    };
    ConversionWindow::openFor(context_, purpose);
}

// Delete clears the purveyor or the recipe by going to row 0, and the key goes no further. In the
// price box it edits the text as usual.
bool PrimaryPriceDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (watched == purveyor_) {
            purveyor_->setCurrentIndex(0);
            return true;
        }
        if (watched == recipe_) {
            recipe_->setCurrentIndex(0);
            recipePrice_ = 0;
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Opening a drop-down list or switching to another window also takes the focus, though the
        // user has not finished with the field. Without this test, messages would appear and the
        // price would be replaced at those moments.
        const bool left = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (left && watched == recipe_)
            proposeRecipePrice();
        if (left && watched == price_)
            warnOfRecipePrice();
    }
    return QDialog::eventFilter(watched, event);
}

// Each failed check puts the cursor in the field concerned and returns without closing. A blank
// price passes the first check, and whether it will do with the rest of the entry is decided by
// setPrimaryPrice.
void PrimaryPriceDialog::accept() {
    const QString priceText = price_->text().trimmed();
    if (!priceText.isEmpty() && !Money::parse(priceText)) {
        context_.prompter.inform("The price must be a valid number");
        price_->setFocus();
        return;
    }
    if (const QString problem = dateProblem(date_->text(), notAValidDate()); !problem.isEmpty()) {
        context_.prompter.inform(problem);
        date_->setFocus();
        return;
    }
    PrimaryPriceEntry entry;
    entry.unitKey = chosenKey(unit_);
    entry.price = Money::parse(priceText);
    entry.date = DateText::fromTyped(date_->text());
    entry.purveyorKey = chosenKey(purveyor_);
    entry.recipeKey = chosenKey(recipe_);
    // This is the choice in the list itself, without the fallback to storedFactor_ that
    // factorInUse makes.
    entry.factorKey = chosenKey(factor_);
    entry.saveAlternate = saveAlternate_->isChecked();
    try {
        OptionsRecord options(context_.state.optionsPath);
        if (InventoryPricing::setPrimaryPrice(db_, options, itemKey_, entry) ==
            InventoryPricing::PrimaryOutcome::NeedsAmountUnit) {
            context_.prompter.inform("Please choose both an amount \nand a unit");
            unit_->setFocus();
            return;
        }
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
        return;
    }
    QDialog::accept();
}

} // namespace pantrio
