/*
 * Lets the user count and order on a grid of items, and passes the results to the store, to
 * dialogs and to the notes. Typed cells stay in the sheet model until save() writes them. Closing
 * the count, marking goods received, clearing orders, copying to the notes and refreshing each
 * call save() first and stop if it returns false, because they go on from stored data or reload
 * the sheet. The pars take another path: the covers typed are stored, and the pars worked out from
 * the store are laid over the lines without touching what was typed. The database and the
 * Inventory window are reached through host_.
 */
#include "windows/inventory/OrderWindow.h"

#include "app/ProgramIcons.h"
#include "framework/ExitAction.h"

#include "app/AccessibleNames.h"
#include "app/AppContext.h"
#include "app/BusyCursor.h"
#include "app/CommandGuard.h"
#include "app/ModalLoop.h"
#include "app/Prompter.h"
#include "app/WaitWindow.h"
#include "app/WindowManager.h"
#include "app/WindowPlacement.h"
#include "format/DateText.h"
#include "format/NumberText.h"
#include "framework/DialogButtons.h"
#include "framework/FocusRules.h"
#include "framework/GuardedPost.h"
#include "notes/NoteWindow.h"
#include "records/OrderSheet.h"
#include "store/Database.h"
#include "store/KitchenRole.h"
#include "store/OptionsRecord.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "windows/inventory/CloseCountDialog.h"
#include "windows/inventory/OrderSheetModel.h"
#include "windows/inventory/ParDialog.h"
#include "windows/inventory/ReceivedDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace pantrio {

namespace {

const QString hint =
    QStringLiteral("Alt+Enter for inventory window\nShift+Enter for search, Ctrl+Enter for par calculations");

// The find box of the order sheet; it stays open between finds.
class FindDialog : public QDialog {
public:
    // The box works on the sheet through find() and is its child, so sheet_ stays valid for as
    // long as the box exists.
    explicit FindDialog(OrderWindow* sheet)
        : QDialog(sheet)
        , text_(new QLineEdit(this))
        , sheet_(sheet) {
        setObjectName("frmInvOrderFind");
        setWindowTitle("Find");
        text_->setObjectName("txtFind");
        text_->setToolTip("Enter search string");
        auto* label = new QLabel("&Find:", this);
        label->setBuddy(text_);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label);
        layout->addWidget(text_);
        layout->addLayout(acceptCancelButtons(this));
        onEnter(text_, [this] { accept(); });
    }
    // QDialog::accept is left uncalled on purpose, as it would close the box. The text is selected
    // afterwards so that typing the next search replaces it, while Enter alone repeats the same
    // one.
    void accept() override {
        // Finding keeps the box open for the next one.
        sheet_->find(text_->text());
        text_->selectAll();
    }

private:
    QLineEdit* text_;
    OrderWindow* sheet_;
};

// What a save wrote: "12 counts and 3 orders saved", leaving out cells that took the stored value.
QString savedText(const QList<OrderEdit>& edits, const QList<OrderCell>& dropped) {
    int counts = 0;
    int orders = 0;
    for (const OrderEdit& edit : edits) {
        const bool kept = std::none_of(dropped.cbegin(), dropped.cend(), [&](const OrderCell& cell) {
            return cell.key == edit.typed.key && cell.field == edit.typed.field;
        });
        if (kept)
            ++(edit.typed.field == OrderField::Count ? counts : orders);
    }
    const auto many = [](int n, const char* one, const char* more) {
        return QString::number(n) + ' ' + (n == 1 ? one : more);
    };
    return many(counts, "count", "counts") + " and " + many(orders, "order", "orders") + " saved";
}

} // namespace

// The host has to be able to give its database already here, since the role decides which columns
// and commands the user gets.
OrderWindow::OrderWindow(AppContext& context, OrderHost host, QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , context_(context)
    , host_(std::move(host))
    , sheet_(new OrderSheetModel(this))
    , grid_(new QTableView(this))
    , covers_(new QLineEdit(this))
    , status_(new QLabel(hint, this))
    , coverage_(new QLabel(this)) {
    setObjectName("frmInvOrder");
    setWindowTitle("Inventory Ordering - Pantrio");
    setWindowIcon(QIcon(":/images/inventory.svg"));
    grid_->setObjectName("DBGrid1");
    grid_->setModel(sheet_);
    grid_->setAccessibleName("Order sheet");
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    // A double-click raises the order by one; typing (or F2) opens a cell, so that a second
    // double-click lands on the grid again rather than in an editor.
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // Keys are watched on the grid, but mouse events of a scroll area go to its viewport, so both
    // need the filter.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    connect(grid_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { raiseOrder(index.row()); });
    // A click on the header of any other column gives no sort and leaves the lines as they are.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const std::optional<OrderSort> sort =
            column == OrderSheetModel::Name       ? std::optional(OrderSort::Name)
            : column == OrderSheetModel::Order    ? std::optional(OrderSort::Order)
            : column == OrderSheetModel::Section  ? std::optional(OrderSort::Section)
            : column == OrderSheetModel::Purveyor ? std::optional(OrderSort::Purveyor)
                                                  : std::nullopt;
        if (sort)
            sheet_->sortBy(*sort);
    });
    covers_->setObjectName("txtCovers");
    requireNumberOnLeave(covers_, context_.prompter, "The covers number must be a valid number");
    // Runs at each change of the text, so typing 120 works the pars out for 1, for 12 and then for
    // 120.
    connect(covers_, &QLineEdit::textChanged, this, &OrderWindow::showPars);
    covers_->installEventFilter(this);
    status_->setObjectName("lblStatus");
    coverage_->setObjectName("lblCoverage");
    statusBar()->addPermanentWidget(coverage_);
    // The key is kept for finding a line again, not shown; nor is a price to a cook.
    grid_->hideColumn(OrderSheetModel::Key);
    if (!KitchenRoles::seesCosts(host_.database().role()))
        grid_->hideColumn(OrderSheetModel::Price);

    auto* central = new QWidget(this);
    auto* coversLabel = new QLabel("&Expected covers: (for par)", central);
    coversLabel->setBuddy(covers_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(coversLabel);
    bottom->addWidget(covers_);
    bottom->addStretch();
    bottom->addWidget(status_);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(grid_, 1);
    layout->addLayout(bottom);
    setCentralWidget(central);
    // The commands come before AccessibleNames::complete so that the tool bar and menus exist when
    // it goes over the window.
    addCommands();
    AccessibleNames::complete(this);
    resize(960, 560);
}

// Builds the menus and the tool bar from one table. Each entry becomes a single QAction shared by
// both, so disabling it or changing its caption shows in both places. The order of the table is
// the order on the tool bar and, within each menu, the order of its entries.
void OrderWindow::addCommands() {
    QToolBar* bar = QMainWindow::addToolBar("Tools");
    bar->setObjectName("Toolbar1");
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QMenu* file = menuBar()->addMenu("&File");
    QMenu* edit = menuBar()->addMenu("&Edit");
    QMenu* view = menuBar()->addMenu("&View");
    // The tool bar shows each command's own caption; its menu entry adds the mnemonic and the key.
    const struct {
        QMenu* menu;
        const char* text;
        const char* icon;
        QKeySequence key;
        std::function<void()> command;
        bool ordering = false; // more than counting
    } commands[] = {
        {file, "&Save count/order", "document-save", QKeySequence::Save, [this] { save(); }},
        {edit, "C&lear order", "edit-clear", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete),
         [this] { clearOrder(); }, true},
        {file, "Copy to &Notepad", "accessories-text-editor", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N),
         [this] { copyToNotepad(); }},
        {file, "Close Co&unt...", "document-save-as", QKeySequence(), [this] { closeCount(); }, true},
        {file, "Mark &Received...", "inventory", QKeySequence(), [this] { markReceived(); }, true},
        {view, "&Refresh the table", "view-refresh", QKeySequence(Qt::Key_F5), [this] { refresh(); }},
        {edit, "&Find...", "edit-find", QKeySequence::Find, [this] { openFind(); }},
    };
    // A cook counts; ordering and what follows from it are a chef's.
    const bool orders = KitchenRoles::changesRecords(host_.database().role(), RecordKind::Inventory);
    for (const auto& c : commands) {
        // The command runs through CommandGuard with the window's prompter instead of being
        // connected directly.
        QAction* action = c.menu->addAction(programIcon(c.icon), c.text, this,
                                            CommandGuard::guarded(context_.prompter, c.command));
        action->setShortcut(c.key);
        // "Mark &Received..." becomes "Mark Received" on the tool bar. The tool tip is built from
        // this caption, so the caption has to be set first.
        action->setIconText(QString(c.text).remove('&').remove("..."));
        action->setToolTip(action->iconText() + "  " + c.key.toString(QKeySequence::NativeText));
        bar->addAction(action);
        // Disabling the action also turns off its shortcut. A QMenu hides the tool tips of its
        // entries by default, so they are switched on to let the user read why the entry is grey.
        if (c.ordering && !orders) {
            action->setEnabled(false);
            action->setToolTip(KitchenRoles::whoOrders());
            c.menu->setToolTipsVisible(true);
        }
    }
    file->addSeparator();
    QAction* exit = addExitAction(bar, this, host_.closeAll);
    exit->setText("E&xit");
    exit->setIconText("Exit");
    file->addAction(exit);
}

// The lines are read before showRows is called, so when that read fails the old lines and what was
// typed on them stay. Otherwise the sheet starts sorted by purveyor, and the pars are then worked
// out again for the covers in the box.
void OrderWindow::showSheet() {
    try {
        sheet_->showRows(OrderSheet::rows(host_.database(), OrderSort::Purveyor));
        showPars();
        grid_->resizeColumnsToContents();
        const qsizetype items = sheet_->rows().size();
        coverage_->setText(QString::number(items) + (items == 1 ? " item" : " items") +
                           ": the Inventory window's current selection");
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    showHint();
}

bool OrderWindow::isChanged() const {
    return sheet_->isChanged();
}

void OrderWindow::showHint() {
    status_->setText(hint);
}

// The covers are stored before the pars are asked for, since pars() gets only the database and no
// number of covers. Called for each change of the covers box, after a load, and when the par
// dialog has stored new numbers.
void OrderWindow::showPars() {
    const std::optional<double> covers = NumberText::parse(covers_->text());
    if (!covers)
        return; // an empty or unfinished number leaves the pars as they are
    try {
        OrderSheet::setCovers(host_.database(), *covers);
        sheet_->showPars(OrderSheet::pars(host_.database()));
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    showHint();
}

void OrderWindow::closeCount() {
    // The counts typed on the sheet are the ones to keep.
    if (!save())
        return;
    // The dialog is given the database and not the sheet, so counts still only typed would not
    // reach it.
    CloseCountDialog dialog(host_.database(), context_.prompter, this);
    if (ModalLoop::exec(dialog) == QDialog::Accepted && dialog.closed())
        statusBar()->showMessage(QString("The count was closed: %1 items.").arg(*dialog.closed()));
}

void OrderWindow::markReceived() {
    if (!save())
        return;
    // An order is free text, and only a blank one or exactly "0" means nothing is ordered. Thus
    // "3" and "2 cases" are both passed on to the dialog.
    QList<OrderRow> ordered;
    for (const OrderRow& row : sheet_->rows())
        if (const QString order = row.order.trimmed(); !order.isEmpty() && order != "0")
            ordered << row;
    if (ordered.isEmpty()) {
        statusBar()->showMessage("Nothing is ordered on the sheet.");
        return;
    }
    ReceivedDialog dialog(host_.database(), context_.prompter, ordered, this);
    // Both conditions are needed, as kept() is an optional and is read with * below.
    if (ModalLoop::exec(dialog) == QDialog::Accepted && dialog.kept())
        statusBar()->showMessage(
            QString("%1 %2 kept as received on %3.")
                .arg(*dialog.kept())
                .arg(*dialog.kept() == 1 ? "line" : "lines", DateText::toDisplay(dialog.day())));
}

// Returns true when nothing is left to save, also when nothing was typed, and false when the
// callers must not go on. The first attempt refuses cells changed elsewhere and returns them; if
// there are any, the user chooses and the same edits are sent again with that answer. Each way out
// after the status text is set puts the hint back.
bool OrderWindow::save() {
    if (!sheet_->isChanged())
        return true;
    const BusyCursor busy;
    status_->setText("Saving.....");
    try {
        // Taken as a copy, because takeStored and markSaved drop the marks that edits() works
        // from, and the message at the end still needs the list.
        const QList<OrderEdit> edits = sheet_->edits();
        QList<OrderCell> elsewhere = OrderSheet::save(host_.database(), edits, ChangedElsewhere::Refuse);
        QList<OrderCell> dropped;
        if (!elsewhere.isEmpty()) {
            const std::optional<ChangedElsewhere> answer = askAboutChangedItems(elsewhere);
            // The user wants to stay: the typed cells keep their marks, so the next save asks
            // about them again if they still differ.
            if (!answer) {
                showHint();
                return false;
            }
            elsewhere = OrderSheet::save(host_.database(), edits, *answer);
            // The cells returned hold what the store has now, and the sheet shows those in place
            // of the typed ones. When overwriting, the sheet already shows what was written.
            if (*answer == ChangedElsewhere::TakeStored) {
                sheet_->takeStored(elsewhere);
                dropped = elsewhere;
            }
        }
        // Only reached once the store has taken the edits. From here on, the next typing on a cell
        // remembers the saved value as the one shown before.
        sheet_->markSaved();
        statusBar()->showMessage(savedText(edits, dropped));
    } catch (const StoreError& error) {
        // The lines stay typed and the sheet changed, to be saved again.
        context_.prompter.inform(error.text());
        showHint();
        return false;
    }
    showHint();
    return true;
}

std::optional<ChangedElsewhere> OrderWindow::askAboutChangedItems(const QList<OrderCell>& cells) {
    // An item whose order and count both changed comes as two cells but is named once.
    QStringList names;
    for (const OrderCell& cell : cells)
        for (const OrderRow& row : sheet_->rows())
            if (row.key == cell.key && !names.contains(row.name))
                names << row.name;
    switch (askShowStoredOrOverwrite(context_.prompter,
                                     "The order or count of " + names.join(", ") +
                                         " was changed at another terminal or in another window since the "
                                         "sheet showed it.\n\nShow the stored ones, dropping what you typed "
                                         "there (the rest is saved), or overwrite them with yours?",
                                     "Order Changed")) {
    case Prompter::Yes:
        return ChangedElsewhere::TakeStored;
    case Prompter::No:
        return ChangedElsewhere::Overwrite;
    // Cancelling gives no choice, which save() turns into false with the sheet left as typed.
    default:
        return std::nullopt;
    }
}

// Answering No returns true without clearing the marks, so isChanged() still holds afterwards.
// Answering Yes depends on save(), so a failed save or a cancelled question about changed items
// keeps the window open.
bool OrderWindow::settle() {
    if (!sheet_->isChanged())
        return true;
    const Prompter::Button answer = context_.prompter.ask(
        {"Save changes before exiting?", "Save Changes", Prompter::Icon::Question,
         Prompter::Buttons(Prompter::Yes) | Prompter::No | Prompter::Cancel, Prompter::Yes});
    return answer == Prompter::No || (answer == Prompter::Yes && save());
}

void OrderWindow::clearOrder() {
    if (!context_.prompter.confirm("Clear the current order?", "Delete Order"))
        return;
    // Counts typed so far are kept before the orders go.
    if (!save())
        return;
    const BusyCursor busy;
    status_->setText("Clearing.....");
    try {
        // Only the items on this sheet lose their orders, so their keys are passed along.
        QList<qint64> shown;
        for (const OrderRow& row : sheet_->rows())
            shown << row.key;
        OrderSheet::clearOrders(host_.database(), shown);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    // Read again even after an error, so that the sheet shows what the store really holds. This
    // also replaces the "Clearing" text with the hint.
    showSheet();
}

// The note is composed from the database, so the typed orders have to be saved first. The wait
// window is a local and goes away on each return.
void OrderWindow::copyToNotepad() {
    WaitWindow wait("Loading Notes... Please Be Patient!");
    wait.show();
    if (!save())
        return;
    QString note;
    try {
        note = OrderSheet::note(host_.database());
        // Set before the Notes window is opened, so that the filter is already in the options by
        // then.
        OptionsRecord(context_.state.optionsPath).setNoteFilter("Ordering");
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
        return;
    }
    // Nothing more happens if no NoteWindow comes back. The size asked for works out to 320 by
    // 500.
    if (auto* notes = qobject_cast<NoteWindow*>(context_.windows.open(WindowKind::Notes))) {
        notes->startOrderNote(note);
        // The order's narrow sheet, but never so narrow that the notes' tool bar is cut.
        WindowPlacement::fit(notes, QSize(4800 / 15, 7500 / 15));
        notes->showNormal();
        notes->raise();
        notes->activateWindow();
    }
}

// Saving comes first because showSheet discards typed cells. If the host cannot rebuild the sheet,
// the present lines stay.
void OrderWindow::refresh() {
    if (!save())
        return;
    if (host_.rebuild())
        showSheet();
}

// Repeating a text goes on from the current row, while a new text starts with -1, ahead of the
// first row. If "crab" was found in row 4, asking for "crab" again passes 4. A miss clears
// lastFind_, so the same text then starts from the top.
void OrderWindow::find(const QString& text) {
    const QList<OrderRow>& rows = sheet_->rows();
    const int after = text == lastFind_ ? grid_->currentIndex().row() : -1;
    const std::optional<int> found = OrderSheet::find(rows, text, after);
    if (!found) {
        context_.prompter.inform("There are no matches to your search.");
        lastFind_.clear();
        return;
    }
    lastFind_ = text;
    // The Order column is chosen so that the user can type an order for the line found straight
    // away.
    grid_->setCurrentIndex(sheet_->index(*found, OrderSheetModel::Order));
    grid_->setFocus();
}

// The box is not modal, so the grid can be used while it is open, and it deletes itself when
// closed.
void OrderWindow::openFind() {
    auto* find = new FindDialog(this);
    find->setAttribute(Qt::WA_DeleteOnClose);
    find->show();
}

// An order that cannot be raised is left as it is and the user is told. A raised one is only typed
// on the sheet, not stored until the next save.
void OrderWindow::raiseOrder(int row) {
    if (row < 0 || row >= sheet_->rows().size())
        return;
    const std::optional<QString> raised = OrderSheet::raised(sheet_->rows()[row].order);
    if (!raised) {
        context_.prompter.inform("The order '" + sheet_->rows()[row].order +
                                 "' is not a number, so it cannot be raised.");
        return;
    }
    sheet_->setOrder(row, *raised);
}

// Without a current cell the row is -1, which gives no item.
std::optional<qint64> OrderWindow::currentItem() const {
    const int row = grid_->currentIndex().row();
    if (row < 0 || row >= sheet_->rows().size())
        return std::nullopt;
    return sheet_->rows()[row].key;
}

void OrderWindow::openPars() {
    const std::optional<qint64> item = currentItem();
    if (!item)
        return;
    const QString unit = sheet_->rows()[grid_->currentIndex().row()].unit;
    ParDialog pars(host_.database(), *item, unit, context_.prompter, this);
    // Connected to the signal rather than called after the dialog ends, because the dialog can
    // store its numbers and stay open.
    connect(&pars, &ParDialog::stored, this, &OrderWindow::showPars);
    ModalLoop::exec(pars);
}

// Dialogs belonging to this window are ended only once the user has agreed to leave.
void OrderWindow::closeEvent(QCloseEvent* event) {
    if (!settle()) {
        event->ignore();
        return;
    }
    ModalLoop::endDialogsOf(this);
    event->accept();
}

// Handles Enter with a modifier on the grid and the covers box, and clicks with Ctrl or Alt on the
// grid. Modifiers are compared exactly, so Ctrl+Shift+Enter starts no command, though it is still
// swallowed. Plain Enter goes on to the widget.
bool OrderWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == grid_ || watched == covers_) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the numeric keypad carries KeypadModifier. Without taking it off, that key
        // alone would look like Enter with a modifier, and Ctrl with it would not equal
        // ControlModifier.
        const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
        if (enter && held != Qt::NoModifier) {
            // Moves to the Unit cell of the same row, which cannot be edited. Leaving the old cell
            // makes the view commit an editor open on it, and the current item stays the same.
            if (grid_->currentIndex().isValid())
                grid_->setCurrentIndex(sheet_->index(grid_->currentIndex().row(), OrderSheetModel::Unit));
            if (held == Qt::ControlModifier)
                openPars();
            else if (held == Qt::AltModifier && currentItem())
                host_.showItem(*currentItem());
            else if (held == Qt::ShiftModifier)
                openFind();
            return true;
        }
    }
    // Acts on the release because the press has by then made the clicked cell the current one,
    // which openPars and currentItem go by.
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const Qt::KeyboardModifiers held = static_cast<QMouseEvent*>(event)->modifiers();
        if (held == Qt::ControlModifier) {
            openPars();
            return true;
        }
        if (held == Qt::AltModifier && currentItem()) {
            host_.showItem(*currentItem());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace pantrio
