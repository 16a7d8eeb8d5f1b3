/*
 * Builds the Inventory window on top of RecordWindow: the item's fields, its prices, allergens,
 * nutrition and the recipes that use it, plus the tools that work on the item or the whole
 * inventory. The overrides move a row into the controls and back, and refreshDependents() updates
 * what is read from other tables for the shown item. Changes of the primary price arrive as a
 * signal from the price lists and lead to a recalculation of recipe prices. Most commands first
 * check the Recipe window's lock and save pending edits, because the dialogs they open read the
 * database and not the controls.
 */
#include "windows/inventory/InventoryWindow.h"

#include "app/AppContext.h"
#include "app/BusyCursor.h"
#include "app/CommandGuard.h"
#include "app/ModalLoop.h"
#include "app/Prompter.h"
#include "app/WaitWindow.h"
#include "app/WindowManager.h"
#include "costing/ConversionCatalog.h"
#include "costing/InventoryPricing.h"
#include "costing/PriceChangeImpact.h"
#include "costing/PriceListFile.h"
#include "costing/RecipeLines.h"
#include "costing/RecipePricedItems.h"
#include "format/DateText.h"
#include "framework/AllergenChecks.h"
#include "framework/ControlValues.h"
#include "framework/NavigationButtons.h"
#include "framework/PickLists.h"
#include "framework/RecordFields.h"
#include "framework/ReportList.h"
#include "framework/ReportRun.h"
#include "framework/RichTextBox.h"
#include "records/MenuConditions.h"
#include "records/OrderSheet.h"
#include "records/RecordRows.h"
#include "store/InsertRow.h"
#include "store/OptionsRecord.h"
#include "store/StoreError.h"
#include "windows/conversion/ConversionWindow.h"
#include "windows/foodcost/FoodCostVarianceWindow.h"
#include "windows/inventory/AllergenListDialog.h"
#include "windows/inventory/CloseCountDialog.h"
#include "windows/inventory/InventoryPriceLists.h"
#include "windows/inventory/InventoryPrintTab.h"
#include "windows/inventory/InventoryViewWindow.h"
#include "windows/inventory/ItemFactsDialog.h"
#include "windows/inventory/NutritionBoxes.h"
#include "windows/inventory/OrderWindow.h"
#include "windows/inventory/ParDialog.h"
#include "windows/kitchencheck/KitchenCheckWindow.h"
#include "windows/pricelist/PriceImpactWindow.h"
#include "windows/pricelist/PriceListDialog.h"
#include "windows/pricelist/TryPriceDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace pantrio {

namespace {

const QString lockedMessage = QStringLiteral("You must return to the Recipe window before proceeding");
// The cell of a recipe row that holds the recipe's key; openRecipeRow() reads it.
constexpr int recipeKeyColumn = 2;

// A free function, because its result is handed to the base constructor, before any member of this
// window exists.
RecordWindowTraits inventoryTraits() {
    RecordWindowTraits traits =
        RecordWindowTraits::named(RecordKind::Inventory, WindowKind::Inventory, "Inventory",
                                  "Inventory - Pantrio", "Table of Contents - Inventory");
    traits.statusField = "Section";
    traits.activationTip = 29;
    traits.sortModes = {{"Name", TocMode::letters(), {}, " inventory in the database."},
                        {"Section, Name", TocMode::byField("Section, Name", "Section")},
                        {"Restaurant, Name", TocMode::byField("Restaurant, Name", "Restaurant")},
                        {"Purveyor_ID, Name",
                         TocMode::byReference("Purveyor_ID, Name", "Purveyor_ID", "Purveyor", "ID_Purveyor"),
                         "Purveyor, Name"}};
    using F = FilterField;
    // The control names in the first column are used again by addListAdder() and fillPickLists()
    // to reach these same filters, so a name changed here must change there too.
    traits.filterFields = {
        {"cboFtMenu", "Menu", {}, F::Menu, {}},
        {"txtFtName", "Name", "Name", F::Text, {}},
        {"txtFtDate", "Date", "mdy(Date)", F::Text, {}},
        {"cboFtSection", "Section", "Section", F::PickList, {}},
        {"cboFtRestaurant", "Restaurant", "Restaurant", F::PickList, {}},
        {"txtFtStockNo", "Stock Number", "StockNo", F::Text, {}},
        {"cboFtPurveyor", "Purveyor", "Purveyor_ID", F::KeyPick, {}},
    };
    // The order strings repeat those of sortModes above, entry for entry; change them together.
    traits.sortOptions = {{"   Inventory Name", "Name"},
                          {"   Section", "Section, Name"},
                          {"   Restaurant", "Restaurant, Name"},
                          {"   Purveyor", "Purveyor_ID, Name"}};
    traits.sortFilterTip = 34;
    traits.findQuestion = "Clear Inventory window filter and find inventory item?";
    traits.loadFailure = "There was a problem loading the Inventory. All the filters will be cleared";
    traits.onMenus = MenuConditions::items;
    return traits;
}

} // namespace

InventoryWindow::InventoryWindow(AppContext& context, QWidget* parent)
    : RecordWindow(context, inventoryTraits(), parent) {
    // Each page makes the controls its tab then focuses.
    QWidget* inventory = inventoryPage();
    addRecordTab(inventory, "Inventory", 30, name_);
    QWidget* detail = detailPage();
    addRecordTab(detail, "Detail", 32, date_);
    auto* print = new InventoryPrintTab;
    addPrintTab(print, 36, [print] { print->reset(); });
    // The report runs inside CommandGuard like the menu commands, with the tab's choices read at
    // the time of the request.
    connect(print, &InventoryPrintTab::printRequested, this, [this, print](bool toPdf) {
        CommandGuard::run(context_.prompter, [&] { printReport(*print, toPdf); });
    });
    // Loading waits until the pages exist, since clearFields() and showRow() use their controls.
    // It also belongs in this constructor and not the base's: in C++ the overrides of this class
    // are not reached while the base is being constructed.
    load();
    addListAdder(section_, "cboSectionX", "Section", "Section", "cboFtSection");
    addListAdder(restaurant_, "cboRestaurantX", "Restaurant", "Restaurant", "cboFtRestaurant");
    addCommands();
    // Wide enough for the primary price's columns and the price history beside them.
    resize(1000, 620);
}

QWidget* InventoryWindow::inventoryPage() {
    auto* page = new QWidget;
    name_ = fields().makeNameBox(page);
    note_ = new RichTextBox(page);
    note_->setObjectName("txtNote");
    note_->setTabChangesFocus(true);
    fields().track(note_);

    // The callbacks ask the window at the time of each call, so the price lists hold no database
    // reference or item name that could go out of date.
    PriceListsHost host;
    host.database = [this]() -> Database& { return database(); };
    host.saveRecord = [this] { return save(); };
    host.itemName = [this] { return name_->text(); };
    host.showTab = [this, page] { selectTabPage(page); };
    host.status = statusPanels();
    prices_ = new InventoryPriceLists(context_, host, page);
    // The order matters. Recipe prices are recalculated first, refreshDependents() then reads the
    // primary price again, and showStoredFactor() takes the factor from that fresh reading.
    connect(prices_, &InventoryPriceLists::primaryPriceChanged, this, [this] {
        recalculateRecipePrices();
        refreshDependents();
        showStoredFactor();
    });

    auto* noteLabel = new QLabel("N&ote:", page);
    noteLabel->setBuddy(note_);
    auto* columns = new QHBoxLayout;
    auto* noteColumn = new QVBoxLayout;
    noteColumn->addWidget(noteLabel);
    noteColumn->addWidget(note_, 1);
    // The prices have columns to show and a chart beside them; the note reads well narrower.
    columns->addLayout(noteColumn, 2);
    columns->addWidget(prices_, 3);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(name_);
    layout->addLayout(columns, 1);
    layout->addWidget(addNavigation());
    return page;
}

QWidget* InventoryWindow::detailPage() {
    auto* page = new QWidget;
    nameCopy_ = RecordFields::makeNameCopy(page, "txtName2");

    date_ = fields().makeDateBox(page);
    stockNumber_ = fields().makeBox(page, "txtStockNo");
    count_ = fields().makeBox(page, "txtCount", Qt::AlignRight);
    fields().requireNumber(count_, "The count must be a valid number");
    yield_ = fields().makeBox(page, "txtYieldPercent", Qt::AlignRight);
    // The value is a percentage and not a fraction: 80 means four fifths is used, while 0.8 lies
    // below the range and is refused.
    fields().requireNumberWithin(
        yield_, 1, 100,
        "The usable yield must be a number from 1 to 100: the percent of what is "
        "bought that is used once trimmed or peeled. Leave it empty when all of it is.");
    countUnit_ = new QLabel(page);
    countUnit_->setObjectName("lblCountUnit");
    section_ = pickOnlyList("cboSection", page);
    restaurant_ = pickOnlyList("cboRestaurant", page);
    factor_ = pickOnlyList("cboConvName", page);
    // Tracked lists count as edited when their choice changes, which is why code that sets the
    // factor for the user does so inside withoutTracking().
    for (QComboBox* list : {section_, restaurant_, factor_})
        fields().track(list);

    recipes_ = new ReportList({{"Recipe name", 2000}, {"Chapter", 1275}, {QString(), 0, true}}, page);
    recipes_->setObjectName("lvRecipe");
    // Lets eventFilter() open the selected recipe on Return, like a double click.
    recipes_->installEventFilter(this);
    connect(recipes_, &QTreeWidget::itemDoubleClicked, this, &InventoryWindow::openRecipeRow);

    // This local layout hides the inherited fields() for the rest of the method, so the calls
    // below have to be written RecordWindow::fields().
    auto* fields = new QFormLayout;
    fields->addRow("D&ate", date_);
    fields->addRow("Stock N&umber", stockNumber_);
    auto* count = new QHBoxLayout;
    count->addWidget(count_);
    count->addWidget(countUnit_, 1);
    auto* countLabel = new QLabel("Cou&nt", page);
    countLabel->setBuddy(count_);
    fields->addRow(countLabel, count);
    fields->addRow("S&ection", section_);
    fields->addRow("&Restaurant", restaurant_);
    fields->addRow("Conversion &Factor", factor_);
    auto* yield = new QHBoxLayout;
    yield->addWidget(yield_);
    yield->addWidget(new QLabel("% of what is bought is used", page), 1);
    auto* yieldLabel = new QLabel("Usable &Yield", page);
    yieldLabel->setBuddy(yield_);
    fields->addRow(yieldLabel, yield);

    auto* recipeFrame = new QGroupBox("Recipes containing current item", page);
    auto* recipeLayout = new QVBoxLayout(recipeFrame);
    recipeLayout->addWidget(recipes_);
    allergens_ = new AllergenChecks(page);
    allergens_->setAccessibleName("Allergens it contains");
    // The ticks are not part of fieldValues(); passing their signal on as an edit is what makes a
    // change of ticks alone count as one to save.
    connect(allergens_, &AllergenChecks::edited, &RecordWindow::fields(), &RecordFields::edited);
    auto* allergenFrame = new QGroupBox("Allergens it contains", page);
    auto* allergenLayout = new QVBoxLayout(allergenFrame);
    allergenLayout->addWidget(allergens_);
    nutrition_ = new NutritionBoxes(RecordWindow::fields(), page);
    auto* lists = new QHBoxLayout;
    lists->addWidget(recipeFrame, 2);
    lists->addWidget(allergenFrame, 1);
    lists->addWidget(nutrition_, 0);

    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addWidget(addPictureFrame(page), 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(nameCopy_);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    layout->addWidget(addNavigation());
    return page;
}

void InventoryWindow::addCommands() {
    QMenu* pricing = editMenu()->addMenu("&Pricing");
    const struct {
        const char* text;
        Qt::Key key;
        void (InventoryPriceLists::*command)();
    } priceCommands[] = {
        {"Add/Change Primary Price", Qt::Key_A, &InventoryPriceLists::changePrimaryPrice},
        {"Add Alternate Price", Qt::Key_B, &InventoryPriceLists::addAlternatePrice},
        {"Change Alternate Price", Qt::Key_E, &InventoryPriceLists::changeAlternatePrice},
        {"Delete Alternate Price", Qt::Key_D, &InventoryPriceLists::deleteAlternatePrice},
    };
    for (const auto& c : priceCommands) {
        // The member pointer is copied into the lambda, as the table does not outlive this method,
        // and the command runs on the price lists, which own the dialogs.
        QAction* action = pricing->addAction(c.text, prices_,
                                             guarded([this, command = c.command] { (prices_->*command)(); }));
        action->setShortcut(QKeySequence(Qt::CTRL | c.key));
    }

    // Taken before anything is added: it is the entry that ends the menu now, and Details,
    // Ordering and Par Calculations are all placed ahead of it.
    QAction* list = viewMenu()->actions().last();
    auto* details = new QAction("&Details", this);
    connect(details, &QAction::triggered, this, guarded([this] { openDetails(); }));
    viewMenu()->insertAction(list, details);
    addCommand(
        viewMenu(), "&Inventory Ordering", [this] { openOrdering(); }, list);
    // The tools are gathered in groups by the permission they need, so that refuseTools() can
    // refuse a whole group. A new tool belongs in the group whose permission it requires.
    const QList<QAction*> itemTools{
        addCommand(
            viewMenu(), "&Par Calculations", [this] { openParCalculations(); }, list),
        addCommand(fileMenu(), "Import Item &Facts...", [this] { importItemFacts(); })};
    const QList<QAction*> priceTools{
        addCommand(fileMenu(), "Import Price &List...", [this] { importPriceList(); }),
        addTool("Price Change &Impact...", [this] { showPriceChangeImpact(); })};
    const QList<QAction*> costTools{
        addTool("&Kitchen Check...", [this] { KitchenCheckWindow::showFor(context_, this); }),
        addTool("Food Cost &Variance...", [this] {
            FoodCostVarianceWindow variance(context_, database(), this);
            ModalLoop::exec(variance);
        })};
    refuseTools(pricing, priceTools, costTools,
                itemTools + QList<QAction*>{addTool("A&llergens...", [this] { openAllergenList(); }),
                                            addTool("Close Co&unt...", [this] { closeCount(); })});
}

// Withholding hides the price lists but keeps them filled with the item's unit and factor, which
// showCountUnit() and showStoredFactor() still read.
void InventoryWindow::withholdFrom(KitchenRole role) {
    if (!KitchenRoles::seesCosts(role))
        prices_->withhold();
}

// The three permissions are tested separately, so a role can lose several groups. The early return
// belongs to the cost test alone; a further test has to come before it.
void InventoryWindow::refuseTools(QMenu* pricing, const QList<QAction*>& priceTools,
                                  const QList<QAction*>& costTools, const QList<QAction*>& itemTools) {
    if (!KitchenRoles::managesPrices(role())) {
        // Refusing the submenu's own action covers its four price commands together.
        refuse(pricing->menuAction(), KitchenRoles::whoManagesPrices());
        for (QAction* tool : priceTools)
            refuse(tool, KitchenRoles::whoManagesPrices());
    }
    if (!KitchenRoles::changesRecords(role(), RecordKind::Inventory))
        for (QAction* tool : itemTools)
            refuse(tool, KitchenRoles::whoMay(RecordKind::Inventory));
    if (KitchenRoles::seesCosts(role()))
        return;
    for (QAction* tool : costTools)
        refuse(tool, KitchenRoles::whoSeesCosts());
}

void InventoryWindow::clearFields() {
    for (QLineEdit* box : {name_, nameCopy_, date_, stockNumber_, count_, yield_})
        box->clear();
    nutrition_->clear();
    // The remembered yield and allergens are cleared along with their controls. Otherwise
    // postAlso() would compare a new item with the one shown before it.
    shownYield_.clear();
    note_->clear();
    countUnit_->clear();
    for (QComboBox* list : {section_, restaurant_})
        clearListValue(list);
    factor_->setCurrentIndex(0); // its empty entry
    shownAllergens_.clear();
    allergens_->showContained({});
}

void InventoryWindow::showRow(const QVariantMap& row) {
    const auto text = [&](const char* field) { return row.value(field).toString(); };
    name_->setText(text("Name"));
    nameCopy_->setText(text("Name"));
    note_->setStoredText(text("Note"));
    date_->setText(DateText::toDisplay(text("Date")));
    showListValue(section_, text("Section"));
    showListValue(restaurant_, text("Restaurant"));
    stockNumber_->setText(text("StockNo"));
    count_->setText(numberText(row.value("Count")));
    // The box and the remembered text get the same string, so postAlso() sees a difference when
    // the text has changed since the row was shown.
    yield_->setText(shownYield_ = numberText(row.value("YieldPercent")));
    nutrition_->showRow(row);
    // A factor missing from the list gives -1, which max() turns into 0, the empty entry.
    factor_->setCurrentIndex(std::max(0, factor_->findData(row.value("ConversionItem_ID"))));
    // Kept in step with the ticks: this is the state postAlso() compares them with when the item
    // is saved.
    shownAllergens_ = Allergens::ofItem(database(), row.value("ID_Inventory").toLongLong());
    allergens_->showContained(shownAllergens_);
}

FieldValues InventoryWindow::fieldValues() const {
    FieldValues values;
    // An empty name is left out of the values, whereas the other empty boxes are passed on as null
    // and clear what was stored. The price and the purveyor are not among the values, as the price
    // dialogs handle them.
    if (!name_->text().isEmpty())
        values.append({"Name", name_->text()});
    values.append({"Note", textOrNull(note_->plainText())});
    values.append({"Restaurant", textOrNull(restaurant_->currentText())});
    values.append({"Section", textOrNull(section_->currentText())});
    values.append({"StockNo", textOrNull(stockNumber_->text())});
    values.append({"Count", numberOrNull(count_->text())});
    values.append({"YieldPercent", numberOrNull(yield_->text())});
    nutrition_->appendTo(values);
    // The empty entry has no key and is stored as null, meaning that the item has no factor.
    const std::optional<qint64> factor = chosenKey(factor_);
    values.append({"ConversionItem_ID", factor ? QVariant(*factor) : QVariant()});
    return values;
}

void InventoryWindow::fillPickLists() {
    fillPickList(section_, "Section", "cboFtSection");
    fillPickList(restaurant_, "Restaurant", "cboFtRestaurant");
    sortFilterTab()->setPickItems("cboFtMenu", valuesOf("Menu", "Name"));
    sortFilterTab()->setPickKeys("cboFtPurveyor", namesOf(RecordKind::Purveyor));
    fillFactors();
    allergens_->setAllergens(Allergens::list(database()));
}

void InventoryWindow::openAllergenList() {
    AllergenListDialog list(database(), context_.prompter, this);
    // The result is not looked at: the dialog writes each change at once, so the list may differ
    // however it was closed.
    ModalLoop::exec(list);
    // The ticks stay where they were, a renamed one under its new name.
    allergens_->setAllergens(Allergens::list(database()));
}

void InventoryWindow::postAlso(Database& db, qint64 key) {
    // A kitchen that never declared an allergen is left without the tables until one is ticked.
    const QList<qint64> contained = allergens_->contained();
    // With allergens 2 and 5 shown and still ticked, nothing is written; with 5 unticked, the item
    // is set to 2 alone.
    if (contained != shownAllergens_)
        Allergens::setForItem(db, key, contained);
    // What a line of the item costs changes with its yield, and so do the items priced from
    // recipes that use it.
    if (yield_->text() != shownYield_)
        RecipePricedItems::markStale(db);
}

void InventoryWindow::fillFactors() {
    const auto factors = ConversionCatalog::choices(ConversionCatalog(database()).factors());
    // Refilling changes the list's current entry, which would otherwise count as an edit by the
    // user. The choice is kept by key and not by position, since added or removed factors shift
    // the entries; a factor that is gone falls back to the empty entry.
    withoutTracking([&] {
        const QVariant chosen = factor_->currentData();
        setKeyedChoices(factor_, factors);
        factor_->setCurrentIndex(std::max(0, factor_->findData(chosen)));
    });
}

void InventoryWindow::conversionsChanged() {
    try {
        fillFactors();
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    // Reached after a failed refill too, as prices, unit and recipes are read on their own.
    refreshDependents();
}

void InventoryWindow::startNewRecord() {
    // A new item proposes no factor: the first one by name would be a guess stored as a choice. Its
    // lists have nothing to show yet.
    factor_->setCurrentIndex(0);
    prices_->showItem(std::nullopt);
    recipes_->clear();
}

// Brings all that depends on the shown item up to date. With no key, the price lists and the
// details window are still told, so they stop showing the previous item, and the recipe list stays
// empty.
void InventoryWindow::refreshDependents() {
    const std::optional<qint64> key = shownKey();
    prices_->showItem(key);
    // Must follow showItem(): the unit comes from the primary price that call has just read.
    showCountUnit();
    recipes_->clear();
    if (viewWindow_)
        viewWindow_->showItem(key);
    if (!key)
        return;
    try {
        // A use without a recipe key gets an empty key cell, and openRecipeRow() then answers that
        // there is no recipe to open.
        for (const ItemUse& use : RecipeLines::recipesUsing(database(), *key))
            recipes_->addRow(
                {use.recipeName, use.chapter, use.recipeKey ? QString::number(*use.recipeKey) : QString()});
    } catch (const StoreError&) {
        context_.prompter.inform("There are no current Inventory records");
    }
    if (recipes_->topLevelItemCount() == 0)
        recipes_->addRow({"No recipes for this item"});
    recipes_->fitColumnsToCells();
}

void InventoryWindow::showStoredFactor() {
    // The primary price may have changed the item's factor.
    const std::optional<qint64> factor = prices_->primaryPrice().factorKey;
    // The factor shown here is already stored. Setting it untracked and remembering the state as
    // stored keeps it from being taken for an unsaved edit. An item without a factor gets the
    // empty entry.
    withoutTracking([&] { factor_->setCurrentIndex(factor ? std::max(0, factor_->findData(*factor)) : 0); });
    rememberStored();
}

void InventoryWindow::showCountUnit() {
    countUnit_->setText(prices_->primaryPrice().unit);
}

void InventoryWindow::recalculateRecipePrices() {
    const BusyCursor busy;
    // Panel 1 is put back from this copy; panel 2 is written again by showSortStatus(). Both
    // happen after a failed recalculation as well.
    const QString panel = statusText(1);
    setStatus(1, "Recalculating prices in recipes...");
    setStatus(2, "Posting inventory prices....");
    try {
        RecipePricedItems::recalculate(database());
    } catch (const StoreError&) {
        // The flag stays set: the next change tries again.
    }
    setStatus(1, panel);
    showSortStatus();
}

void InventoryWindow::copiedAsNew(qint64 original, qint64 copy) {
    // The copy is priced like the item it came from.
    try {
        const QVariantMap row =
            RecordRows::read(database(), RecordTable::of(RecordKind::Inventory), original);
        // Written straight to the copy's row because price, purveyor and unit are not part of
        // fieldValues(), so saving the copy would not carry them over.
        updateRow(database(), "Inventory", copy,
                  {{"Price", row.value("Price")},
                   {"Purveyor_ID", row.value("Purveyor_ID")},
                   {"ConversionItem_ID", row.value("ConversionItem_ID")},
                   {"Conversion_ID", row.value("Conversion_ID")}});
        // And contains what it contains.
        if (const QList<qint64> contained = Allergens::ofItem(database(), original); !contained.isEmpty())
            Allergens::setForItem(database(), copy, contained);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    // Runs after the writes, so the price lists read the copied price and unit.
    refreshDependents();
}

void InventoryWindow::printReport(const InventoryPrintTab& choices, bool toPdf) {
    if (refusedWhileLocked())
        return;
    QString pdfPath;
    // For a PDF an empty path means that no file was chosen, and nothing is printed. For the
    // preview the path stays empty, and ReportRun is given it that way.
    if (toPdf && (pdfPath = ReportRun::askPdfPath(context_, this, choices.reportName())).isEmpty())
        return;
    ReportRun run(context_, this, pdfPath, statusPanels());
    run.showStatus("Setting up print functions...");
    run.run(database(), [&] {
        // The report gets the window's current filter, so it covers the items selected there and
        // not the whole inventory.
        PrintJob job =
            InventoryReports::fill(database(), filterStatement(), choices.report(), choices.order());
        run.showStatus("Printing..........");
        run.showWait("Loading print functions... Please Be Patient!");
        return job;
    });
}

void InventoryWindow::importPriceList() {
    // The guard shared by the tools below: refuse while the Recipe window waits, and save unless
    // just browsing. A save that fails ends the command, since the record is read again afterwards
    // and the pending edits have to be stored by then.
    if (refusedWhileLocked() || (mode() != Mode::Browse && !save()))
        return;
    const QString path = context_.dialogs.openFileName(
        this, "Import Price List", "Price Lists (*.csv *.txt *.CSV *.TXT);;All Files (*)");
    if (path.isEmpty())
        return;
    try {
        PriceListTable table = PriceListFile::readFile(path, PriceListFile::Sheet::PriceList);
        PriceListDialog dialog(context_, database(), path, std::move(table), this);
        // applied() is tested before it is dereferenced below; an accepted dialog without a number
        // is treated as nothing applied.
        if (ModalLoop::exec(dialog) != QDialog::Accepted || !dialog.applied())
            return;
        // The import writes to the table behind the window's back, so the shown record has to be
        // read again.
        reshowCurrent();
        context_.prompter.inform(
            QString("%1 prices were applied from the price list.").arg(*dialog.applied()));
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

void InventoryWindow::closeCount() {
    // The dialog counts and closes what the Inventory table holds, so a count just typed must be
    // saved first or it would be missing from the day.
    if (refusedWhileLocked() || (mode() != Mode::Browse && !save()))
        return;
    CloseCountDialog dialog(database(), context_.prompter, this);
    if (ModalLoop::exec(dialog) == QDialog::Accepted && dialog.closed())
        context_.prompter.inform(QString("The count was closed: %1 items.").arg(*dialog.closed()));
}

void InventoryWindow::importItemFacts() {
    if (refusedWhileLocked() || (mode() != Mode::Browse && !save()))
        return;
    const QString path = context_.dialogs.openFileName(
        this, "Import Item Facts", "Product Sheets (*.csv *.txt *.CSV *.TXT);;All Files (*)");
    if (path.isEmpty())
        return;
    try {
        // The sheet is read and matched before the dialog opens, so an unreadable file ends in the
        // catch below without the dialog being shown.
        ItemFactsDialog dialog(
            database(), context_.prompter, path,
            ItemFactsImport::read(database(), PriceListFile::readFile(path, PriceListFile::Sheet::ItemFacts)),
            this);
        if (ModalLoop::exec(dialog) != QDialog::Accepted || !dialog.written())
            return;
        reshowCurrent();
        context_.prompter.inform(
            *dialog.written() == 1
                ? QString("1 item was given its facts from the sheet.")
                : QString("%1 items were given their facts from the sheet.").arg(*dialog.written()));
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

// What a new price of the shown item would do, before it is given.
void InventoryWindow::showPriceChangeImpact() {
    if (refusedWhileLocked() || (mode() != Mode::Browse && !save()))
        return;
    // An empty window has no current item, so there is nothing to try a price on.
    const std::optional<qint64> key = currentKey();
    if (!key)
        return;
    try {
        TryPriceDialog ask(database(), context_.prompter, *key, name_->text(), this);
        // Tested before the dialog is run, because a price cannot be entered without a unit to
        // give it in.
        if (!ask.hasUnits()) {
            context_.prompter.inform("The item has no conversion factor with units to price it in.");
            return;
        }
        if (ModalLoop::exec(ask) != QDialog::Accepted)
            return;
        // Declared outside the block so that the result outlives the busy cursor, which ends with
        // the block, before the window opens and waits for the user.
        PriceImpact impact;
        {
            const BusyCursor busy;
            impact = PriceChangeImpact::of(database(), {ask.change()});
        }
        PriceImpactWindow window(
            context_, QString("A price of %1 for %2").arg(ask.priceText(), name_->text()), impact, this);
        ModalLoop::exec(window);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

// The lock is a text in the shared state, set to "Disable" while the user has to return to the
// Recipe window. It is read on each call, so it follows the state without being told.
bool InventoryWindow::locked() const {
    return context_.state.returnLock == "Disable";
}

// Tells the user and returns true when the command must stop, so callers simply return on true.
// Use locked() where no message is wanted.
bool InventoryWindow::refusedWhileLocked() {
    if (!locked())
        return false;
    context_.prompter.inform(lockedMessage);
    return true;
}

bool InventoryWindow::isDriven() const {
    return locked();
}

// False means the caller should not open the window itself. For the Conversion window that is so
// because it has been opened here already, with the factor chosen in the box, saved or not.
bool InventoryWindow::mayOpen(WindowKind kind) {
    if (!locked())
        return true;
    if (kind == WindowKind::Conversion) {
        // The finder waits on this window: the Conversion window shows the item's factor instead.
        ConversionPurpose purpose;
        purpose.factorKey = chosenKey(factor_);
        purpose.factorName = factor_->currentText();
        ConversionWindow::openFor(context_, purpose);
        return false;
    }
    context_.prompter.inform(lockedMessage);
    return false;
}

void InventoryWindow::openRecipeRow() {
    // A new record has no stored uses, and leaving it for another window would leave it unsaved,
    // so this is asked before the lock and the key.
    if (mode() == Mode::NewRecord) {
        context_.prompter.inform("Please save a new record before using this feature");
        return;
    }
    if (refusedWhileLocked())
        return;
    const QString key = recipes_->currentCell(recipeKeyColumn);
    if (key.isEmpty()) {
        context_.prompter.inform("There is no recipe available.");
        return;
    }
    // Set before the window opens, so the name is already in the shared state while the Recipe
    // window is being built. The record itself is then found by key, which tells recipes of the
    // same name apart.
    context_.state.soughtName = recipes_->currentCell(0);
    if (auto* recipe = qobject_cast<RecordWindow*>(context_.windows.open(WindowKind::Recipe)))
        recipe->findRecord(key.toLongLong());
}

void InventoryWindow::openDetails() {
    if (refusedWhileLocked())
        return;
    // The details window reads the item from the table, so unsaved edits would not appear in it.
    if (mode() != Mode::Browse && !save())
        return;
    // One details window is used again while it exists; refreshDependents() moves it along when
    // another item is shown.
    if (!viewWindow_) {
        viewWindow_ = new InventoryViewWindow(context_.state.kitchenPath, this);
        viewWindow_->setAttribute(Qt::WA_DeleteOnClose);
    }
    viewWindow_->showItem(currentKey());
    viewWindow_->showNormal();
    viewWindow_->raise();
}

void InventoryWindow::openOrdering() {
    if (refusedWhileLocked())
        return;
    // A sheet with typed lines is settled before it is built again.
    if (order_ && order_->isVisible() && !order_->settle())
        return;
    // The sheet is built from stored rows, so the save comes first, and a failure of either leaves
    // the order window as it was.
    if (!save() || !buildOrderSheet())
        return;
    if (!order_) {
        OrderHost host;
        host.database = [this]() -> Database& { return database(); };
        host.rebuild = [this] { return buildOrderSheet(); };
        host.showItem = [this](qint64 item) {
            // The window comes forward when the item is found; otherwise the order sheet stays in
            // front.
            if (findRecord(item)) {
                showRecordTab();
                showNormal();
                raise();
                activateWindow();
            }
        };
        host.closeAll = [this] { closeAll(); };
        order_ = new OrderWindow(context_, host, this);
    }
    order_->showSheet();
    order_->showNormal();
    order_->raise();
    order_->activateWindow();
}

// Used both when ordering is opened and when the order window asks for a rebuild. The sheet takes
// this window's filter and sort order, so it lists the same items in the same order. False means
// the error has been told already.
bool InventoryWindow::buildOrderSheet() {
    WaitWindow wait("Loading Ordering... Please Be Patient!");
    wait.show();
    const BusyCursor busy;
    try {
        OrderSheet::build(database(), filterStatement(), sortOrder());
        return true;
    } catch (const StoreError&) {
        context_.prompter.inform(
            "There was an error in the database while loading this window. Please contact "
            "Pantrio technical support.");
        return false;
    }
}

void InventoryWindow::openParCalculations() {
    if (refusedWhileLocked())
        return;
    // The pars belong to the stored item: pending edits go first.
    if (!save() || !currentKey())
        return;
    ParDialog dialog(database(), *currentKey(), prices_->primaryPrice().unit, context_.prompter, this);
    // Connected before the dialog runs, so an open order sheet shows new pars as they are stored.
    // The connection ends with the dialog.
    if (order_)
        connect(&dialog, &ParDialog::stored, order_, &OrderWindow::showPars);
    ModalLoop::exec(dialog);
}

void InventoryWindow::closeCompanions() {
    if (viewWindow_)
        viewWindow_->close();
    if (order_)
        order_->close();
}

void InventoryWindow::closeEvent(QCloseEvent* event) {
    // The order sheet was built from this window's selection and closes with it.
    if (order_ && order_->isVisible()) {
        const Prompter::Button answer = context_.prompter.ask(
            {"Closing the Inventory with Ordering still open could clear all the applied filters.\nProceed "
             "with "
             "closing Inventory?",
             "Close Inventory", Prompter::Icon::Question,
             Prompter::Buttons(Prompter::Yes) | Prompter::No | Prompter::Cancel, Prompter::No});
        // Only Yes goes on to close. No saves the record, brings the order sheet forward and keeps
        // both windows open; Cancel keeps them open and does nothing else. No is the default
        // answer.
        if (answer != Prompter::Yes) {
            if (answer == Prompter::No) {
                save();
                order_->raise();
                order_->activateWindow();
            }
            // An accepted close event would close the window even though the base class was not
            // called, so it has to be ignored explicitly.
            event->ignore();
            return;
        }
    }
    RecordWindow::closeEvent(event);
}

bool InventoryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == recipes_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openRecipeRow();
            // Return is used up here; other keys, and events of other watched objects, go on to
            // the base filter.
            return true;
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

} // namespace pantrio
