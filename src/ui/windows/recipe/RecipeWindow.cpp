/*
 * Runs the window in which recipes are browsed, edited, costed, printed and combined, on top of
 * the general RecordWindow. The page methods create the controls, showRow fills them from a stored
 * row, and fieldValues turns them back into column values for saving. The costing tab, prep list,
 * menu frame and recipe picker reach this window through host structs of callbacks, so they see
 * its current database and recipe at the time of each call. Commands that work on stored rows save
 * pending edits first, and reshow or refreshDependents brings the screen back in line afterwards.
 * Changes to quantities also pass through costsChanged, which marks the costs derived from them as
 * stale.
 */
#include "windows/recipe/RecipeWindow.h"

#include "app/AppContext.h"
#include "app/ModalLoop.h"
#include "app/Prompter.h"
#include "app/Tips.h"
#include "app/WindowManager.h"
#include "costing/PriceListFile.h"
#include "costing/RecipeBulk.h"
#include "costing/RecipeNutrition.h"
#include "costing/RecipePricedItems.h"
#include "costing/SalesImport.h"
#include "format/DateText.h"
#include "format/Money.h"
#include "framework/AttachedFileBox.h"
#include "framework/ContainsLine.h"
#include "framework/ControlValues.h"
#include "framework/FocusRules.h"
#include "framework/NavigationButtons.h"
#include "framework/NutritionPanel.h"
#include "framework/PickLists.h"
#include "framework/RatingColumn.h"
#include "framework/RecordFields.h"
#include "framework/ReportRun.h"
#include "framework/RichTextBox.h"
#include "lists/RecordListWindow.h"
#include "records/Allergens.h"
#include "records/MenuConditions.h"
#include "records/MenuLinks.h"
#include "records/RecordRows.h"
#include "store/OptionsRecord.h"
#include "store/StoreError.h"
#include "windows/foodcost/FoodCostVarianceWindow.h"
#include "windows/kitchencheck/KitchenCheckWindow.h"
#include "windows/menu/MenusOfRecordFrame.h"
#include "windows/recipe/CostingTab.h"
#include "windows/recipe/MultiplyDialog.h"
#include "windows/recipe/PrepWindow.h"
#include "windows/recipe/RecipeFieldWindow.h"
#include "windows/recipe/RecipePrintTab.h"
#include "windows/recipe/RecipeViewWindow.h"
#include "windows/recipe/SalesImportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

namespace {

RecordWindowTraits recipeTraits() {
    RecordWindowTraits traits = RecordWindowTraits::named(RecordKind::Recipe, WindowKind::Recipe, "Recipe",
                                                          "Recipes - Pantrio", "Table of Contents - Recipes");
    traits.statusField = "Chapter";
    traits.activationTip = 15;
    // The names in this list are keys: the second text of each sortOptions entry below repeats one
    // of them, so renaming a mode means changing both places.
    traits.sortModes = {
        {"Name", TocMode::letters()},
        {"Savory, Name", TocMode::fixedGroups("Savory, Name", "Savory", {"(None)", "Savory", "Sweet"})},
        {"Chapter, Name", TocMode::byField("Chapter, Name", "Chapter", true).withNoneAlways()},
        {"Date, Name", TocMode::byDate("Date, Name", "Date").withNoneAlways()},
        {"SortNumber, Name", TocMode::single("SortNumber, Name", "Recipes by Sort Number")}};
    using F = FilterField;
    // Each row gives the control's object name, its caption, the column or expression it is
    // matched against, and the kind of control. fillPickLists and addPickListAdders refer to the
    // pick lists by these object names. The date is matched through mdy(Date), not against the raw
    // column, and Menu has no column because belonging to a menu is not stored in the recipe's
    // row; onMenus supplies that condition.
    traits.filterFields = {
        {"txtFtName", "Name", "Name", F::Text, {}},
        {"txtFtIngredient", "Ingredient", "Ingredient", F::Text, {}},
        {"txtFtDescription", "Description", "Description", F::Text, {}},
        {"txtFtInstruction", "Instruction", "Instruction", F::Text, {}},
        {"txtFtDate", "Date", "mdy(Date)", F::Text, {}},
        {"txtFtSource", "Source", "Source", F::Text, {}},
        {"txtFtNote", "Note", "Note", F::Text, {}},
        {"chkFtBookmark", "Bookmark", "Bookmark", F::Check, {}},
        {"cboFtChapter", "Chapter", "Chapter", F::PickList, {}},
        {"cboFtSavory", "Savory or Sweet", "Savory", F::PickList, {"Savory", "Sweet"}},
        {"cboFtRestaurant", "Restaurant", "Restaurant", F::PickList, {}},
        {"cboFtMenu", "Menu", {}, F::Menu, {}},
        {"cboFtIndex1", "Index", "Index1", F::PickList, {}},
        {"txtFtAttachFile", "Attached File", "attachfilename", F::Text, {}},
        {"cboFtReference", "Reference", "Reference", F::PickList, {}},
    };
    traits.sortOptions = {{"   Recipe Name", "Name"},
                          {"   Savory and Sweet", "Savory, Name"},
                          {"   Chapter", "Chapter, Name"},
                          {"   Date", "Date, Name"},
                          {"   Sort Order", "SortNumber, Name"}};
    traits.sortFilterTip = 20;
    traits.expandTip = 1;
    traits.findQuestion = "Clear Recipe window filter and find Recipe?";
    traits.loadFailure = "There was a problem loading the Recipes. All the filters will be cleared";
    traits.onMenus = MenuConditions::recipes;
    return traits;
}

// Editable lists accept values that are not among their entries, which is why showRow fills the
// two kinds by different calls.
QComboBox* pickList(const char* name, bool editable, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(editable);
    return list;
}

} // namespace

// The order matters here. The pages are built first because they create the controls that the
// tabs, tools and overrides use, and load comes after all tabs since filling the form touches
// controls on several of them. The event filter and the menu tool likewise need description_ and
// menus_, which detailPage sets.
RecipeWindow::RecipeWindow(AppContext& context, QWidget* parent)
    : RecordWindow(context, recipeTraits(), parent) {
    // Each page makes the controls its tab then focuses.
    QWidget* recipe = recipePage();
    addRecordTab(recipe, "Recipe", 16, name_);
    QWidget* detail = detailPage();
    addRecordTab(detail, "Detail", 13, description_, [this] { showWhatIsInIt(); });
    QWidget* costing = costingPage();
    // The lines belong to a saved recipe: a new one is saved before the tab shows anything.
    addRecordTab(
        costing, "Costing", 18, costing_->list(), [this] { costing_->showRecipe(currentKey()); },
        [this] { return saveNewRecordFirst(); });
    print_ = new RecipePrintTab;
    nameCopies_ << print_->nameCaption();
    addPrintTab(print_, 22, [this] { print_->reset(); });
    connect(print_->command("cmdPrint"), &QPushButton::clicked, this,
            guarded([this] { printRecipes(false); }));
    connect(print_->command("cmdExportPdf"), &QPushButton::clicked, this,
            guarded([this] { printRecipes(true); }));
    connect(print_->command("cmdPrintTOC"), &QPushButton::clicked, this,
            guarded([this] { printContents(); }));
    connect(print_->command("cmdPrintPrep"), &QPushButton::clicked, this,
            guarded([this] { printPrep(false); }));
    load();
    addPickListAdders();
    // The last View entry at this point serves as the anchor: inserting each companion before it
    // keeps them in the order written, with this entry after them. The Prep List command is given
    // the same anchor further down.
    QAction* list = viewMenu()->actions().last();
    const struct {
        const char* text;
        std::function<void()> open;
    } companions[] = {{"&Details", [this] { openDetails(); }},
                      {"D&escription", [this] { openFieldWindow(RecipeFieldWindow::Description); }},
                      {"&Ingredients", [this] { openFieldWindow(RecipeFieldWindow::Ingredient); }}};
    for (const auto& companion : companions) {
        auto* action = new QAction(companion.text, this);
        connect(action, &QAction::triggered, this, guarded(companion.open));
        viewMenu()->insertAction(list, action);
    }
    description_->installEventFilter(this);
    // A QPlainTextEdit receives its keys itself but its mouse events through the viewport, so both
    // are watched; with only the first, a double click would not open the Description window.
    description_->viewport()->installEventFilter(this);
    QAction* combine = addTool("&Combine Recipes...", [this] { openCombine(); });
    QAction* toMenu = addTool("&Add Recipe to Menu...", [this] { menus_->addToMenu(); });
    toMenu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    // Commands the login's role may not use stay in the menu but are refused, with the text of who
    // may use them. Combining writes to recipes and adding to a menu writes to menus, so the two
    // are checked against different record kinds.
    if (!KitchenRoles::changesRecords(role(), RecordKind::Recipe))
        refuse(combine, KitchenRoles::whoMay(RecordKind::Recipe));
    if (!KitchenRoles::changesRecords(role(), RecordKind::Menu))
        refuse(toMenu, KitchenRoles::whoMay(RecordKind::Menu));
    QList<QAction*> costTools{
        addTool("&Kitchen Check...", [this] { KitchenCheckWindow::showFor(context_, this); }),
        addTool("Food Cost &Variance...", [this] {
            FoodCostVarianceWindow variance(context_, database(), this);
            ModalLoop::exec(variance);
        })};
    addAttachment(attachedFile_);
    costTools << addCommand(fileMenu(), "Import Sa&les...", [this] { importSales(); });
    addCommand(
        viewMenu(), "&Prep List", [this] { openPrepList(); }, list);
    refuseCostTools(costTools, addItemizedIngredientsMenu());
}

// A cook sees no cost: no Costing tab, no costed print.
void RecipeWindow::withholdFrom(KitchenRole role) {
    if (KitchenRoles::seesCosts(role))
        return;
    costing_->withhold();
    // Only the tab goes away. The CostingTab object has to live on, because clearFields, showRow
    // and fieldValues still go through its selling price and food cost boxes for each recipe.
    withdrawTab(costing_);
    print_->withholdCosts(KitchenRoles::whoSeesCosts());
}

void RecipeWindow::refuseCostTools(const QList<QAction*>& costTools, QMenu* itemized) {
    if (KitchenRoles::seesCosts(role()))
        return;
    for (QAction* tool : costTools)
        refuse(tool, KitchenRoles::whoSeesCosts());
    refuse(itemized->menuAction(), KitchenRoles::whoSeesCosts());
}

void RecipeWindow::importSales() {
    // Edits in progress are saved before the import, and a save that is refused ends the command
    // before any file is asked for.
    if (mode() != Mode::Browse && !save())
        return;
    const QString path =
        context_.dialogs.openFileName(this, "Import Sales", "Sales (*.csv *.txt *.CSV *.TXT);;All Files (*)");
    if (path.isEmpty())
        return;
    try {
        // The file is read while the dialog is being constructed, so a StoreError from reading it
        // lands in the same catch as one from the dialog, and no dialog appears.
        SalesImportDialog dialog(database(), context_.prompter, path,
                                 PriceListFile::readFile(path, PriceListFile::Sheet::Sales), this);
        // Accepting alone is not enough for the message: written() must also hold a count, which
        // the text then reports.
        if (ModalLoop::exec(dialog) != QDialog::Accepted || !dialog.written())
            return;
        context_.prompter.inform(
            QString("%1 sales were written, each day replacing what was kept of its dishes.")
                .arg(*dialog.written()));
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

QMenu* RecipeWindow::addItemizedIngredientsMenu() {
    QMenu* itemized = editMenu()->addMenu("&Itemized Ingredients");
    // Turns a CostingTab method into a menu command that first brings the Costing tab forward.
    // These entries can be chosen from any tab, while the commands work on the line list of that
    // one.
    const auto onCosting = [this](void (CostingTab::*command)()) {
        return [this, command] {
            selectTabPage(costing_);
            (costing_->*command)();
        };
    };
    const struct {
        const char* text;
        QKeySequence key;
        std::function<void()> command;
    } entries[] = {
        {"&Add Ingredient", QKeySequence(Qt::CTRL | Qt::Key_A), onCosting(&CostingTab::addLine)},
        {"&Edit Ingredient", QKeySequence(Qt::CTRL | Qt::Key_E), onCosting(&CostingTab::changeLine)},
        {"D&elete Ingredient", QKeySequence(Qt::CTRL | Qt::Key_D), onCosting(&CostingTab::deleteLine)},
        {"&Convert Ingredient", QKeySequence(Qt::CTRL | Qt::Key_Q), onCosting(&CostingTab::convertLine)},
        {"Copy to Ingredients...", QKeySequence(), onCosting(&CostingTab::writeToIngredients)},
        {"Multiply Ingredients by...", QKeySequence(),
         [this] {
             selectTabPage(costing_);
             multiplyIngredients();
         }},
        {"&Recalc", QKeySequence(Qt::CTRL | Qt::Key_U), onCosting(&CostingTab::recalculate)},
    };
    for (const auto& entry : entries) {
        QAction* action = itemized->addAction(entry.text);
        action->setShortcut(entry.key);
        connect(action, &QAction::triggered, this, guarded(entry.command));
    }
    return itemized;
}

QWidget* RecipeWindow::recipePage() {
    auto* page = new QWidget;
    name_ = fields().makeNameBox(page);

    // Each long text box is made and tracked in one place, so that typing in it counts as an edit
    // of the record. Tab moves on to the next control instead of going into the text.
    const auto richBox = [&](const char* objectName) {
        auto* box = new RichTextBox(page);
        box->setObjectName(objectName);
        box->setTabChangesFocus(true);
        fields().track(box);
        return box;
    };
    ingredients_ = richBox("txtIngredient");
    instructions_ = richBox("txtInstruction");
    note_ = richBox("txtNote");

    auto* grid = new QGridLayout;
    // A caption takes the given row and its box the row below. The note, placed at row 2, thus has
    // its box in row 3, which is why the stretch factors below are set on rows 1 and 3. They share
    // out spare height three to one in favour of ingredients and instructions.
    const auto labelled = [&](const QString& text, QWidget* box, int row, int column) {
        auto* label = new QLabel(text, page);
        label->setBuddy(box);
        grid->addWidget(label, row, column);
        grid->addWidget(box, row + 1, column);
    };
    labelled("&Ingredients:", ingredients_, 0, 0);
    labelled("I&nstructions:", instructions_, 0, 1);
    labelled("N&ote:", note_, 2, 0);
    grid->setRowStretch(1, 3);
    grid->setRowStretch(3, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(name_);
    layout->addLayout(grid, 1);
    layout->addWidget(addNavigation());
    return page;
}

QWidget* RecipeWindow::detailPage() {
    auto* page = new QWidget;
    QLineEdit* name = RecordFields::makeNameCopy(page, "txtName2");
    // Read-only duplicates of the name on other tabs are collected here, and showRow and
    // clearFields go through the list; a copy that is not added would keep an old name.
    nameCopies_ << name;

    description_ = new QPlainTextEdit(page);
    description_->setObjectName("txtDescription");
    description_->setTabChangesFocus(true);
    fields().track(description_);
    source_ = fields().makeBox(page, "txtSource");
    yieldQuantity_ = fields().makeBox(page, "txtYieldQuantity", Qt::AlignRight);
    yieldUnit_ = fields().makeBox(page, "txtYieldUnit");
    yieldUnit_->setAccessibleName("Yield unit"); // beside the quantity, under the quantity's caption
    sortNumber_ = fields().makeBox(page, "txtSortNumber", Qt::AlignHCenter);
    date_ = fields().makeDateBox(page);
    fields().requireNumber(sortNumber_, "The sort number must be a valid number");
    plu_ = fields().makeBox(page, "txtPLU");
    plu_->setToolTip("The dish's code at the point of sale: its sales are found by it");
    fields().requireNumber(yieldQuantity_, "The yield quantity must be a valid number");
    // The check looks at the trimmed text, so " 0 " is reported while an empty box passes: a yield
    // may be left out, and fieldValues then passes the empty text on through numberOrNull.
    checkOnLeave(yieldQuantity_, context_.prompter, [](const QString& text) {
        return text.trimmed() == "0" ? QStringLiteral("The yield quantity must not be zero") : QString();
    });
    // A new yield changes the cost of a yield unit: printed costs are due again, and prices taken
    // from this recipe once it is saved. Once per shown recipe is enough.
    connect(yieldQuantity_, &QLineEdit::textEdited, this, [this] {
        // textEdited is sent for typing but not for setText, so filling the form in showRow does
        // not set this flag. The first keystroke marks the printed costs stale at once; postAlso
        // reads the same flag when the record is stored, and showRow resets it for the next
        // recipe.
        if (yieldEdited_)
            return;
        yieldEdited_ = true;
        OptionsRecord(context_.state.optionsPath).setFoodCostsStale(true);
    });

    savory_ = pickList("cboSavory", false, page);
    savory_->addItems({QString(), "Savory", "Sweet"});
    chapter_ = pickList("cboChapter", false, page);
    restaurant_ = pickList("cboRestaurant", false, page);
    index1_ = pickList("cboIndex1", true, page);
    reference_ = pickList("cboReference", true, page);
    for (QComboBox* list : {savory_, chapter_, restaurant_, index1_, reference_})
        fields().track(list);
    bookmark_ = new QCheckBox("Bookmark", page);
    bookmark_->setObjectName("chkBookmark");
    fields().track(bookmark_);
    attachedFile_ = new AttachedFileBox(page);

    // From here on the local name hides the fields() method, so tracking and checks that need the
    // method are all done above.
    auto* fields = new QFormLayout;
    fields->addRow("&Description", description_);
    fields->addRow("&Source", source_);
    auto* yield = new QHBoxLayout;
    yield->addWidget(yieldQuantity_);
    yield->addWidget(new QLabel("Unit", page));
    yield->addWidget(yieldUnit_);
    // The yield row is a layout holding two boxes, so its label is made by hand and tied to the
    // quantity; Alt+Y then goes there.
    auto* yieldLabel = new QLabel("&Yield", page);
    yieldLabel->setBuddy(yieldQuantity_);
    fields->addRow(yieldLabel, yield);
    fields->addRow("Sort N&umber", sortNumber_);
    fields->addRow("P&LU", plu_);
    fields->addRow("D&ate", date_);
    fields->addRow("Savory / S&weet", savory_);
    fields->addRow("&Chapter", chapter_);
    fields->addRow("&Restaurant", restaurant_);
    fields->addRow("&Index", index1_);
    fields->addRow("Re&ference", reference_);
    fields->addRow("Attached File", attachedFile_);
    // The form layout ties the caption to the whole AttachedFileBox. It is pointed at the name box
    // inside, the part that shows the text.
    qobject_cast<QLabel*>(fields->labelForField(attachedFile_))->setBuddy(attachedFile_->name());
    fields->addRow(QString(), bookmark_);
    // What the dish contains follows from its lines' items; nothing to type here.
    allergens_ =
        std::make_unique<ContainsLine>("lblAllergens", "Allergens", "None declared by its items", page);
    fields->addRow(allergens_->caption, allergens_->text);

    auto* body = new QHBoxLayout;
    body->addLayout(fields, 1);
    // What the dish holds sits under its picture, where the form leaves room.
    nutrition_ = new NutritionPanel(page);
    auto* beside = new QVBoxLayout;
    beside->addWidget(addPictureFrame(page));
    beside->addWidget(nutrition_);
    beside->addStretch();
    body->addLayout(beside);
    body->addWidget(addRating(page));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(name);
    layout->addLayout(body, 1);
    layout->addWidget(menusFrame(page));
    layout->addWidget(addNavigation());
    return page;
}

QWidget* RecipeWindow::costingPage() {
    CostingHost host;
    // These callbacks capture the window, not the database or the recipe, so the Costing tab
    // follows along when either changes.
    host.database = [this]() -> Database& { return database(); };
    // True only when the save went through and there is a recipe key afterwards, since costed
    // lines need a stored recipe to belong to.
    host.saveRecipe = [this] { return save() && currentKey().has_value(); };
    host.showIngredientWindow = [this] { openFieldWindow(RecipeFieldWindow::Ingredient); };
    host.closeIngredientWindow = [this] {
        if (ingredientWindow_)
            ingredientWindow_->close();
    };
    host.ingredients = [this] { return ingredients_->plainText(); };
    host.writeIngredients = [this](const QString& text) {
        ingredients_->setPlainText(text); // an edit like any other: the save below keeps it
        // An open Ingredient window edits the stored field on its own, so after a successful save
        // it is given the recipe again to pick up the new text. If the save is refused it is left
        // alone.
        if (save() && ingredientWindow_ && currentKey())
            ingredientWindow_->showRecipe(*currentKey());
    };
    host.goToItem = [this](std::optional<qint64> item, const QString& name) {
        goToInventoryItem(item, name);
    };
    host.multiply = [this] { multiplyIngredients(); };
    costing_ = new CostingTab(context_, host, addNavigation());
    nameCopies_ << costing_->nameCaption();
    // The two boxes sit on the Costing tab but hold columns of the recipe's own row. They are
    // therefore tracked and checked like the boxes of the other tabs and saved through
    // fieldValues.
    fields().track(costing_->sellingPriceBox());
    fields().track(costing_->desiredFoodCostBox());
    fields().requireAmount(costing_->sellingPriceBox(), "The selling price must be a valid number");
    fields().requireNumber(costing_->desiredFoodCostBox(), "The food cost must be a valid number");
    return costing_;
}

void RecipeWindow::openOther(WindowKind kind) {
    // From the Costing tab the way to the Inventory window leads to the selected line's item.
    if (kind == WindowKind::Inventory && currentTab() == costing_)
        costing_->goToItem();
    else
        RecordWindow::openOther(kind);
}

void RecipeWindow::goToInventoryItem(std::optional<qint64> item, const QString& name) {
    // From the Costing tab the Recipe window stays as it is: the item is looked up, not left for.
    RecordWindow* inventory = openBeside(WindowKind::Inventory);
    // Nothing more is done when no Inventory window could be had. With a window but no item key,
    // the search is skipped and the window just comes forward on its record tab.
    if (!inventory)
        return;
    if (item)
        inventory->findRecord(*item,
                              "Could not locate the recipe ingredient '" + name +
                                  "'.  Please clear the filter from the Inventory window and try again.");
    inventory->showRecordTab();
    inventory->showNormal();
    inventory->activateWindow();
}

void RecipeWindow::clearFields() {
    // A control added to the form belongs in one of these groups as well as in showRow and
    // fieldValues; left out here, it would carry the last recipe's value into a new one.
    for (QLineEdit* box :
         {name_, source_, yieldQuantity_, yieldUnit_, sortNumber_, plu_, date_, attachedFile_->name(),
          costing_->sellingPriceBox(), costing_->desiredFoodCostBox()})
        box->clear();
    for (QLineEdit* copy : nameCopies_)
        copy->clear();
    for (RichTextBox* box : {ingredients_, instructions_, note_})
        box->clear();
    description_->clear();
    for (QComboBox* list : {savory_, chapter_, restaurant_, index1_, reference_})
        clearListValue(list);
    bookmark_->setChecked(false);
}

void RecipeWindow::showRow(const QVariantMap& row) {
    // Reset before the boxes are filled, so a yield edit made in the recipe shown before does not
    // mark costs stale when this one is saved.
    yieldEdited_ = false;
    const auto text = [&](const char* field) { return row.value(field).toString(); };
    name_->setText(text("Name"));
    for (QLineEdit* copy : nameCopies_)
        copy->setText(text("Name"));
    ingredients_->setStoredText(text("Ingredient"));
    instructions_->setStoredText(text("Instruction"));
    note_->setStoredText(text("Note"));
    description_->setPlainText(text("Description"));
    source_->setText(text("Source"));
    // A null yield reads as 0, and both appear as an empty box. Fifteen significant digits show a
    // stored 2.5 as "2.5" and 0.1 as "0.1", without the trailing binary noise that 17 digits would
    // bring.
    const double yield = row.value("YieldQuantity").toDouble();
    yieldQuantity_->setText(yield != 0 ? QString::number(yield, 'g', 15) : QString());
    yieldUnit_->setText(text("YieldUnit"));
    // A null sort number leaves the box untouched rather than showing 0, which relies on
    // clearFields having emptied it beforehand.
    if (!row.value("SortNumber").isNull())
        sortNumber_->setText(QString::number(row.value("SortNumber").toDouble(), 'g', 15));
    plu_->setText(text("PLU"));
    date_->setText(DateText::toDisplay(text("Date")));
    costing_->sellingPriceBox()->setText(moneyText(row.value("SalesPrice")));
    costing_->desiredFoodCostBox()->setText(numberText(row.value("TargetFoodCost")));
    // These three lists are not editable, and a QComboBox of that kind ignores setCurrentText for
    // a value not among its entries, so they go through showListValue. The editable index and
    // reference lists below take the text directly.
    for (const auto& [list, field] :
         {std::pair{savory_, "Savory"}, std::pair{chapter_, "Chapter"}, std::pair{restaurant_, "Restaurant"}})
        showListValue(list, text(field));
    index1_->setCurrentText(text("Index1"));
    reference_->setCurrentText(text("Reference"));
    bookmark_->setChecked(row.value("Bookmark").toInt() != 0);
    // The file name appears only when a path is stored with it; a row with a name but no path
    // shows an empty box.
    attachedFile_->name()->setText(row.value("AttachFilePath").isNull() ? QString() : text("AttachFileName"));
}

FieldValues RecipeWindow::fieldValues() const {
    FieldValues values;
    // An empty name is left out of the values altogether, whereas the other empty texts are passed
    // through textOrNull.
    if (!name_->text().isEmpty())
        values.append({"Name", name_->text()});
    values.append({"Ingredient", textOrNull(ingredients_->plainText())});
    values.append({"Description", textOrNull(description_->toPlainText())});
    values.append({"Instruction", textOrNull(instructions_->plainText())});
    values.append({"Note", textOrNull(note_->plainText())});
    values.append({"Source", textOrNull(source_->text())});
    values.append({"YieldQuantity", numberOrNull(yieldQuantity_->text())});
    values.append({"YieldUnit", textOrNull(yieldUnit_->text())});
    values.append({"Bookmark", bookmark_->isChecked() ? 1 : 0});
    values.append({"SortNumber", numberOrNull(sortNumber_->text())});
    // Trimmed in the same way as in validateDetails, so the code that is stored is exactly the one
    // that was checked against the other recipes.
    values.append({"PLU", textOrNull(plu_->text().trimmed())});
    values.append({"Restaurant", textOrNull(restaurant_->currentText())});
    values.append({"Chapter", textOrNull(chapter_->currentText())});
    values.append({"Savory", textOrNull(savory_->currentText())});
    values.append({"Index1", textOrNull(index1_->currentText())});
    values.append({"Reference", textOrNull(reference_->currentText())});
    values.append({"SalesPrice", amountOrNull(costing_->sellingPriceBox()->text())});
    values.append({"TargetFoodCost", numberOrNull(costing_->desiredFoodCostBox()->text())});
    return values;
}

void RecipeWindow::fillPickLists() {
    fillPickList(chapter_, "Chapter", "cboFtChapter");
    fillPickList(restaurant_, "Restaurant", "cboFtRestaurant");
    fillPickList(index1_, "Index1", "cboFtIndex1");
    fillPickList(reference_, "Name", "cboFtReference");
    // Menu has no control on the record tabs, only a filter, so its names are put straight into
    // the filter's list.
    sortFilterTab()->setPickItems("cboFtMenu", valuesOf("Menu", "Name"));
}

void RecipeWindow::addPickListAdders() {
    addListAdder(chapter_, "cboChapterX", "Chapter", "Chapter", "cboFtChapter");
    addListAdder(restaurant_, "cboRestaurantX", "Restaurant", "Restaurant", "cboFtRestaurant");
}

void RecipeWindow::startNewRecord() {
    date_->setText(DateText::toDisplay(QDate::currentDate()));
    // Passing no key empties the menu frame and the Costing tab, as the new recipe has no stored
    // rows yet. The field windows are closed instead, because they edit a stored row directly and
    // there is none to give them.
    menus_->showRecord(std::nullopt);
    costing_->showRecipe(std::nullopt);
    if (prep_ && prep_->isVisible())
        prep_->showRecipe();
    for (RecipeFieldWindow* window : {descriptionWindow_.data(), ingredientWindow_.data()})
        if (window)
            window->close();
}

RecipeReports::Selection RecipeWindow::printSelection() const {
    RecipeReports::Selection selection;
    // Several recipes are chosen by the window's current filter and order; a single one by its key
    // alone. The fallback of 0 applies when no recipe is current, and the print commands call
    // saveNewRecordFirst before a single print so that a key is there.
    if (print_->printsSeveral()) {
        selection.filterStatement = filterStatement();
        selection.order = print_->order();
    } else {
        selection.recipe = currentKey().value_or(0);
    }
    return selection;
}

void RecipeWindow::printRecipes(bool toPdf) {
    // One recipe prints as it is stored: a new one is saved first.
    if (!print_->printsSeveral() && !saveNewRecordFirst())
        return;
    QString pdfPath;
    // The path is asked for only when printing to PDF, and an empty answer means the user
    // cancelled. For ordinary printing the question is skipped and pdfPath stays empty, as it does
    // in printContents and printPrep.
    if (toPdf &&
        (pdfPath = ReportRun::askPdfPath(context_, this, print_->printsSeveral() ? "Recipes" : name_->text()))
            .isEmpty())
        return;
    ReportRun run(context_, this, pdfPath, statusPanels());
    run.showStatus("Setting up print tables...");
    run.showWait("Loading Printer... Please Be Patient!");
    run.run(database(), [&] {
        // The report tables are filled inside the callback, so the status text changes to printing
        // only once that work is done and the job is ready to be returned.
        PrintJob job =
            RecipeReports::fillRecipes(database(), printSelection(), print_->foodCost(), print_->nutrition());
        run.showStatus("Printing..........");
        return job;
    });
}

void RecipeWindow::printContents() {
    if (!print_->printsSeveral()) {
        context_.prompter.ask(
            {"Table of Contents not necessary for a single recipe", "Pantrio", Prompter::Icon::Warning});
        return;
    }
    ReportRun run(context_, this, {}, statusPanels());
    run.showStatus("Setting up TOC for printing...");
    run.showWait("Loading Printer... Please Be Patient!");
    run.run(database(), [&] { return RecipeReports::fillContents(database(), printSelection()); });
}

void RecipeWindow::printPrep(bool single) {
    // The prep window's tool bar passes true. This switches the print tab's own choice instead of
    // going around it, because both the test below and printSelection read the choice from the
    // tab.
    if (single)
        print_->chooseSingle();
    if (!print_->printsSeveral() && !saveNewRecordFirst())
        return;
    ReportRun run(context_, this, {}, statusPanels());
    run.showStatus("Setting up prep list for printing...");
    run.run(database(), [&] {
        PrintJob job = RecipeReports::fillPrep(database(), printSelection());
        run.showWait("Loading Printer... Please Be Patient!");
        return job;
    });
}

void RecipeWindow::openPrepList() {
    Tips::load(context_.state.kitchenPath, 28, context_.prompter, this);
    // The list belongs to a saved recipe: a new one is saved first, and one that cannot be stays as it is.
    if (!saveNewRecordFirst())
        return;
    // The prep window is created once and kept. Unlike the field windows it is not set to delete
    // itself on close, so closing only hides it, and other methods test isVisible before
    // refreshing it. A hidden one is brought up to date by showRecipe below.
    if (!prep_) {
        PrepHost host;
        host.database = [this]() -> Database& { return database(); };
        host.recipe = [this] { return shownKey(); };
        host.recipeName = [this] { return name_->text(); };
        host.navigation = [this] { return navigation(); };
        // The parameter hides the window's own move method, so this-> is needed to reach it.
        host.move = [this](int move) { this->move(move); };
        host.openNotes = [this] { openOther(WindowKind::Notes); };
        host.closeAll = [this] { closeAll(); };
        host.print = [this](bool single) { printPrep(single); };
        prep_ = new PrepWindow(context_, host, this);
    }
    prep_->showRecipe();
    prep_->showNormal();
    prep_->raise();
    prep_->activateWindow();
}

void RecipeWindow::multiplyIngredients() {
    // The lines are scaled in the stored recipe: pending edits go first, and a refused save scales
    // nothing.
    if (!save() || !currentKey())
        return;
    const qint64 recipe = *currentKey();
    MultiplyDialog dialog(context_.prompter, this);
    // The key is compared again because the dialog's loop lets other events through; the factor
    // must not be applied to a recipe the user did not choose it for.
    if (ModalLoop::exec(dialog) != QDialog::Accepted || currentKey() != recipe)
        return;
    try {
        // Costs are marked stale only when multiply reports a change. The recipe is shown again in
        // either case, also after an error, so the screen matches what is stored.
        if (RecipeBulk::multiply(database(), recipe, dialog.factor()))
            costsChanged();
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    reshow(recipe);
}

void RecipeWindow::openCombine() {
    // Unlike the prep list, this command does not save a new record by itself; it asks the user to
    // do so. Edits to an existing recipe are saved here, so that the append works on the text now
    // on screen.
    if (mode() == Mode::NewRecord) {
        context_.prompter.inform("Please save new record before using this feature");
        return;
    }
    if (!save() || !currentKey())
        return;
    RecordListHost host;
    host.database = [this]() -> Database& { return database(); };
    host.filterStatement = [this] { return filterStatement(); };
    // Picking a row in this list appends that recipe to the current one instead of moving to it,
    // which is what findRecord stands for in the picker.
    host.findRecord = [this](qint64 other) { return combineRecipe(other); };
    host.closesAfterFind = [] { return true; };
    auto* picker = new RecordListWindow(
        context_, RecordListKind::of(RecordKind::Recipe), host, this,
        {"frmCombineRecipe", "Combine Recipes",
         "Select a recipe in the list box to combine with the recipe :", name_->text(), 85});
    // show returns at once, so the picker outlives this method and has to delete itself on
    // closing. Window modality blocks this window while the picker is open, and as a child of the
    // window it cannot outlive the object its callbacks capture.
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->setWindowModality(Qt::WindowModal);
    picker->show();
}

bool RecipeWindow::combineRecipe(qint64 other) {
    // The result tells the picker whether an append was attempted: false when there is no current
    // recipe or the user declined, true otherwise, including after a store error that has been
    // reported.
    const std::optional<qint64> current = currentKey();
    if (!current)
        return false;
    try {
        const QString otherName =
            RecordRows::read(database(), RecordTable::of(RecordKind::Recipe), other).value("Name").toString();
        if (context_.prompter.ask(
                {"Append recipe '" + otherName + "'\nOn to the current recipe '" + name_->text() +
                     "' ?\n\nThis will append the ingredients, instructions, prep list and food "
                     "cost information.",
                 "Combine Recipe", Prompter::Icon::Question, Prompter::Buttons(Prompter::Yes) | Prompter::No,
                 Prompter::Yes}) != Prompter::Yes)
            return false;
        const QString panel = statusText(1);
        setStatus(1, "Appending recipe...");
        // The target comes first and the source second. The result has a separate flag for
        // ingredients, instructions, prep items and costed lines, so a source with text but no
        // prep list gets three different kinds of answer in the messages below.
        const RecipeBulk::Appended appended =
            RecipeBulk::append(database(), *current, other, RecipeBulk::Copy::Combine);
        context_.prompter.inform(appended.ingredients ? "Ingredients successfully appended."
                                                      : "There are no ingredients to incorporate.");
        context_.prompter.inform(appended.instructions ? "Instructions successfully appended."
                                                       : "There are no instructions to incorporate.");
        context_.prompter.inform(appended.prep ? "Prep items successfully appended."
                                               : "No prep items to add.");
        context_.prompter.inform(appended.lines ? "Food cost information successfully appended"
                                                : "No foodcost information to incorporate.");
        costsChanged();
        reshow(*current);
        setStatus(1, panel);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    return true;
}

void RecipeWindow::copiedAsNew(qint64 original, qint64 copy) {
    // The copy takes the costed lines and prep items as they are, silently.
    try {
        // The new recipe is the target and the old one the source, the same order as in
        // combineRecipe; swapping them would add the rows to the original.
        RecipeBulk::append(database(), copy, original, RecipeBulk::Copy::SaveAsNew);
        costsChanged();
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    // Runs after the append, so that the Costing tab and an open prep list read the copied rows
    // and not the still empty copy.
    refreshDependents();
}

bool RecipeWindow::validateDetails() {
    const QString plu = plu_->text().trimmed();
    // No PLU needs no check, and when saving as new leaveOutOfCopy blanks the code, so the
    // original's PLU in the box must not block the copy.
    if (plu.isEmpty() || savingAsNew()) // a copy takes no PLU
        return true;
    QString holder;
    try {
        // The shown recipe's key goes along because that recipe already holds its own PLU when it
        // is saved again. If the lookup fails the save is refused, since whether the code is free
        // is then unknown.
        holder = SalesImport::recipeWithPlu(database(), plu, shownKey());
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
        return false;
    }
    if (holder.isEmpty())
        return true;
    context_.prompter.inform(
        QString("The PLU %1 is already that of %2: the point of sale knows a dish by its PLU alone.")
            .arg(plu, holder));
    plu_->setFocus();
    return false;
}

void RecipeWindow::leaveOutOfCopy(FieldValues& values) const {
    // The copy is another dish, which the point of sale does not know yet.
    for (auto& [field, value] : values)
        if (field == QLatin1String("PLU"))
            value = QVariant();
}

void RecipeWindow::postAlso(Database& db, qint64 key) {
    Q_UNUSED(key);
    // Only a typed yield matters here; other edits on the form leave items priced from recipes as
    // they are. The work is done through the database handed in, and a StoreError is left to the
    // caller.
    if (yieldEdited_)
        RecipePricedItems::markStale(db);
}

void RecipeWindow::costsChanged() {
    // Items priced from recipes and printed costs follow the new quantities.
    try {
        // Two separate stores are marked: the kitchen database for items priced from recipes, and
        // the options record for printed food costs. Called after multiplying, combining and
        // copying, which change costed lines without passing through an edit of the yield.
        RecipePricedItems::markStale(database());
        OptionsRecord(context_.state.optionsPath).setFoodCostsStale(true);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

void RecipeWindow::openFieldWindow(int kind) {
    // The companion edits the stored row, so the recipe is saved first.
    if (mode() != Mode::Browse && !save())
        return;
    if (!currentKey())
        return;
    // A reference to the member pointer, so the assignment below fills the right one. QPointer
    // becomes null when the window deletes itself after closing, which makes the next call create
    // a fresh one.
    QPointer<RecipeFieldWindow>& window =
        kind == RecipeFieldWindow::Description ? descriptionWindow_ : ingredientWindow_;
    if (!window) {
        window = new RecipeFieldWindow(RecipeFieldWindow::Kind(kind), context_.state.kitchenPath, this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Connected before showRecipe is first called, so no kept value goes unheard. The value is
        // already in the table: the box is updated without tracking, so it does not count as an
        // edit, and rememberStored then takes it as the stored state. An empty value leaves the
        // box as it is.
        connect(window, &RecipeFieldWindow::kept, this, [this, kind](const QString& value) {
            if (value.isEmpty())
                return;
            withoutTracking([&] {
                if (kind == RecipeFieldWindow::Description)
                    description_->setPlainText(value);
                else
                    ingredients_->setStoredText(value);
            });
            rememberStored();
        });
    }
    window->showRecipe(*currentKey());
    window->showNormal();
    window->raise();
}

void RecipeWindow::openDetails() {
    // The details are read from the table, so edits are saved first to be seen there. No key check
    // follows, as the view window has its own display for no recipe.
    if (mode() != Mode::Browse && !save())
        return;
    if (!viewWindow_) {
        viewWindow_ = new RecipeViewWindow(context_.state.kitchenPath, this);
        viewWindow_->setAttribute(Qt::WA_DeleteOnClose);
    }
    viewWindow_->showRecipe(currentKey());
    viewWindow_->showNormal();
    viewWindow_->raise();
}

void RecipeWindow::closeCompanions() {
    for (QDialog* window :
         std::initializer_list<QDialog*>{descriptionWindow_, ingredientWindow_, viewWindow_})
        if (window)
            window->close();
    // The prep window is a main window, not a dialog, so it is closed separately.
    if (prep_)
        prep_->close();
}

QWidget* RecipeWindow::menusFrame(QWidget* parent) {
    // The frame itself knows nothing of recipes: the texts, the lookup of menus and the function
    // that adds a record are all supplied here. Its host saves a new recipe first, because a menu
    // can only refer to a stored one.
    MenuMembership membership;
    membership.title = "            Menus containing current recipe";
    membership.nameWidth = 3000;
    membership.listTip = "Double click to go to menu";
    membership.addTip = "Add current recipe to a menu";
    membership.removeTip = "Delete current recipe from selected menu";
    membership.none = "No menus for this recipe";
    membership.dialogName = "frmAddMenuRec";
    membership.menusOf = MenuLinks::menusOfRecipe;
    membership.addTo = MenuLinks::addRecipe;
    MenuFrameHost host;
    host.database = [this]() -> Database& { return database(); };
    host.saveNewRecord = [this] { return saveNewRecordFirst(); };
    host.status = statusPanels();
    menus_ = new MenusOfRecordFrame(context_, membership, host, parent);
    return menus_;
}

void RecipeWindow::showWhatIsInIt() {
    const std::optional<qint64> key = shownKey();
    if (!key) { // a new recipe has no lines to say anything of yet
        allergens_->clear();
        nutrition_->clear();
        return;
    }
    QStringList contained;
    try {
        contained = Allergens::ofRecipe(database(), *key);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    allergens_->show(contained);
    // Worked out from the same lines, and as quickly: one recipe and those its items are priced from.
    nutrition_->clear();
    // Read separately from the allergens, so a failure in one does not stop the other. The panel
    // was cleared just above, which leaves it blank after an error instead of showing the previous
    // recipe's figures.
    try {
        nutrition_->show(NutritionBook(database()).of(*key));
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

void RecipeWindow::refreshDependents() {
    // Field windows need a stored row, so they are moved along only when there is a key. The menu
    // frame and the Costing tab take the key as it is, and go empty when there is none.
    if (currentKey()) {
        for (RecipeFieldWindow* window : {descriptionWindow_.data(), ingredientWindow_.data()})
            if (window)
                window->showRecipe(*currentKey());
        if (viewWindow_)
            viewWindow_->showRecipe(currentKey());
    }
    menus_->showRecord(currentKey());
    costing_->showRecipe(currentKey());
    // Worked out for the Detail tab only while it shows; showing it works them out.
    if (nutrition_->isVisibleTo(this))
        showWhatIsInIt();
    // A hidden prep window is skipped to spare the read; openPrepList refreshes it before showing
    // it again.
    if (prep_ && prep_->isVisible())
        prep_->showRecipe();
}

bool RecipeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == description_ || watched == description_->viewport()) {
        const bool enter =
            event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                                  static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        // Enter in the description box opens the larger Description window instead of starting a
        // new line, and a double click does the same instead of selecting a word. Returning true
        // keeps the event from the box.
        if (enter || event->type() == QEvent::MouseButtonDblClick) {
            openFieldWindow(RecipeFieldWindow::Description);
            return true;
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

} // namespace pantrio
