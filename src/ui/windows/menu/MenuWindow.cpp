/*
 * Edits one menu at a time over tabs for its text, its details, its contents and its printing. The
 * constructor builds the tabs before it loads a record; from then on showRow fills the controls,
 * fieldValues collects the record's values and postAlso stores the formatted body, which card_
 * keeps apart from the row. Recipe lines take another path: they go straight to the database
 * through MenuLinks, and linesChanged then refreshes the lists that show them. Actions that need a
 * stored menu start with saveNewRecordFirst and a test of currentKey, because they dereference
 * that key.
 */
#include "windows/menu/MenuWindow.h"

#include "app/AppContext.h"
#include "app/BusyCursor.h"
#include "app/ModalLoop.h"
#include "app/Prompter.h"
#include "app/WindowManager.h"
#include "format/DateText.h"
#include "framework/AttachedFileBox.h"
#include "framework/BodyEditor.h"
#include "framework/ControlValues.h"
#include "framework/FocusRules.h"
#include "framework/FormatBar.h"
#include "framework/IconButton.h"
#include "framework/NavigationButtons.h"
#include "framework/PickLists.h"
#include "framework/PickRecordDialog.h"
#include "framework/RatingColumn.h"
#include "framework/RecordFields.h"
#include "framework/ReportList.h"
#include "framework/ReportRun.h"
#include "framework/RichTextBox.h"
#include "framework/ScopedPrintTab.h"
#include "records/BodyFile.h"
#include "records/MenuLinks.h"
#include "records/MenuRecipeNames.h"
#include "records/RecordRows.h"
#include "reports/AllergenReports.h"
#include "store/StoreError.h"
#include "windows/foodcost/MenuEngineeringWindow.h"
#include "windows/menu/MenuDetailWindow.h"
#include "windows/menu/MenuSummaryTab.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace pantrio {

namespace {

// Columns of recipes_, in the order refillRecipes hands the cells to addRow, after the name in
// column 0. The placeholder row fills only column 0, and openRecipeRow relies on its empty line
// key.
constexpr int recipeKeyColumn = 1;
constexpr int lineKeyColumn = 2;

RecordWindowTraits menuTraits() {
    RecordWindowTraits traits = RecordWindowTraits::named(RecordKind::Menu, WindowKind::Menu, "Menu",
                                                          "Menu - Pantrio", "Table of Contents - Menus");
    traits.statusField = "Section";
    traits.activationTip = 39;
    traits.sortModes = {{"Name", TocMode::letters()},
                        {"Section, Name", TocMode::byField("Section, Name", "Section")},
                        {"Restaurant, Name", TocMode::byField("Restaurant, Name", "Restaurant")},
                        {"Date, Name", TocMode::byDate("Date, Name", "Date")}};
    using F = FilterField;
    // The names cboFtSection and cboFtRestaurant come back in addListAdder and fillPickList, so a
    // rename has to reach all of these places.
    traits.filterFields = {
        {"txtFtName", "Name", "Name", F::Text, {}},
        {"cboFtSection", "Section", "Section", F::PickList, {}},
        {"txtFtMenuText", "Menu Text", "MenuText", F::Text, {}},
        {"cboFtRestaurant", "Restaurant", "Restaurant", F::PickList, {}},
        {"txtFtDate", "Date", "mdy(Date)", F::Text, {}},
        {"txtFtNote", "Note", "Note", F::Text, {}},
    };
    traits.filterMethod = false;
    // The second text of each pair must repeat the name of a sort mode above: "   Section" selects
    // the mode "Section, Name". The date is the last sort here as it is there.
    traits.sortOptions = {{"   Menu Name", "Name"},
                          {"   Section", "Section, Name"},
                          {"   Restaurant", "Restaurant, Name"},
                          {"   Date", "Date, Name"}};
    traits.sortFilterTip = 46;
    traits.findQuestion = "Clear Menu window filter and find Menu?";
    traits.loadFailure = "There was a problem loading the Menus. All the filters will be cleared";
    traits.ownButtonReopens = true;
    return traits;
}

} // namespace

MenuWindow::MenuWindow(AppContext& context, QWidget* parent)
    : RecordWindow(context, menuTraits(), parent) {
    // Each page makes the controls its tab then focuses.
    QWidget* menu = menuPage();
    // The page is made in a statement of its own because C++ does not fix the order in which
    // arguments are evaluated: with menuPage() called inside this call, name_ could be read while
    // it is still null.
    addRecordTab(menu, "Menu", 40, name_);
    QWidget* detail = detailPage();
    addRecordTab(detail, "Detail", 42, date_);
    summary_ = new MenuSummaryTab(context_, addNavigation());
    // nameCopies_ gathers the captions of the Detail, Summary and print tabs, so that showRow and
    // clearFields can keep the name the same on every tab.
    nameCopies_ << summary_->nameCaption();
    addRecordTab(summary_, "Summary", 44, summary_->firstList());
    connect(summary_, &MenuSummaryTab::openRequested, this, &MenuWindow::openRecord);
    connect(summary_, &MenuSummaryTab::removeRequested, this, &MenuWindow::removeRecipe);
    connect(summary_, &MenuSummaryTab::refreshRequested, this, guarded([this] { refreshDependents(); }));
    auto* print =
        new ScopedPrintTab({"            Print Options",
                            "Single Menu",
                            "Multiple Menus",
                            {"   Name", "   Section then Name", "   Restaurant then Name", "   Date"},
                            {{"cmdPrint", "&Print"}, {"cmdPrintAllergens", "Allergens by &Dish"}},
                            false});
    nameCopies_ << print->nameCaption();
    addPrintTab(print, 48, [print] { print->reset(); });
    // A menu is printed through its export, or costed from its detail window.
    connect(print->command("cmdPrint"), &QPushButton::clicked, this, [this] {
        context_.prompter.inform("Menu printing features are not available with this version of Pantrio.\n"
                                 "Use the File/Export Menu... menu command as an alternative.\n\n"
                                 "Please see the Help/About menu choice for information on Pantrio updates.");
    });
    connect(print->command("cmdPrintAllergens"), &QPushButton::clicked, this,
            guarded([this] { printAllergens(); }));
    // Comes after the pages because clearFields and showRow write through name_, body_, date_,
    // summary_'s caption and the other controls, whose pointers are null until then.
    load();
    addListAdder(section_, "cboSectionX", "Section", "Section", "cboFtSection");
    addListAdder(restaurant_, "cboRestaurantX", "Restaurant", "Restaurant", "cboFtRestaurant");
    addCommands();
}

QWidget* MenuWindow::menuPage() {
    auto* page = new QWidget;
    name_ = fields().makeNameBox(page);
    // Lets eventFilter see the name box lose focus, the moment at which startBodyWithTitle may
    // fill an empty body.
    name_->installEventFilter(this);
    body_ = new RichTextBox(page);
    body_->setObjectName("rtfMenu");
    body_->setAcceptRichText(true);
    fields().track(body_);
    // Loading, saving, importing and exporting the body go through card_, while clearFields,
    // startBodyWithTitle and writeRecipes change body_ or its document directly.
    card_ = new BodyEditor(
        context_, body_, BodyKind::menu(),
        {"Cannot locate menu in the data directory",
         "Would you care to load the text of the menu from storage? This will result in the loss "
         "of formatting and graphics.",
         "RTF Error", "Menu"});
    auto* label = new QLabel("&Menu:", page);
    // A label takes no focus itself, so its mnemonic Alt+M moves to the buddy, the menu text.
    label->setBuddy(body_);

    auto* heading = new QHBoxLayout;
    heading->addWidget(label);
    heading->addStretch();
    heading->addWidget(new FormatBar(body_, page));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(name_);
    layout->addLayout(heading);
    layout->addWidget(body_, 1);
    layout->addWidget(addNavigation());
    return page;
}

QWidget* MenuWindow::detailPage() {
    auto* page = new QWidget;
    nameCopies_ << RecordFields::makeNameCopy(page, "txtName2");
    date_ = fields().makeDateBox(page, notAValidDate());
    section_ = pickOnlyList("cboSection", page);
    restaurant_ = pickOnlyList("cboRestaurant", page);
    for (QComboBox* list : {section_, restaurant_})
        fields().track(list);
    note_ = new RichTextBox(page);
    note_->setObjectName("txtNote");
    // Tab moves on to the next control instead of putting a tab character into the note.
    note_->setTabChangesFocus(true);
    fields().track(note_);
    attachedFile_ = new AttachedFileBox(page);

    auto* form = new QFormLayout;
    form->addRow("D&ate", date_);
    form->addRow("S&ection", section_);
    form->addRow("&Restaurant", restaurant_);
    form->addRow("Attached File", attachedFile_);
    // addRow makes the whole attached file box the label's buddy; this points it at the name box
    // inside. The row was added with a text, so the form made a QLabel for it and the cast finds
    // one.
    qobject_cast<QLabel*>(form->labelForField(attachedFile_))->setBuddy(attachedFile_->name());
    auto* noteLabel = new QLabel("N&ote", page);
    noteLabel->setBuddy(note_);
    form->addRow(noteLabel, note_);
    // From here on this local hides the fields() member function, so a control that needs
    // fields().track or one of its make functions has to be created above this line.
    auto* fields = new QHBoxLayout;
    fields->addLayout(form, 1);
    fields->addWidget(addPictureFrame(page), 0, Qt::AlignTop);
    fields->addWidget(addRating(page));

    // The last two columns have no heading and no width. They carry the recipe's key and the
    // line's key for the code to read through currentCell.
    recipes_ = new ReportList({{"Recipe name", 3150}, {{}, 0, true}, {{}, 0, true}}, page);
    recipes_->setObjectName("lvRecipe");
    // Enter and Delete on the list are handled in eventFilter; the double click is connected here.
    recipes_->installEventFilter(this);
    connect(recipes_, &QTreeWidget::itemDoubleClicked, this, &MenuWindow::openRecipeRow);
    QPushButton* add = iconButton("cmdRecipeAdd", "list-add", "Add a recipe to current menu", page);
    QPushButton* remove =
        iconButton("cmdRecipeDelete", "list-remove", "Delete selected recipe from current menu", page);
    connect(add, &QPushButton::clicked, this, guarded([this] { addRecipe(); }));
    // On the placeholder row the line key is an empty text, which toLongLong turns into 0, and
    // removeRecipe answers that with a message instead of a delete.
    connect(remove, &QPushButton::clicked, this, guarded([this] {
                removeRecipe(recipes_->currentCell(lineKeyColumn).toLongLong(), recipes_->currentCell(0));
            }));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* frame = new QGroupBox("Recipes included in current menu", page);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->addWidget(recipes_, 1);
    frameLayout->addLayout(buttons);

    auto* layout = new QVBoxLayout(page);
    // last() is the caption this function appended at its top. Appending another copy in between
    // would put the wrong box on this page.
    layout->addWidget(nameCopies_.last());
    layout->addLayout(fields, 1);
    layout->addWidget(frame, 1);
    layout->addWidget(addNavigation());
    return page;
}

void MenuWindow::addCommands() {
    addCommand(fileMenu(), "&Import Menu...", [this] {
        if (card_->importFile())
            showRecordTab();
    });
    addCommand(fileMenu(), "&Export Menu...", [this] { card_->exportFile(name_->text()); });
    // Pictures and attached files arrive with their own windows.
    addAttachment(attachedFile_);
    editMenu()->addSeparator();
    editMenu()->addAction("&Font...", this, [this] { card_->chooseFont(); });
    editMenu()->addAction("&Refresh Summary", this, guarded([this] { refreshDependents(); }));
    QAction* detail = addCommand(viewMenu(), "&Menu Detail", [this] { openMenuDetail(); });
    detail->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    QAction* add = addTool("&Add Recipe to Menu...", [this] { addRecipe(); });
    add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    QAction* write = addTool("Write &Recipes to Menu...", [this] { writeRecipes(); });
    QAction* engineering = addTool("Menu &Engineering...", [this] { openMenuEngineering(); });
    // The role is read here, while the window is being built. Adding and writing recipes change
    // the menu and so depend on the right to change menu records; the detail and engineering
    // windows depend on the right to see costs.
    if (!KitchenRoles::changesRecords(role(), RecordKind::Menu))
        for (QAction* change : {add, write})
            refuse(change, KitchenRoles::whoMay(RecordKind::Menu));
    // The menu's detail is its costing.
    if (!KitchenRoles::seesCosts(role()))
        for (QAction* costing : {detail, engineering})
            refuse(costing, KitchenRoles::whoSeesCosts());
}

void MenuWindow::openMenuEngineering() {
    if (!saveNewRecordFirst() || !currentKey())
        return;
    // The window is a local object, so it has to be run modally: exec returns when it is closed,
    // and only then is it destroyed.
    MenuEngineeringWindow engineering(context_, database(), *currentKey(), name_->text(), this);
    ModalLoop::exec(engineering);
}

// Empties the controls only. The recipe list and the Summary tab keep their rows until
// refreshDependents or startNewRecord deals with them.
void MenuWindow::clearFields() {
    for (QLineEdit* box : {name_, date_, attachedFile_->name()})
        box->clear();
    for (QLineEdit* copy : nameCopies_)
        copy->clear();
    body_->clear();
    note_->clear();
    for (QComboBox* list : {section_, restaurant_})
        clearListValue(list);
}

void MenuWindow::showRow(const QVariantMap& row) {
    // A column that is null or absent from the row gives an empty text, so the boxes need no null
    // checks of their own.
    const auto text = [&](const char* field) { return row.value(field).toString(); };
    name_->setText(text("Name"));
    for (QLineEdit* copy : nameCopies_)
        copy->setText(text("Name"));
    date_->setText(DateText::toDisplay(text("Date")));
    showListValue(section_, text("Section"));
    showListValue(restaurant_, text("Restaurant"));
    note_->setStoredText(text("Note"));
    // The path decides whether a file counts as attached: a row with a null AttachFilePath shows
    // an empty box even if AttachFileName still holds a text.
    attachedFile_->name()->setText(row.value("AttachFilePath").isNull() ? QString() : text("AttachFileName"));
    card_->show(database(), row.value("ID_Menu").toLongLong());
}

// An empty name is left out of the list altogether, whereas the note, restaurant and section are
// always in it, passed through textOrNull, so that emptying one of them is part of what gets
// saved.
FieldValues MenuWindow::fieldValues() const {
    FieldValues values;
    if (!name_->text().isEmpty())
        values.append({"Name", name_->text()});
    values.append({"Note", textOrNull(note_->plainText())});
    values.append({"Restaurant", textOrNull(restaurant_->currentText())});
    values.append({"Section", textOrNull(section_->currentText())});
    return values;
}

void MenuWindow::postAlso(Database& db, qint64 key) {
    // Saved as a new menu, the copy comes from the menu shown until now.
    card_->write(db, key, mode() == Mode::NewRecord ? currentKey() : std::nullopt);
}

bool MenuWindow::deleteRow(Database& db, qint64 key) {
    // The row goes first: a refused delete must not leave a menu without its body. Whoever deleted a
    // row that is gone already dealt with its body.
    if (!RecordRows::remove(db, table_, key))
        return false;
    card_->file().removeFile(key);
    return true;
}

void MenuWindow::fillPickLists() {
    fillPickList(section_, "Section", "cboFtSection");
    fillPickList(restaurant_, "Restaurant", "cboFtRestaurant");
}

// Presets today's date and empties what belonged to the menu shown before. The Summary tab gets
// nullopt because there is no stored menu to list yet, and the detail window, if there is one, is
// told to refresh.
void MenuWindow::startNewRecord() {
    date_->setText(DateText::toDisplay(QDate::currentDate()));
    card_->startNew();
    recipes_->clear();
    summary_->showMenu(database(), std::nullopt);
    if (detail_)
        detail_->refreshMenuDetail();
}

// Reloads what is shown about the menu outside its own fields: the recipe list, the Summary tab
// and the detail window, if there is one. It also serves the Refresh Summary command and the
// Summary tab's own request.
void MenuWindow::refreshDependents() {
    refillRecipes();
    summary_->showMenu(database(), shownKey());
    if (detail_)
        detail_->refreshMenuDetail();
}

void MenuWindow::refillRecipes() {
    recipes_->clear();
    // The mode is tested as well as the key because currentKey can still name the menu shown
    // before while a new one is being entered; postAlso depends on that. Without the test the new
    // menu would list the old one's recipes.
    if (mode() != Mode::NewRecord && currentKey()) {
        try {
            for (const MenuLinks::MenuContent& recipe :
                 MenuLinks::recipesOfMenu(database(), *currentKey(), MenuLinks::RecipeOrder::ByName))
                recipes_->addRow({recipe.name, QString::number(recipe.key), QString::number(recipe.linkKey)});
        } catch (const StoreError& error) {
            context_.prompter.inform(error.text());
        }
    }
    // Also reached after a failed query, so the user then sees the message and this row. It has no
    // keys: opening it offers to add a recipe, and deleting it is refused.
    if (recipes_->topLevelItemCount() == 0)
        recipes_->addRow({"No recipes for this menu"});
}

void MenuWindow::addRecipe() {
    if (!saveNewRecordFirst() || !currentKey())
        return;
    // The key is kept from before the dialog and compared after it. If the window has moved to
    // another menu or to none by then, nothing is added, so a recipe cannot land on a menu the
    // user did not choose it for.
    const qint64 menu = *currentKey();
    try {
        PickRecordDialog dialog(
            {"frmAddRecipe", "Add Recipe - Pantrio", "Add recipe", "Pick a recipe", "cboRecipe", {}},
            RecordRows::named(database(), RecordTable::of(RecordKind::Recipe)), this);
        if (ModalLoop::exec(dialog) != QDialog::Accepted || currentKey() != menu)
            return;
        // chosen() is dereferenced without a test, which relies on the dialog being accepted only
        // with a recipe picked.
        MenuLinks::addRecipe(database(), menu, *dialog.chosen());
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    // Runs after a caught error too, so the lists show what the database holds. Cancelling the
    // dialog returns earlier and leaves them as they are.
    linesChanged();
}

// Shared by the remove button, the Delete key and the Summary tab. lineKey is the key of the line
// that ties a recipe to the menu, the linkKey of refillRecipes, and not the recipe's own key. Zero
// or less means that no real line is selected.
void MenuWindow::removeRecipe(qint64 lineKey, const QString& name) {
    if (lineKey <= 0) {
        context_.prompter.inform("No recipe to delete");
        return;
    }
    if (!context_.prompter.confirm("Delete '" + name + "' from list?"))
        return;
    // The panel's text is kept so that it can be put back once the lists are refreshed, whether or
    // not the delete succeeded.
    const QString panel = statusText(1);
    setStatus(1, "Deleting recipe....");
    try {
        MenuLinks::removeLink(database(), lineKey);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    linesChanged();
    setStatus(1, panel);
}

void MenuWindow::linesChanged() {
    refreshDependents();
    // The Recipe window lists the menus its recipe is on.
    if (auto* recipe = qobject_cast<RecordWindow*>(context_.windows.find(WindowKind::Recipe)))
        recipe->reshowCurrent();
}

// True means that the user has been told and the caller must stop. Unlike saveNewRecordFirst, it
// does not try to save.
bool MenuWindow::refusedWhileNew() {
    if (mode() != Mode::NewRecord)
        return false;
    context_.prompter.inform("Please save a new record before using this feature");
    return true;
}

void MenuWindow::openRecipeRow() {
    // An empty line key marks the placeholder row, so Enter or a double click on "No recipes for
    // this menu" starts adding one. A row with a key opens that recipe by the key in column 1.
    if (recipes_->currentCell(lineKeyColumn).isEmpty()) {
        addRecipe();
        return;
    }
    if (refusedWhileNew())
        return;
    openRecord(WindowKind::Recipe, recipes_->currentCell(recipeKeyColumn).toLongLong(),
               recipes_->currentCell(0));
}

void MenuWindow::openRecord(WindowKind kind, qint64 key, const QString& name) {
    // Set before openBeside, so that the name is already in place when the other window opens and
    // looks for the key. Without a window there is nothing to search, and the call ends there.
    context_.state.soughtName = name;
    if (RecordWindow* window = openBeside(kind))
        window->findRecord(key);
}

void MenuWindow::writeRecipes() {
    if (!saveNewRecordFirst() || !currentKey())
        return;
    QStringList names;
    try {
        // Passing false counts every recipe, whatever its sort number, so the questions below are
        // asked only when the menu has something to write.
        if (MenuRecipeNames::toWrite(database(), *currentKey(), false).isEmpty()) {
            context_.prompter.inform("There are no recipes to write to the menu.");
            return;
        }
        const bool wholeSortsOnly =
            context_.prompter.ask({"Exclude recipes with non-integer sort numbers?\n\nRecipes with decimal "
                                   "sort numbers (eg: 2.5) will not be included.",
                                   "Pantrio", Prompter::Icon::Question,
                                   Prompter::Buttons(Prompter::Yes) | Prompter::No, Prompter::Yes}) ==
            Prompter::Yes;
        // Answering No here does not cancel: it only passes overwrite as false to writeInto. The
        // next question is the one that can stop the command.
        const bool overwrite = context_.prompter.confirm("Overwrite existing menu?");
        if (context_.prompter.ask({"Continue with writing recipes to the menu?", "Pantrio",
                                   Prompter::Icon::Question, Prompter::Buttons(Prompter::Yes) | Prompter::No,
                                   Prompter::Yes}) != Prompter::Yes)
            return;
        // Created after the last question, so the busy cursor never covers a prompt. If the write
        // throws, it is destroyed before the handler shows its message.
        const BusyCursor busy;
        // The names are read again because the sort choice is now known: with whole numbers only,
        // a recipe sorted 2 stays and one sorted 2.5 drops out. This changes just the document in
        // the box; the save below stores it.
        MenuRecipeNames::writeInto(*body_->document(),
                                   MenuRecipeNames::toWrite(database(), *currentKey(), wholeSortsOnly),
                                   overwrite);
    } catch (const StoreError&) {
        context_.prompter.inform(
            "An error has prohibited the writing of recipes to the menu. Please save the menu "
            "and try again.");
        return;
    }
    if (save())
        showRecordTab();
}

void MenuWindow::openMenuDetail() {
    // Made on first use and kept for later calls. detail_ is a QPointer, which turns null if the
    // window is destroyed, and then a new one is made here.
    if (!detail_) {
        MenuDetailHost host;
        host.database = [this]() -> Database& { return database(); };
        // The host's functions ask this window at the time of each call, so the detail window gets
        // the menu shown then and not the one it was opened on.
        host.menu = [this] { return shownKey(); };
        host.navigation = [this] { return navigation(); };
        // The parameter has the same name as the member function, so this-> is needed to reach the
        // function.
        host.move = [this](int move) { this->move(move); };
        host.closeAll = [this] { closeAll(); };
        detail_ = new MenuDetailWindow(context_, host, this);
    }
    detail_->showFirstTime();
}

void MenuWindow::closeCompanions() {
    // Holds whether or not closing destroys the window, as detail_ becomes null together with it.
    if (detail_)
        detail_->close();
}

// Runs each time the name box loses focus. Only an empty body is filled, so coming back to change
// the name never overwrites text. The test looks at the body and not at the mode, so a stored menu
// with an empty body gets its title too.
void MenuWindow::startBodyWithTitle() {
    // A new menu starts with its title: the name and an empty line, the cursor below them.
    if (!body_->document()->isEmpty() || name_->text().isEmpty())
        return;
    body_->setPlainText(name_->text() + "\n\n");
    body_->moveCursor(QTextCursor::End);
}

bool MenuWindow::eventFilter(QObject* watched, QEvent* event) {
    // The event is not consumed: it goes on to the base class and the name box handles its loss of
    // focus as usual.
    if (watched == name_ && event->type() == QEvent::FocusOut)
        startBodyWithTitle();
    if (watched == recipes_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter. Returning
        // true keeps the key from the list, which would otherwise handle it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openRecipeRow();
            return true;
        }
        if (key == Qt::Key_Delete) {
            removeRecipe(recipes_->currentCell(lineKeyColumn).toLongLong(), recipes_->currentCell(0));
            return true;
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

void MenuWindow::printAllergens() {
    if (!saveNewRecordFirst() || !currentKey())
        return;
    const qint64 menu = *currentKey();
    ReportRun run(context_, this, {}, statusPanels());
    run.showStatus("Setting up print functions...");
    // The function passed in captures menu and run by reference, so it may only be called while
    // this method is still running. It fills the report for the key read above and changes the
    // wait text before handing back the job.
    run.run(database(), [&] {
        PrintJob job = AllergenReports::fillByDish(database(), menu);
        run.showWait("Loading print functions... Please Be Patient!");
        return job;
    });
}

} // namespace pantrio
