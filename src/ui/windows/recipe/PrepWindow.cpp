/*
 * Shows one recipe's prep items as rows and lets the user add, change, delete and print them. The
 * window keeps no copy of the recipe: each command asks the PrepHost callbacks for the database
 * and the recipe as they are at that moment. showRecipe fills the list from the store, the hidden
 * last column carries each item's key, and selectedKey reads it back for changing and deleting.
 * Both adding and changing end in edit, which writes the item and has showRecipe rebuild the list
 * around it.
 */
#include "windows/recipe/PrepWindow.h"
#include "app/ProgramIcons.h"
#include "framework/ExitAction.h"

#include "app/AccessibleNames.h"
#include "app/AppContext.h"
#include "app/CommandGuard.h"
#include "app/HelpMenu.h"
#include "app/ModalLoop.h"
#include "app/Prompter.h"
#include "format/NumberText.h"
#include "framework/CompanionMoves.h"
#include "framework/ControlValues.h"
#include "framework/ReportList.h"
#include "store/StoreError.h"
#include "windows/recipe/PrepItemDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>

namespace pantrio {

namespace {

// Indexes into the column list given to ReportList in the constructor, counted from 0: 1 to 3 are
// the time columns, 4 the category, 5 the sort number, 7 the item's key. Inserting a column there
// moves these and the cells built in showRecipe.
constexpr int keyColumn = 7;
constexpr int sortColumn = 5;

} // namespace

PrepWindow::PrepWindow(AppContext& context, PrepHost host, QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , context_(context)
    , host_(std::move(host))
    , list_(new ReportList({{{}, 0, true},
                            {"Same Day", 2550},
                            {"Day Before", 1750},
                            {"Two Days Out", 1750},
                            {"Category", 1000},
                            {"Sort", 800},
                            {{}, 0, true},
                            {{}, 0, true}},
                           this)) {
    setObjectName("frmPrep");
    setWindowIcon(QIcon(":/images/recipe.svg"));
    list_->setObjectName("lvPrep");
    // The list has the focus while the user works, so its key presses are seen by filtering its
    // events; eventFilter then handles Escape, Enter and Down before the list does.
    list_->installEventFilter(this);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &PrepWindow::changeItem);
    auto* central = new QWidget(this);
    auto* label = new QLabel("Prep List:", central);
    label->setBuddy(list_);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(label);
    layout->addWidget(list_, 1);
    setCentralWidget(central);
    addCommands();
    AccessibleNames::complete(this);
    resize(720, 400);
}

void PrepWindow::addCommands() {
    QToolBar* bar = addToolBar("Tools");
    bar->setObjectName("Toolbar1");
    const auto guarded = [this](std::function<void()> command) {
        return CommandGuard::guarded(context_.prompter, std::move(command));
    };
    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("&Print", this, guarded([this] { host_.print(false); }));
    // The tool bar's Print is for this recipe's list, whatever the print tab chose.
    auto* print = new QAction(programIcon("document-print"), "Print", this);
    connect(print, &QAction::triggered, this, guarded([this] { host_.print(true); }));
    file->addSeparator();
    file->addAction("E&xit", this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu("&Edit");
    moves_ = new CompanionMoves(host_.navigation, host_.move, this);
    moves_->addMenuEntries(edit, "Recipe");
    QAction* add = edit->addAction(programIcon("list-add"), "&Add Item", QKeySequence(Qt::CTRL | Qt::Key_A),
                                   this, guarded([this] { addItem(); }));
    QAction* change =
        edit->addAction(QIcon(":/images/edit.svg"), "&Edit Item", QKeySequence(Qt::CTRL | Qt::Key_E), this,
                        guarded([this] { changeItem(); }));
    QAction* remove =
        edit->addAction(programIcon("list-remove"), "&Delete Item", QKeySequence(Qt::CTRL | Qt::Key_D), this,
                        guarded([this] { deleteItem(); }));
    addHelpContentsMenu(menuBar(), context_, this, "&Table of Contents...");

    print->setToolTip("Print");
    add->setToolTip("Add Item");
    change->setToolTip("Edit Item");
    remove->setToolTip("Delete Item");
    // Print, add, change and remove are the same QAction objects the shortcuts and handlers belong
    // to, so a button needs no connection of its own.
    for (QAction* action : {print, add, change, remove})
        bar->addAction(action);
    bar->addSeparator();
    moves_->addButtons(bar);
    bar->addSeparator();
    addExitAction(bar, this, host_.closeAll);
    auto* notes = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
    connect(notes, &QShortcut::activated, this, [this] { host_.openNotes(); });
}

void PrepWindow::showRecipe(std::optional<qint64> select) {
    setWindowTitle("Prep List - " + host_.recipeName());
    moves_->showOffered();
    list_->clear();
    const std::optional<qint64> recipe = host_.recipe();
    try {
        if (recipe) {
            for (const PrepItem& item : PrepList::of(host_.database(), *recipe)) {
                // The first four cells are the recipe key and three blank time columns; the rest
                // follow in column order. An item with key 40 in recipe 12, column 2, gives "12",
                // "", its text, "", category, sort number, "12", "40", which puts the key at index
                // 7.
                QStringList cells{QString::number(*recipe), {}, {}, {}};
                // The stored column number doubles as the cell index, which works because the time
                // columns sit at 1 to 3. The range check keeps a null or other number from writing
                // over the recipe key or past the four cells.
                if (item.column && *item.column >= 1 && *item.column <= 3)
                    cells[*item.column] = item.text;
                cells << item.category << numberText(item.sort) << QString::number(*recipe)
                      << QString::number(item.key);
                list_->addRow(cells);
            }
        }
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    if (list_->topLevelItemCount() == 0)
        list_->addNoticeRow("No Prep items");
    if (select)
        list_->selectRow(keyColumn, QString::number(*select));
}

std::optional<qint64> PrepWindow::selectedKey() const {
    const QString key = list_->currentCell(keyColumn);
    // An empty cell means that no item is selected, as when the list holds only its notice row.
    return key.isEmpty() ? std::nullopt : std::optional(key.toLongLong());
}

void PrepWindow::addItem() {
    edit(std::nullopt);
}

void PrepWindow::changeItem() {
    const std::optional<qint64> key = selectedKey();
    if (!key) {
        // The empty list's line asks for a first item.
        if (!list_->notice().isEmpty()) {
            addItem();
            return;
        }
        context_.prompter.inform("Please select a prep item to change.");
        return;
    }
    try {
        const std::optional<PrepItem> item = PrepList::read(host_.database(), *key);
        if (item)
            edit(item);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

void PrepWindow::edit(std::optional<PrepItem> existing) {
    // An item belongs to the recipe whose list is shown; without one there is nowhere to add it.
    const std::optional<qint64> recipe = host_.recipe();
    if (!recipe) {
        context_.prompter.inform("Please save the recipe before adding prep items.");
        return;
    }
    try {
        PrepItem shown;
        if (existing) {
            shown = *existing;
        } else {
            shown.column = 1;
            // A new item is proposed right after the selected one: with sort number 3 selected it
            // gets 4. With nothing selected, or a cell that does not parse as a number, it starts
            // at 1.
            const std::optional<double> selectedSort = NumberText::parse(list_->currentCell(sortColumn));
            shown.sort = selectedSort ? *selectedSort + 1 : 1;
        }
        PrepItemDialog dialog(existing ? PrepItemDialog::Purpose::Change : PrepItemDialog::Purpose::Add,
                              shown, PrepList::categories(host_.database()), context_.prompter, this);
        // The dialog runs its own event loop, and the Recipe window may move to another recipe
        // meanwhile. The recipe is therefore asked for again, and an item entered for the earlier
        // one is dropped rather than stored.
        if (ModalLoop::exec(dialog) != QDialog::Accepted || host_.recipe() != recipe)
            return;
        qint64 key = 0;
        if (existing) {
            // A false result means the row was gone by the time of writing. The list is still
            // rebuilt below, so the vanished item leaves the screen too.
            if (!PrepList::change(host_.database(), dialog.item()))
                context_.prompter.inform("The prep item is no longer in the database.");
            key = existing->key;
        } else {
            key = PrepList::add(host_.database(), *recipe, dialog.item());
        }
        showRecipe(key);
        list_->setFocus();
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

void PrepWindow::deleteItem() {
    const std::optional<qint64> key = selectedKey();
    if (!key) {
        context_.prompter.inform("No prep item to delete.");
        return;
    }
    // An item's text stands in just one of the three time columns and the other two are blank, so
    // joining them gives the text without looking up which column it is in.
    const QString text = list_->currentCell(1) + list_->currentCell(2) + list_->currentCell(3);
    if (!context_.prompter.confirm("Delete prep item '" + text + "' ?"))
        return;
    try {
        PrepList::remove(host_.database(), *key);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    showRecipe();
}

void PrepWindow::closeEvent(QCloseEvent* event) {
    // Dialogs opened from this window run nested loops inside its own methods, so they are ended
    // before the window goes.
    ModalLoop::endDialogsOf(this);
    QMainWindow::closeEvent(event);
}

bool PrepWindow::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the key from the list. Down adds an item only on the last row, where
    // there is nothing further to move to; on other rows it falls through and moves the selection
    // as usual.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool onLast = list_->currentItem() == list_->topLevelItem(list_->topLevelItemCount() - 1);
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            changeItem();
            return true;
        }
        if (key == Qt::Key_Down && onLast) {
            addItem();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace pantrio
