/*
 * Lists the menus a record is on and lets the user add the record to a menu, take it off one or
 * open one. The key handed in by showRecord decides what is possible: without it the list stays
 * empty, and adding first asks the host to save the record. Rows carry the menu's and the line's
 * keys in zero-width columns, which the commands read back from the current row. After an add or a
 * removal, linesChanged rereads the list and has the Menu window show its record again.
 */
#include "windows/menu/MenusOfRecordFrame.h"

#include "app/AppContext.h"
#include "app/CommandGuard.h"
#include "app/ModalLoop.h"
#include "app/Prompter.h"
#include "app/WindowManager.h"
#include "framework/IconButton.h"
#include "framework/PickRecordDialog.h"
#include "framework/RecordStatusBar.h"
#include "framework/RecordWindow.h"
#include "framework/ReportList.h"
#include "records/RecordRows.h"
#include "records/RecordTable.h"
#include "store/StoreError.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

namespace {

// These follow the headings set in the constructor and the cells added in refill, with the name at
// 0; all three have to change together.
constexpr int menuKeyColumn = 1;
constexpr int linkKeyColumn = 2;

} // namespace

// Members are initialized in the order they are declared, so the headings take their width from
// membership_: the parameter has been moved from by then. The title can still come from the
// parameter because the base class is built first.
MenusOfRecordFrame::MenusOfRecordFrame(AppContext& context, MenuMembership membership, MenuFrameHost host,
                                       QWidget* parent)
    : QGroupBox(membership.title, parent)
    , context_(context)
    , membership_(std::move(membership))
    , host_(std::move(host))
    , list_(new ReportList({{"Menu name", membership_.nameWidth}, {"Menu", 0, true}, {"Line", 0, true}},
                           this)) {
    list_->setObjectName("lvMenu");
    list_->setToolTip(membership_.listTip);
    list_->setMaximumHeight(110);
    list_->installEventFilter(this);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &MenusOfRecordFrame::openMenuRow);
    QPushButton* add = iconButton("cmdMenuAdd", "list-add", membership_.addTip, this);
    QPushButton* remove = iconButton("cmdMenuDelete", "list-remove", membership_.removeTip, this);
    connect(add, &QPushButton::clicked, this,
            CommandGuard::guarded(context_.prompter, [this] { addToMenu(); }));
    connect(remove, &QPushButton::clicked, this,
            CommandGuard::guarded(context_.prompter, [this] { removeFromMenu(); }));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
}

void MenusOfRecordFrame::showRecord(std::optional<qint64> key) {
    key_ = key;
    refill();
}

void MenusOfRecordFrame::linesChanged() {
    refill();
    // The Menu window lists what its menu holds.
    if (auto* menu = qobject_cast<RecordWindow*>(context_.windows.find(WindowKind::Menu)))
        menu->reshowCurrent();
}

// A new record leaves the list quite empty, while a saved one on no menu gets a line with just a
// name cell. That line has no link key, which is how removing and opening tell it from a real
// menu.
void MenusOfRecordFrame::refill() {
    list_->clear();
    if (!key_)
        return;
    try {
        for (const MenuLinks::MenuLine& line : membership_.menusOf(host_.database(), *key_))
            list_->addRow({line.menuName, QString::number(line.menuKey), QString::number(line.linkKey)});
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    if (list_->topLevelItemCount() == 0)
        list_->addRow({membership_.none});
}

void MenusOfRecordFrame::addToMenu() {
    // Saving a new record shows it again, which hands the frame its key.
    if (!key_ && !host_.saveNewRecord())
        return;
    // The key is dereferenced below, so the host's word that the record was saved is not enough
    // without it.
    if (!key_)
        return;
    try {
        PickRecordDialog dialog({membership_.dialogName, "Add Menu - Pantrio", "Add menu", "Pick a menu",
                                 "cboMenu", "Pick a menu"},
                                RecordRows::named(host_.database(), RecordTable::of(RecordKind::Menu)), this);
        if (ModalLoop::exec(dialog) != QDialog::Accepted)
            return;
        membership_.addTo(host_.database(), *dialog.chosen(), *key_);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    linesChanged();
}

void MenusOfRecordFrame::removeFromMenu() {
    const QString link = list_->currentCell(linkKeyColumn);
    if (link.isEmpty()) {
        context_.prompter.inform("No menu to delete");
        return;
    }
    const QString menu =
        membership_.quotedOnRemove ? "'" + list_->currentCell(0) + "'" : list_->currentCell(0);
    if (!context_.prompter.confirm("Delete " + menu + " from list?"))
        return;
    // The panel's text is kept so that it can be put back once the list has been reread.
    const QString panel = host_.status->panel(1);
    host_.status->setPanel(1, "Deleting menu....");
    try {
        MenuLinks::removeLink(host_.database(), link.toLongLong());
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    linesChanged();
    host_.status->setPanel(1, panel);
}

void MenusOfRecordFrame::openMenuRow() {
    if (!key_) {
        context_.prompter.inform("Please save a new record before using this feature");
        return;
    }
    // Enter or a double click on the line that stands for no menus starts adding one.
    if (list_->currentCell(linkKeyColumn).isEmpty()) {
        addToMenu();
        return;
    }
    context_.state.soughtName = list_->currentCell(0);
    if (auto* menu = qobject_cast<RecordWindow*>(context_.windows.open(WindowKind::Menu)))
        menu->findRecord(list_->currentCell(menuKeyColumn).toLongLong());
}

bool MenusOfRecordFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete) {
            removeFromMenu();
            return true;
        }
        // Qt tells the main Return key from the keypad's Enter. Returning true keeps the key from
        // the list's own handling.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openMenuRow();
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace pantrio
