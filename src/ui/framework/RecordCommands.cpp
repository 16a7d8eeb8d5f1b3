/*
 * Builds the menus and tool bar of a record window in one pass of the constructor, then switches
 * their commands on and off as the window reports its state. The same QAction serves menu and tool
 * bar, so one setEnabled reaches both. Actions needed later are found by id in actions_, and
 * handlers are wrapped so that a failure ends in a message.
 */
#include "framework/RecordCommands.h"
#include "app/ProgramIcons.h"
#include "framework/ExitAction.h"

#include "app/AppContext.h"
#include "app/CommandGuard.h"
#include "app/HelpMenu.h"
#include "app/ModalLoop.h"
#include "app/WindowKinds.h"
#include "app/WindowManager.h"
#include "framework/ClipboardCommands.h"
#include "framework/KitchenTabletsDialog.h"
#include "framework/RecordWindow.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

namespace pantrio {

// The id is what showMode, showNavigation and refuseChanges look up; one spelled differently there
// would find a null action. With this object as context, the slot is disconnected when it is
// destroyed.
QAction* RecordCommands::command(QMenu* menu, const QString& id, const QString& text, const char* icon,
                                 QKeySequence key, std::function<void()> slot) {
    QAction* action = menu->addAction(programIcon(icon), text, this, std::move(slot));
    action->setShortcut(key);
    actions_[id] = action;
    return action;
}

RecordCommands::RecordCommands(QMainWindow* window, AppContext& context, const RecordWindowTraits& traits,
                               const Handlers& does)
    : QObject(window) {
    // Every command of the window fails with a message, never with the program.
    const auto guarded = [&context](std::function<void()> command) {
        // Takes the handler by value, so the Handlers object need not outlive the constructor. The
        // context is held by reference and must outlive the window's commands.
        return CommandGuard::guarded(context.prompter, std::move(command));
    };
    QToolBar* bar = window->addToolBar("Tools");
    bar->setObjectName("Toolbar1");
    bar->setIconSize(QSize(20, 20));

    QMenu* file = file_ = window->menuBar()->addMenu("&File");
    command(file, "New", "&New", "document-new", QKeySequence(Qt::CTRL | Qt::Key_N), guarded(does.newRecord));
    command(file, "Save", "&Save", "document-save", QKeySequence(Qt::CTRL | Qt::Key_S), guarded(does.save));
    command(file, "SaveAsNew", "Save &As New...", nullptr, QKeySequence(), guarded(does.saveAsNew));
    file->addSeparator();
    file->addAction("E&xit", window, &QWidget::close);

    QMenu* edit = edit_ = window->menuBar()->addMenu("&Edit");
    command(edit, "Undo", "&Undo", "edit-undo", QKeySequence(Qt::CTRL | Qt::Key_Z), guarded(does.undo));
    edit->addSeparator();
    addClipboardCommands(edit);
    edit->addSeparator();
    command(edit, "Next", "&Next Record", "go-next", QKeySequence(Qt::CTRL | Qt::Key_F), guarded(does.next));
    command(edit, "Previous", "&Previous Record", "go-previous", QKeySequence(Qt::CTRL | Qt::Key_R),
            guarded(does.previous));
    command(edit, "Delete", "&Delete Record", "edit-delete", QKeySequence(), guarded(does.deleteRecord));

    QMenu* view = view_ = window->menuBar()->addMenu("&View");
    // Must follow the command calls above, since actions_ holds a null pointer for an id not yet
    // added.
    for (const char* id : {"New", "Save", "Delete", "Undo"}) {
        actions_[id]->setToolTip(id); // the menu says "&Delete Record", the button "Delete"
        bar->addAction(actions_[id]);
    }
    bar->addSeparator();
    for (const WindowKindInfo& other : WindowKinds::all()) {
        // A kind without menu text gets neither a menu entry nor a button.
        if (other.menuText.isEmpty())
            continue;
        auto* action = new QAction(WindowKinds::iconOf(other.kind), other.menuText, this);
        connect(action, &QAction::triggered, this,
                guarded([open = does.open, kind = other.kind] { open(kind); }));
        // The menu leads to the other windows; only the tool bar has a button for this one.
        if (other.kind != traits.windowKind)
            view->addAction(action);
        action->setShortcut(other.shortcut);
        action->setToolTip(other.toolTip);
        // Decided once, as the window is built. The button for the window's own kind also needs
        // ownButtonReopens; otherwise it stays visible but off, and so does its shortcut.
        action->setEnabled(context.windows.canOpen(other.kind) &&
                           (other.kind != traits.windowKind || traits.ownButtonReopens));
        bar->addAction(action);
    }
    QAction* list = view->addAction(programIcon("edit-find"), traits.listMenuText);
    list->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    list->setToolTip(traits.findToolTip);
    connect(list, &QAction::triggered, this, guarded(does.openList));
    bar->addSeparator();
    bar->addAction(list);
    bar->addSeparator();
    addExitAction(bar, window, guarded(does.closeAll))->setToolTip("Exit (Ctrl-click to close all)");

    tools_ = window->menuBar()->addMenu("&Tools");
    // The first of the closing entries is kept as the mark before which a window inserts its own
    // tools.
    toolsTail_ = tools_->addAction("Kitchen &Tablets...", this, guarded([&context, window] {
                                       KitchenTabletsDialog tablets(context, window);
                                       ModalLoop::exec(tablets);
                                   }));
    // The switchboard is shown once; after it the data utilities are reached from here.
    dataUtilities_ =
        tools_->addAction(WindowKinds::iconOf(WindowKind::DataUtilities), "&Data Utilities...", this,
                          guarded([open = does.open] { open(WindowKind::DataUtilities); }));
    dataUtilities_->setEnabled(context.windows.canOpen(WindowKind::DataUtilities));
    tools_->addAction("&Options...", this, guarded(does.showOptions));
    addHelpMenu(window->menuBar(), context, window);
}

// Browsing with canDelete false, for example, leaves New and Save As New on, and Save, Undo and
// Delete off. Save As New does not depend on the mode, and Undo does not depend on the refusal. A
// refusal overrides the mode for everything that would change a record.
void RecordCommands::showMode(bool browse, bool canDelete) {
    const bool mayChange = refusal_.isEmpty();
    actions_["New"]->setEnabled(browse && mayChange);
    actions_["Save"]->setEnabled(!browse && mayChange);
    actions_["SaveAsNew"]->setEnabled(mayChange);
    actions_["Undo"]->setEnabled(!browse);
    actions_["Delete"]->setEnabled(browse && canDelete && mayChange);
}

// Stores the refusal and changes tool tips only; the commands go off at the next showMode, which
// has to follow. An empty text would count as no refusal.
void RecordCommands::refuseChanges(const QString& whoMay) {
    refusal_ = whoMay;
    for (const char* id : {"New", "Save", "SaveAsNew", "Delete"})
        actions_[id]->setToolTip(whoMay);
    // Menus hide the tool tips of their actions unless told otherwise, so the reason would show on
    // the tool bar alone.
    file_->setToolTipsVisible(true);
    edit_->setToolTipsVisible(true);
}

// Independent of mode and refusal: a login that may not change records can still move through
// them.
void RecordCommands::showNavigation(bool next, bool previous) {
    actions_["Next"]->setEnabled(next);
    actions_["Previous"]->setEnabled(previous);
}

} // namespace pantrio
