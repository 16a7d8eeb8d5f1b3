/*
 * Costs one menu on two tabs, each a list of dishes over boxes for its figures, and lets a dish's
 * portion and the menu's price be changed there. The menu is not kept here: each fill asks host_
 * for it, so the window follows whatever the host shows. refreshMenuDetail is the common path: it
 * reprices, fills the shown tab from the store and then the allergens. Edits are written to the
 * store first and the lists refilled from it, so what is seen is what was kept. menuPrice_ holds
 * the price the last banquet fill read, and storeMenuPrice compares the box with it.
 */
#include "windows/menu/MenuDetailWindow.h"
#include "app/ProgramIcons.h"
#include "app/TextColors.h"
#include "framework/ExitAction.h"

#include "app/AccessibleNames.h"
#include "app/AppContext.h"
#include "app/BusyCursor.h"
#include "app/CommandGuard.h"
#include "app/HelpMenu.h"
#include "app/ModalLoop.h"
#include "app/Prompter.h"
#include "app/WaitWindow.h"
#include "app/WindowKinds.h"
#include "app/WindowManager.h"
#include "app/WindowOpener.h"
#include "costing/MenuCosting.h"
#include "costing/MenuPortions.h"
#include "costing/RecipePricedItems.h"
#include "format/Money.h"
#include "framework/CompanionMoves.h"
#include "framework/ControlValues.h"
#include "framework/FocusRules.h"
#include "framework/RecordWindow.h"
#include "framework/ReportList.h"
#include "framework/ReportRun.h"
#include "records/Allergens.h"
#include "records/RecordRows.h"
#include "records/RecordTable.h"
#include "reports/MenuReports.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/OptionsRecord.h"
#include "store/StoreError.h"
#include "windows/menu/MenuPortionDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace pantrio {

namespace {

// Both lists keep their keys in these two zero-width columns, so one set of constants serves
// either tab. The cells that MenuCosting makes for a row must keep to these places.
constexpr int recipeKeyColumn = 1;
constexpr int lineKeyColumn = 2;
const QString listTip = QStringLiteral("Enter to edit item; Alt+Enter to go to Recipe window");
// Told at two moments: when the line is gone before its dialog opens, and when it went while the
// dialog was open.
const QString lineGone = QStringLiteral("This recipe is no longer on the menu; nothing was stored.");

ReportList* costList(const char* name, const QString& tab, const QList<ReportColumn>& columns,
                     QWidget* parent) {
    auto* list = new ReportList(columns, parent);
    list->setObjectName(name);
    list->setAccessibleName(tab); // the list is all its tab holds
    list->setToolTip(listTip);
    // Each row reads as a sentence: the name takes what width is left, the figures follow it.
    list->setStretchColumn(0);
    return list;
}

// The mark of a dish whose cost is incomplete, in the warning colour.
void markGap(QTreeWidgetItem* row) {
    // The last of the fifteen columns in both lists, so a column added to or taken from either one
    // moves it. The colour is set on every row, but shows just where that cell has text.
    constexpr int gapColumn = 14;
    row->setForeground(gapColumn, TextColors::warning(row->treeWidget()->palette(), QPalette::Base));
}

// The page given as parent owns the box. Of the five boxes made here the selling price alone can
// be typed in; the others show results.
QLineEdit* summaryBox(const char* name, bool readOnly, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(readOnly);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(140);
    return box;
}

// A tab: its list over the boxes of its figures, labelled on their left.
QWidget* costPage(QWidget* page, ReportList* list, const QList<QPair<QString, QLineEdit*>>& figures) {
    auto* summary = new QGridLayout;
    // The empty first column takes the spare width, which keeps the labels and boxes together at
    // the right edge.
    summary->setColumnStretch(0, 1);
    for (int row = 0; row < figures.size(); ++row) {
        auto* label = new QLabel(figures[row].first, page);
        // The buddy makes a label's mnemonic work: Alt+S on "&Selling price:" puts the focus in
        // the price box.
        label->setBuddy(figures[row].second);
        summary->addWidget(label, row, 1, Qt::AlignRight);
        summary->addWidget(figures[row].second, row, 2);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(list, 1);
    layout->addLayout(summary);
    return page;
}

} // namespace

// The pages come first, because addCommands installs filters and connections on the lists they
// make, and moves_ exists once addCommands has run.
MenuDetailWindow::MenuDetailWindow(AppContext& context, MenuDetailHost host, QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , context_(context)
    , host_(std::move(host))
    , tabs_(new QTabWidget(this))
    , allergens_("lblMenuAllergens", "Allergens:", "None declared by its dishes' items", this) {
    setObjectName("frmMenuDetail");
    setWindowTitle("Menu Detail - ");
    setWindowIcon(QIcon(":/images/menu.svg"));
    tabs_->setObjectName("SSTab1");
    tabs_->addTab(cartePage(), "A la Carte");
    tabs_->addTab(banquetPage(), "&Banquet / Prix Fixe");
    // Under both tabs: what the menu's dishes contain.
    auto* allergensRow = new QHBoxLayout;
    allergensRow->addWidget(allergens_.caption);
    allergensRow->addWidget(allergens_.text, 1);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_, 1);
    layout->addLayout(allergensRow);
    setCentralWidget(central);
    // Connected after both pages are in place, since adding the first tab already emits
    // currentChanged. From here on a change of tab is what fills the tab being turned to.
    connect(tabs_, &QTabWidget::currentChanged, this, &MenuDetailWindow::refreshMenuDetail);
    addCommands();
    // Comes after the pages and commands are built, so that their controls are there to be named.
    AccessibleNames::complete(this);
    resize(860, 480);
}

QWidget* MenuDetailWindow::cartePage() {
    // Made without a parent: addTab in the constructor hands the page to the tab widget, which
    // then owns it and all that is on it.
    auto* page = new QWidget;
    carte_ = costList("lvCarte", "A la Carte",
                      {{"Recipe name", 2650},
                       {{}, 0, true},
                       {{}, 0, true},
                       {{}, 30},
                       {{}, 400, false, Qt::AlignRight},
                       {{}, 850},
                       {{}, 350},
                       {{}, 800, false, Qt::AlignRight},
                       {{}, 30},
                       {{}, 850, false, Qt::AlignRight},
                       {{}, 1100},
                       {{}, 30},
                       {{}, 800, false, Qt::AlignRight},
                       {{}, 950},
                       {{}, 950}},
                      page);
    averageFoodCost_ = summaryBox("txtAverageFC", true, page);
    weightedFoodCost_ = summaryBox("txtWeightedFC", true, page);
    return costPage(page, carte_,
                    {{"Average food cost:", averageFoodCost_}, {"Mean food cost:", weightedFoodCost_}});
}

QWidget* MenuDetailWindow::banquetPage() {
    auto* page = new QWidget;
    banquet_ = costList("lvBanquet", "Banquet / Prix Fixe",
                        {{"Recipe name", 2900},
                         {{}, 0, true},
                         {{}, 0, true},
                         {{}, 30},
                         {{}, 800, false, Qt::AlignRight},
                         {{}, 500, false, Qt::AlignHCenter},
                         {{}, 900},
                         {{}, 30},
                         {{}, 600, false, Qt::AlignRight},
                         {{}, 850},
                         {{}, 350},
                         {{}, 850, false, Qt::AlignRight},
                         {{}, 30},
                         {"% of Total", 950, false, Qt::AlignRight},
                         {{}, 950}},
                        page);
    price_ = summaryBox("txtPrice", false, page);
    totalCost_ = summaryBox("txtCost", true, page);
    foodCost_ = summaryBox("txtFoodCost", true, page);
    // The price is stored in two ways: Enter stores it and may move the focus on, while leaving
    // the box, caught in eventFilter, stores it and leaves the focus alone.
    selectAllOnFocus(price_);
    requirePriceOnLeave(price_, context_.prompter);
    onEnter(price_, [this] { storeMenuPrice(true); });
    price_->installEventFilter(this);
    return costPage(page, banquet_,
                    {{"&Selling price:", price_}, {"Total cost:", totalCost_}, {"Food cost:", foodCost_}});
}

void MenuDetailWindow::addCommands() {
    // Two filters for each list, because key presses reach the list itself while mouse events go
    // to its viewport. eventFilter handles Enter from the one and Alt+click from the other.
    for (ReportList* list : {carte_, banquet_}) {
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        connect(list, &QTreeWidget::itemDoubleClicked, this,
                CommandGuard::guarded(context_.prompter, [this] { editMenuLine(); }));
    }
    QToolBar* bar = addToolBar("Tools");
    bar->setObjectName("Toolbar1");
    bar->setIconSize(QSize(20, 20));
    QMenu* file = menuBar()->addMenu("&File");
    QAction* print = file->addAction(programIcon("document-print"), "&Print", this,
                                     CommandGuard::guarded(context_.prompter, [this] { printMenuDetail(); }));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    print->setToolTip("Print (Ctrl-P)");
    file->addSeparator();
    file->addAction("E&xit", this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu("&Edit");
    // Made before the menu entries and toolbar buttons that come from it, and before the first
    // showNavigation, which uses it unchecked.
    moves_ = new CompanionMoves(host_.navigation, host_.move, this);
    moves_->addMenuEntries(edit, "Menu");
    QAction* refresh =
        edit->addAction(QIcon(":/images/recalculate.svg"), "&Refresh", QKeySequence(Qt::CTRL | Qt::Key_U),
                        this, CommandGuard::guarded(context_.prompter, [this] { refreshMenuDetail(); }));
    refresh->setToolTip("Refresh the table  (Ctrl-U)");
    addHelpContentsMenu(menuBar(), context_, this, "&Table of Contents");

    bar->addAction(print);
    bar->addAction(refresh);
    bar->addSeparator();
    moves_->addButtons(bar);
    bar->addSeparator();
    // Escape closes it, as it does every other window beside a record window.
    addExitAction(bar, this, host_.closeAll)->setShortcut(QKeySequence(Qt::Key_Escape));
    // Ctrl+1 shows the first tab and Ctrl+2 the second. Setting the index emits currentChanged, so
    // the tab is refilled as if it had been clicked.
    for (int tab : {0, 1}) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | (tab == 0 ? Qt::Key_1 : Qt::Key_2)), this);
        connect(shortcut, &QShortcut::activated, this, [this, tab] { tabs_->setCurrentIndex(tab); });
    }
}

void MenuDetailWindow::showFirstTime() {
    WaitWindow wait("Loading Menu Detail... Please Be Patient!");
    wait.show();
    // Drawn at once, because the work below holds up the event loop that would otherwise paint it.
    wait.repaint();
    const std::optional<qint64> menu = host_.menu();
    // Stays false with no menu or when the menu can't be read, and the window then opens on the à
    // la carte tab.
    bool priced = false;
    if (menu) {
        try {
            priced = !RecordRows::read(host_.database(), RecordTable::of(RecordKind::Menu), *menu)
                          .value("SalesPrice")
                          .isNull();
        } catch (const StoreError&) {
            // The fill below says what is wrong with the menu.
        }
    }
    // Without this, changing the tab of a window already on screen would fill the list here and
    // again at the end. Just the tab widget's own signals are held back; its inner tab bar still
    // switches the page.
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(priced ? 1 : 0);
    // The window must be shown before the refresh, which does nothing while it is not visible.
    showNormal();
    raise();
    activateWindow();
    refreshMenuDetail();
}

// Index 1 follows from the order in which the constructor adds the tabs. All choices between the
// two costings rest on it.
bool MenuDetailWindow::banquetShown() const {
    return tabs_->currentIndex() == 1;
}

ReportList* MenuDetailWindow::shownList() const {
    return banquetShown() ? banquet_ : carte_;
}

void MenuDetailWindow::refreshMenuDetail() {
    // A hidden window is left unfilled; showFirstTime refreshes it when it is shown again.
    if (!isVisible())
        return;
    showNavigation();
    try {
        Database& db = host_.database();
        // A kitchen that may not be written still shows its costs, from the prices as they stand.
        RecipePricedItems::recalculate(db);
    } catch (const StoreError&) {
        // The prices stay as they were; the flag stays set for the next fill.
    }
    // The other tab keeps its old rows until it is turned to, when currentChanged brings control
    // back here.
    if (banquetShown())
        populateBanquetList();
    else
        populateCarteList();
    showAllergens();
}

void MenuDetailWindow::showAllergens() {
    // Stays empty with no menu or when the store fails, and is shown even so, which keeps the
    // allergens of an earlier menu from staying on screen.
    QStringList contained;
    try {
        if (const std::optional<qint64> menu = host_.menu())
            contained = Allergens::ofMenuDishes(host_.database(), *menu);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    allergens_.show(contained);
}

void MenuDetailWindow::showNavigation() {
    moves_->showOffered();
}

void MenuDetailWindow::printMenuDetail() {
    // Read once before the refresh, and the same key goes to the report. With no menu there is
    // nothing to print.
    const std::optional<qint64> menu = host_.menu();
    if (!menu)
        return;
    // What prints is what the tab shows: the list is refilled (and repriced when due) first.
    refreshMenuDetail();
    ReportRun run(context_, this, {});
    run.run(host_.database(), [&] {
        PrintJob job = MenuReports::fillMenuDetail(host_.database(), *menu, banquetShown());
        run.showWait("Loading print functions... Please Be Patient!");
        return job;
    });
}

void MenuDetailWindow::populateCarteList() {
    const BusyCursor busy;
    // List and boxes are emptied before anything is read, so a failure below can't leave the
    // figures of another menu on view.
    carte_->clear();
    averageFoodCost_->clear();
    weightedFoodCost_->clear();
    const std::optional<qint64> menu = host_.menu();
    try {
        QString name;
        QList<MenuLine> lines;
        // With no menu the name and lines stay empty: the title ends after its dash, and the list
        // gets the row that says there are no recipes.
        if (menu) {
            name = RecordRows::read(host_.database(), RecordTable::of(RecordKind::Menu), *menu)
                       .value("Name")
                       .toString();
            lines = menuLinesOf(host_.database(), *menu);
        }
        setWindowTitle("Menu Detail - " + name);
        const CarteCosting costing = MenuCosting::carte(lines);
        for (const MenuLineCost& line : costing.lines)
            markGap(carte_->addRow(MenuCosting::carteCells(line)));
        // This row has a name but no keys. editMenuLine and goToRecipe know it by its empty key
        // cell and tell the user instead of acting on it.
        if (lines.isEmpty())
            carte_->addRow({"No Recipes for this menu"});
        averageFoodCost_->setText(percentText(costing.averageFoodCost));
        weightedFoodCost_->setText(percentText(costing.weightedFoodCost));
        // Comes after all rows are added, as the widths are taken from the cells.
        carte_->fitColumnsToCells();
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

void MenuDetailWindow::populateBanquetList() {
    const BusyCursor busy;
    banquet_->clear();
    price_->clear();
    totalCost_->clear();
    foodCost_->clear();
    // Forgotten along with the boxes, so that after a failed read storeMenuPrice doesn't compare
    // an entry with the price of an earlier menu.
    menuPrice_.reset();
    const std::optional<qint64> menu = host_.menu();
    try {
        QString name;
        QList<MenuLine> lines;
        if (menu) {
            const QVariantMap row =
                RecordRows::read(host_.database(), RecordTable::of(RecordKind::Menu), *menu);
            name = row.value("Name").toString();
            // A null price stays "no price", which is not the same as a price of 0; the costing
            // below is given the optional as it stands.
            if (!row.value("SalesPrice").isNull())
                menuPrice_ = row.value("SalesPrice").toDouble();
            lines = menuLinesOf(host_.database(), *menu);
        }
        setWindowTitle("Menu Detail - " + name);
        const BanquetCosting costing = MenuCosting::banquet(lines, menuPrice_);
        for (const MenuLineCost& line : costing.lines)
            markGap(banquet_->addRow(MenuCosting::banquetCells(line)));
        if (lines.isEmpty())
            banquet_->addRow({"No Recipes for this menu"});
        price_->setText(moneyText(menuPrice_));
        totalCost_->setText(moneyText(costing.total));
        foodCost_->setText(percentText(costing.foodCost));
        banquet_->fitColumnsToCells();
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

// Stores the price typed for the whole menu. It runs on Enter with moveOn set and on leaving the
// box without it, so one entry can pass through here twice; the comparison with menuPrice_ keeps
// the second pass from writing again.
void MenuDetailWindow::storeMenuPrice(bool moveOn) {
    const QString text = price_->text().trimmed();
    const std::optional<double> entered = Money::parse(text);
    // An empty box never clears the stored price; a text that is no price was refused on leaving.
    if (text.isEmpty() || !entered)
        return;
    const std::optional<qint64> menu = host_.menu();
    if (!menu)
        return;
    // Signs are left out of the comparison: with 12.50 stored, an entry of -12.50 counts as
    // unchanged, and the box goes back to the stored price. An entry such as "12.5" is likewise
    // put back in currency form, and nothing is written.
    if (menuPrice_ && std::abs(*menuPrice_) == std::abs(*entered)) {
        price_->setText(Money::currency(*menuPrice_));
        if (moveOn)
            focusNextChild();
        return;
    }
    // Reached with a negative amount that differs from the stored one in more than its sign. It is
    // refused and the focus is sent back to the box.
    if (*entered < 0) {
        context_.prompter.inform("The price must not be negative");
        price_->setFocus();
        return;
    }
    // For example, 12.346 becomes 1234.6, is rounded to 1235 and stored as 12.35.
    try {
        // The box shows cents, and so the price is kept.
        updateRow(host_.database(), "Menu", *menu, {{"SalesPrice", std::round(*entered * 100) / 100}});
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
        return;
    }
    // Total and food cost are worked out again against the new price, and menuPrice_ is read back,
    // so leaving the box afterwards finds nothing to store.
    populateBanquetList();
    // After a change Enter stays in the box with its text selected; a second Enter finds the price
    // unchanged and moves on.
    if (moveOn)
        price_->selectAll();
}

// Lets the user change the portion, price and sort number of the current line in a dialog, then
// writes them and refills the list. The keys are taken as values at the start, because the refill
// clears the rows they come from.
void MenuDetailWindow::editMenuLine() {
    ReportList* list = shownList();
    const QString lineKey = list->currentCell(lineKeyColumn);
    if (lineKey.isEmpty()) {
        context_.prompter.inform("There are no recipes to detail.");
        return;
    }
    // Settled before the dialog opens, so the line is read for the tab it was chosen on.
    const bool banquet = banquetShown();
    const qint64 recipe = list->currentCell(recipeKeyColumn).toLongLong();
    try {
        const std::optional<MenuPortionShown> shown =
            MenuPortions::read(host_.database(), lineKey.toLongLong(), banquet);
        // The list can be older than the store. A line that has gone since is reported, and the
        // refill takes it off the list.
        if (!shown) {
            context_.prompter.inform(lineGone);
            refreshMenuDetail();
            return;
        }
        MenuPortionDialog dialog(*shown, context_.prompter, this);
        if (ModalLoop::exec(dialog) != QDialog::Accepted)
            return;
        // The recipe's own fields are written here: pending edits of it in the Recipe window go first,
        // and that window shows the new values after.
        auto* recipeWindow = qobject_cast<RecordWindow*>(context_.windows.find(WindowKind::Recipe));
        // When the Recipe window can't settle its edits, the entry made in the dialog is dropped
        // and nothing is written.
        if (recipeWindow && !recipeWindow->settleChanges())
            return;
        // The values first shown go along with the new entry. The line is looked for once more
        // here, as it may have gone while the dialog was open.
        if (MenuPortions::store(host_.database(), shown->values, dialog.entry()) ==
            MenuPortions::Outcome::LineGone)
            context_.prompter.inform(lineGone);
        // Done after the store whatever its outcome, so an open Recipe window shows the recipe as
        // it now stands.
        if (recipeWindow)
            recipeWindow->reshow(recipe);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    // Also reached after a failed store, so the list shows what is really kept.
    refreshMenuDetail();
    // Found again by the line's key and not by its position, since a new sort number can move the
    // row.
    list->selectRow(lineKeyColumn, lineKey);
}

void MenuDetailWindow::goToRecipe() {
    ReportList* list = shownList();
    const QString key = list->currentCell(recipeKeyColumn);
    if (key.isEmpty()) {
        context_.prompter.inform("There is no recipe available.");
        return;
    }
    // Set before the window is opened, so the name is already in the shared state while that
    // happens; the record itself is then found by key.
    context_.state.soughtName = list->currentCell(0);
    auto* recipe = qobject_cast<RecordWindow*>(openWindow(
        context_, {WindowKind::Recipe, WindowKinds::waitTextOf(WindowKind::Recipe), 0, nullptr}, this));
    // The cast gives null when no record window came back, and the request then ends quietly.
    if (recipe)
        recipe->findRecord(key.toLongLong());
}

void MenuDetailWindow::closeEvent(QCloseEvent* event) {
    // Dialogs over this window are ended first, such as the portion dialog that editMenuLine may
    // still be waiting on.
    ModalLoop::endDialogsOf(this);
    QMainWindow::closeEvent(event);
}

bool MenuDetailWindow::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the box includes another window taking the focus. The event is passed on, so the box
    // still does its own work on losing focus.
    if (watched == price_ && event->type() == QEvent::FocusOut) {
        storeMenuPrice(false);
        return QMainWindow::eventFilter(watched, event);
    }
    for (ReportList* list : {carte_, banquet_}) {
        if (watched == list && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Other keys go on to the list, so moving about in it by keyboard works as usual.
            if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
                continue;
            // Enter on the number pad carries the keypad modifier. Without dropping it, Alt+Enter
            // there would not equal Alt alone and would edit the line instead of opening the
            // recipe.
            const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
            // Alt+Enter opens the recipe, and Enter alone or with Shift edits the line. Ctrl+Enter
            // does neither, yet is still kept from the list.
            if (held == Qt::AltModifier)
                goToRecipe();
            else if (held != Qt::ControlModifier)
                editMenuLine();
            return true;
        }
        // Acted on at the release, when the press has already made the clicked row current;
        // goToRecipe reads its key from that row. Alt must be the one modifier held.
        if (watched == list->viewport() && event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->modifiers() == Qt::AltModifier) {
            goToRecipe();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace pantrio
