/*
 * Builds a record window for wines on top of RecordWindow: one page for the text facts, one for
 * prices, stock and pick lists, and a print tab. wineTraits() hands the base its sorts, filters
 * and wording; the constructor builds the pages and then loads. From there showRow() and
 * clearFields() fill the controls, and fieldValues() reads them back as columns to store. The
 * purveyor does not make that plain round trip: storedPurveyor_ and purveyorPicked_ decide in
 * purveyorToStore() whether the key as read or the list's choice is written.
 */
#include "windows/wine/WineWindow.h"

#include "app/AppContext.h"
#include "app/Prompter.h"
#include "format/DateText.h"
#include "format/Money.h"
#include "framework/ControlValues.h"
#include "framework/FocusRules.h"
#include "framework/PickLists.h"
#include "framework/RecordFields.h"
#include "framework/ReportRun.h"
#include "framework/RichTextBox.h"
#include "framework/ScopedPrintTab.h"
#include "records/MenuConditions.h"
#include "records/MenuLinks.h"
#include "records/RecordRows.h"
#include "reports/MenuReports.h"
#include "windows/menu/MenusOfRecordFrame.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

namespace {

// A wine node names its type beside it where the tree does not group by type.
const QString nameAndType = QStringLiteral("Name || ' : ' || ifnull(Type, '')");

// Describes the wine table to the base window as data. The control names in filterFields are used
// again in fillPickLists(), and the sort texts appear in both sortModes and sortOptions, so a
// change to one needs the same change in the other place.
RecordWindowTraits wineTraits() {
    RecordWindowTraits traits = RecordWindowTraits::named(RecordKind::Wine, WindowKind::Wine, "Wine",
                                                          "Wine - Pantrio", "Table of Contents - Wine");
    traits.statusField = "Type";
    traits.activationTip = 71;
    // ifnull() is needed because SQL's || yields null as soon as one side is null: without it a
    // wine with no type would lose its whole label. With it, a typeless wine named Merlot reads
    // "Merlot : ".
    traits.sortModes = {
        {"Name", TocMode::letters().showing(nameAndType)},
        {"Type, Name", TocMode::byField("Type, Name", "Type")},
        {"Category, Name", TocMode::byField("Category, Name", "Category", true).showing(nameAndType)},
        {"PLU, Name", TocMode::single("PLU, Name", "Wines by PLU")
                          .showing("ifnull(PLU, '') || ' : ' || Name || ' : ' || ifnull(Type, '')")}};
    using F = FilterField;
    // Date is matched through mdy(Date), not as the raw column. Purveyor is a KeyPick, as its
    // column holds a key, while the other pick lists work on text. The menu's entry names no
    // column; onMenus below supplies MenuConditions::wines.
    traits.filterFields = {
        {"txtFtName", "Name", "Name", F::Text, {}},
        {"txtFtType", "Type", "Type", F::Text, {}},
        {"txtFtDescription", "Description", "Description", F::Text, {}},
        {"txtFtDate", "Date", "mdy(Date)", F::Text, {}},
        {"txtFtVintage", "Vintage", "Vintage", F::Text, {}},
        {"txtFtNote", "Note", "Note", F::Text, {}},
        {"cboFtGrape", "Grape", "Grape", F::PickList, {}},
        {"cboFtRestaurant", "Restaurant", "Restaurant", F::PickList, {}},
        {"cboFtRegion", "Region", "Region", F::PickList, {}},
        {"cboFtCategory", "Category", "Category", F::PickList, {}},
        {"cboFtPurveyor", "Purveyor", "Purveyor", F::KeyPick, {}},
        {"cboFtMenu", "Menu", {}, F::Menu, {}},
    };
    traits.sortOptions = {{"   Wine Name", "Name"},
                          {"   Type", "Type, Name"},
                          {"   Category", "Category, Name"},
                          {"   PLU", "PLU, Name"}};
    traits.sortFilterTip = 76;
    traits.findQuestion = "Clear Wine window filter and find Wine?";
    traits.loadFailure = "There was a problem loading the Wines. All the filters will be cleared";
    traits.onMenus = MenuConditions::wines;
    traits.ownButtonReopens = true;
    return traits;
}

} // namespace

WineWindow::WineWindow(AppContext& context, QWidget* parent)
    : RecordWindow(context, wineTraits(), parent) {
    // Each page makes the controls its tab then focuses.
    QWidget* wine = winePage();
    addRecordTab(wine, "Wine", 72, name_);
    QWidget* detail = detailPage();
    addRecordTab(detail, "Detail", 74, cost_);
    // The order of the four sort captions matters: printWines() casts the tab's sortChoice()
    // straight to MenuReports::WineOrder. A caption added, dropped or moved here has to be matched
    // in that enum.
    auto* print =
        new ScopedPrintTab({"            Print Options",
                            {},
                            {},
                            {"   Name", "   Purveyor, Category then Name", "   Category then Name", "   PLU"},
                            {{"cmdPrint", "&Print"}}});
    addPrintTab(print, 78, [print] { print->reset(); });
    connect(print->command("cmdPrint"), &QPushButton::clicked, this,
            guarded([this, print] { printWines(*print, false); }));
    connect(print->command("cmdExportPdf"), &QPushButton::clicked, this,
            guarded([this, print] { printWines(*print, true); }));
    // Loading stands after the tabs because the overrides below use the controls without testing
    // for null, and the pointers are null until winePage() and detailPage() have run.
    load();
    addTool("&Add Wine to Menu...", [this] {
        menus_->addToMenu();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    // Pictures arrive with their own window.
}

// Creates the input boxes first and arranges them afterwards. Qt's default tab order follows
// creation, so moving one of these calls changes the order in which Tab visits the boxes.
QWidget* WineWindow::winePage() {
    auto* page = new QWidget;
    name_ = fields().makeNameBox(page);
    type_ = fields().makeBox(page, "txtType");
    date_ = fields().makeDateBox(page, notAValidDate());
    vintage_ = fields().makeBox(page, "txtVintage");
    const auto richBox = [&](const char* objectName) {
        auto* box = new RichTextBox(page);
        box->setObjectName(objectName);
        box->setTabChangesFocus(true);
        fields().track(box);
        return box;
    };
    description_ = richBox("txtDescription");
    note_ = richBox("txtNote");

    auto* facts = new QHBoxLayout;
    for (const auto& [caption, box] :
         {std::pair{"&Type:", type_}, std::pair{"D&ate:", date_}, std::pair{"&Vintage:", vintage_}}) {
        auto* label = new QLabel(caption, page);
        label->setBuddy(box);
        facts->addWidget(label);
        facts->addWidget(box, 1);
    }
    auto* texts = new QGridLayout;
    for (const auto& [column, caption, box] :
         {std::tuple{0, "&Description:", description_}, std::tuple{1, "N&ote:", note_}}) {
        auto* label = new QLabel(caption, page);
        label->setBuddy(box);
        texts->addWidget(label, 0, column);
        texts->addWidget(box, 1, column);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(name_);
    layout->addLayout(facts);
    layout->addLayout(texts, 1);
    layout->addWidget(addNavigation());
    return page;
}

// Four of the lists are editable and stored as text; purveyor_ accepts only listed entries, since
// its column holds a key. nameCopy_ is not made through fields(): showRow() gives it the text of
// name_, and fieldValues() reads name_ alone.
QWidget* WineWindow::detailPage() {
    auto* page = new QWidget;
    nameCopy_ = RecordFields::makeNameCopy(page, "txtName2");
    cost_ = fields().makeBox(page, "txtCost", Qt::AlignRight);
    fields().requireAmount(cost_, "The cost must be a valid number");
    unit_ = fields().makeBox(page, "txtUnit");
    sellPrice_ = fields().makeBox(page, "txtSellPrice", Qt::AlignRight);
    fields().requireAmount(sellPrice_, "The selling price must be a valid number");
    plu_ = fields().makeBox(page, "txtPLU");
    code_ = fields().makeBox(page, "txtCode");
    inventory_ = fields().makeBox(page, "txtInventory", Qt::AlignRight);
    fields().requireNumber(inventory_, "The inventory count must be a valid number");
    category_ = editableList("cboCategory", page);
    grape_ = editableList("cboGrape", page);
    region_ = editableList("cboRegion", page);
    restaurant_ = editableList("cboRestaurant", page);
    purveyor_ = pickOnlyList("cboPurveyor", page);
    for (QComboBox* list : {category_, grape_, region_, restaurant_, purveyor_})
        fields().track(list);
    // QComboBox emits activated when the user chooses an entry, not when code sets the index. So
    // showRow() and clearFields() can move the list without marking a pick, and choosing the entry
    // already shown still counts as one.
    connect(purveyor_, &QComboBox::activated, this, [this] { purveyorPicked_ = true; });

    auto* money = new QFormLayout;
    money->addRow("&Cost", cost_);
    money->addRow("&Unit", unit_);
    money->addRow("&Selling Price", sellPrice_);
    money->addRow("P&LU", plu_);
    money->addRow("Co&de", code_);
    money->addRow("&Inventory", inventory_);
    auto* kinds = new QFormLayout;
    kinds->addRow("Categor&y", category_);
    kinds->addRow("&Grape", grape_);
    kinds->addRow("Re&gion", region_);
    kinds->addRow("&Restaurant", restaurant_);
    kinds->addRow("&Purveyor", purveyor_);
    auto* fields = new QHBoxLayout;
    fields->addLayout(money, 1);
    fields->addLayout(kinds, 1);
    fields->addWidget(addPictureFrame(page), 0, Qt::AlignTop);
    fields->addWidget(addRating(page));

    MenuMembership membership;
    membership.title = "            Menus containing current wine";
    membership.nameWidth = 2800;
    membership.listTip = "Double click to go to menu";
    membership.addTip = "Include current wine in a menu";
    membership.removeTip = "Delete current wine from selected menu";
    membership.none = "No menus for this Wine";
    membership.dialogName = "frmAddMenuWin";
    membership.quotedOnRemove = false;
    membership.menusOf = MenuLinks::menusOfWine;
    membership.addTo = MenuLinks::addWine;
    MenuFrameHost host;
    host.database = [this]() -> Database& { return database(); };
    // A wine is put on a menu once it is saved; the window does not save it on the way.
    host.saveNewRecord = [this] {
        context_.prompter.inform("Please save the new record before adding a menu.");
        return false;
    };
    host.status = statusPanels();
    menus_ = new MenusOfRecordFrame(context_, membership, host, page);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(nameCopy_);
    layout->addLayout(fields);
    layout->addWidget(menus_);
    layout->addStretch(1);
    layout->addWidget(addNavigation());
    return page;
}

// Puts the controls in the state of a wine without data. The pick flag goes back to false only
// here; while it is true, purveyorToStore() passes over the stored key.
void WineWindow::clearFields() {
    for (QLineEdit* box :
         {name_, nameCopy_, type_, date_, vintage_, cost_, unit_, sellPrice_, plu_, code_, inventory_})
        box->clear();
    description_->clear();
    note_->clear();
    for (QComboBox* list : {category_, grape_, region_, restaurant_})
        clearListValue(list);
    // Reads the purveyors only while the list is empty, as showRow() reads them afresh for each
    // row. Index 0, set next, is the entry for no purveyor.
    if (purveyor_->count() == 0)
        setKeyedChoices(purveyor_, RecordRows::named(database(), RecordTable::of(RecordKind::Purveyor)));
    purveyor_->setCurrentIndex(0);
    storedPurveyor_.clear();
    purveyorPicked_ = false;
}

void WineWindow::showRow(const QVariantMap& row) {
    const auto text = [&](const char* field) { return row.value(field).toString(); };
    name_->setText(text("Name"));
    nameCopy_->setText(text("Name"));
    type_->setText(text("Type"));
    date_->setText(DateText::toDisplay(text("Date")));
    vintage_->setText(text("Vintage"));
    description_->setStoredText(text("Description"));
    note_->setStoredText(text("Note"));
    cost_->setText(moneyText(row.value("Cost")));
    unit_->setText(text("Unit"));
    sellPrice_->setText(moneyText(row.value("SellPrice")));
    plu_->setText(text("PLU"));
    code_->setText(text("Code"));
    inventory_->setText(numberText(row.value("Inventory")));
    for (const auto& [list, field] : {std::pair{category_, "Category"}, std::pair{grape_, "Grape"},
                                      std::pair{region_, "Region"}, std::pair{restaurant_, "Restaurant"}})
        list->setCurrentText(text(field));
    storedPurveyor_ = row.value("Purveyor");
    // Purveyors come and go in their own window: the list is read afresh, and a purveyor since
    // deleted shows as none, and is stored as none.
    setKeyedChoices(purveyor_, RecordRows::named(database(), RecordTable::of(RecordKind::Purveyor)));
    // findData() gives -1 for a key that is not in the list, and std::max turns that into 0, the
    // entry for none.
    purveyor_->setCurrentIndex(storedPurveyor_.isNull() ? 0
                                                        : std::max(0, purveyor_->findData(storedPurveyor_)));
}

// Returns the stored key untouched while the user has picked nothing and the list shows a
// purveyor: a wine read with key 7 is saved with key 7, even if another purveyor has the same
// name. After a pick the list's own key counts. At index 0 or below, chosenKey() is asked, and no
// choice becomes a null QVariant.
QVariant WineWindow::purveyorToStore() const {
    if (purveyorPicked_ || purveyor_->currentIndex() <= 0) {
        const std::optional<qint64> chosen = chosenKey(purveyor_);
        return chosen ? QVariant(*chosen) : QVariant();
    }
    return storedPurveyor_;
}

// The two money boxes have three outcomes: withheld from a role that sees no costs, read-only for
// one that sees them but does not manage prices, and left as built for one that does.
void WineWindow::withholdFrom(KitchenRole role) {
    for (QLineEdit* money : {cost_, sellPrice_})
        if (!KitchenRoles::seesCosts(role)) {
            withholdBox(money);
        } else if (!KitchenRoles::managesPrices(role)) {
            money->setReadOnly(true);
            money->setToolTip(KitchenRoles::whoManagesPrices());
        }
}

// Pairs columns with the values to store. An empty name is left out altogether, while the other
// texts go through textOrNull().
FieldValues WineWindow::fieldValues() const {
    FieldValues values;
    if (!name_->text().isEmpty())
        values.append({"Name", name_->text()});
    values.append({"Note", textOrNull(note_->plainText())});
    values.append({"Description", textOrNull(description_->plainText())});
    values.append({"PLU", textOrNull(plu_->text())});
    // For a role that does not manage prices, Cost and SellPrice are left out and not set to null.
    // Their boxes may be withheld from that role, and writing what they hold could wipe the stored
    // prices.
    const bool pricing = KitchenRoles::managesPrices(role());
    if (pricing)
        values.append({"Cost", amountOrNull(cost_->text())});
    values.append({"Unit", textOrNull(unit_->text())});
    values.append({"Code", textOrNull(code_->text())});
    values.append({"Vintage", textOrNull(vintage_->text())});
    values.append({"Inventory", numberOrNull(inventory_->text())});
    values.append({"Type", textOrNull(type_->text())});
    values.append({"Restaurant", textOrNull(restaurant_->currentText())});
    values.append({"Grape", textOrNull(grape_->currentText())});
    values.append({"Region", textOrNull(region_->currentText())});
    values.append({"Category", textOrNull(category_->currentText())});
    if (pricing)
        values.append({"SellPrice", amountOrNull(sellPrice_->text())});
    values.append({"Purveyor", purveyorToStore()});
    return values;
}

// Each of the four text columns feeds two lists in one call, the box on the detail page and its
// filter. The purveyor's box is not filled here but in clearFields() and showRow().
void WineWindow::fillPickLists() {
    fillPickList(grape_, "Grape", "cboFtGrape");
    fillPickList(restaurant_, "Restaurant", "cboFtRestaurant");
    fillPickList(region_, "Region", "cboFtRegion");
    fillPickList(category_, "Category", "cboFtCategory");
    sortFilterTab()->setPickKeys("cboFtPurveyor", namesOf(RecordKind::Purveyor));
    sortFilterTab()->setPickItems("cboFtMenu", valuesOf("Menu", "Name"));
}

void WineWindow::startNewRecord() {
    date_->setText(DateText::toDisplay(QDate::currentDate()));
    menus_->showRecord(std::nullopt);
}

void WineWindow::refreshDependents() {
    menus_->showRecord(shownKey());
}

// Reports the wines of the current filter, on paper or as a PDF. An empty pdfPath stands for the
// printer, so when the user gives no path the method has to return; going on would print instead.
void WineWindow::printWines(const ScopedPrintTab& choices, bool toPdf) {
    QString pdfPath;
    if (toPdf && (pdfPath = ReportRun::askPdfPath(context_, this, "Wines")).isEmpty())
        return;
    ReportRun run(context_, this, pdfPath, statusPanels());
    run.showStatus("Setting up print functions...");
    run.run(database(), [&] {
        PrintJob job = MenuReports::fillWines(database(), filterStatement(),
                                              MenuReports::WineOrder(choices.sortChoice()));
        run.showStatus("Printing........");
        run.showWait("Loading Printer... Please Be Patient!");
        return job;
    });
}

} // namespace pantrio
