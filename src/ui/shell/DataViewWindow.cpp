/*
 * Shows the record tables as tabs and deletes the selected rows of the current one. The lists, the
 * models and DataViewTable::all() run in parallel, so one tab number finds the same table in each.
 * A tab is read from the database whenever it becomes current, over a connection opened for that
 * read. Deleting turns the selection into record keys through the model, and then fills the tab
 * again from the database.
 */
#include "shell/DataViewWindow.h"
#include "app/ProgramIcons.h"

#include "app/AppContext.h"
#include "app/BusyCursor.h"
#include "app/CommandGuard.h"
#include "app/HelpMenu.h"
#include "app/Prompter.h"
#include "framework/Twips.h"
#include "shell/DataViewModel.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace pantrio {

namespace {

const QString selectHint = QStringLiteral("Select items using the shift+down arrow or shift+click.");

} // namespace

DataViewWindow::DataViewWindow(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , tabs_(new QTabWidget(this))
    , status_(new QStatusBar(this)) {
    setObjectName(QStringLiteral("frmData"));
    setWindowTitle(QStringLiteral("Data View"));
    tabs_->setObjectName(QStringLiteral("tbData"));
    // These names go by position: lists_.size() is the number of lists made so far, so the array
    // needs a name for each table, in the order of DataViewTable::all().
    static const char* const listNames[] = {"lvDataRec", "lvDataInv", "lvDataMen",
                                            "lvDataWin", "lvDataInf", "lvDataPur"};
    for (const DataViewTable& table : DataViewTable::all()) {
        auto* list = new QTreeView(tabs_);
        list->setObjectName(QLatin1String(listNames[lists_.size()]));
        list->setAccessibleName(table.caption + QStringLiteral(" records"));
        list->setToolTip(QStringLiteral("Click column heading to change sort"));
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        auto* model = new DataViewModel(table, list);
        list->setModel(model);
        list->setSortingEnabled(true);
        list->header()->setSortIndicator(-1, Qt::AscendingOrder);
        for (int c = 0; c < table.widths.size(); ++c)
            list->setColumnWidth(c, twips(table.widths[c]));
        tabs_->addTab(list, table.caption);
        lists_ << list;
        models_ << model;
    }
    // Connected after the loop, because adding the first tab already changes the current index and
    // would call fill() before its model is in models_. The first tab is therefore filled by hand
    // at the end of the constructor.
    connect(tabs_, &QTabWidget::currentChanged, this, &DataViewWindow::fill);

    auto* menus = new QMenuBar(this);
    menus->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"), this, &QDialog::accept);
    QAction* remove = menus->addMenu(QStringLiteral("&Edit"))
                          ->addAction(QStringLiteral("&Delete Records"), this,
                                      CommandGuard::guarded(context_.prompter, [this] { deleteRecords(); }));
    remove->setShortcut(QKeySequence::Delete);
    addHelpContentsMenu(menus, context_, this, QStringLiteral("&Table of Contents"));

    auto* note =
        new QLabel(QStringLiteral("While deleting records please assure that at least ONE (1) record "
                                  "remains."),
                   this);
    note->setObjectName(QStringLiteral("lblNote"));
    auto* close = new QPushButton(programIcon(QStringLiteral("window-close")), QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setToolTip(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* footer = new QHBoxLayout;
    footer->addWidget(note, 1);
    footer->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addWidget(tabs_, 1);
    layout->addLayout(footer);
    layout->addWidget(status_);
    resize(twips(9400), twips(6200));
    fill(0);
}

void DataViewWindow::fill(int tab) {
    const DataViewTable& table = DataViewTable::all().at(tab);
    status_->showMessage(table.openingText);
    const BusyCursor busy;
    try {
        Database db = Database::open(context_.state.kitchenPath);
        // If opening or reading throws, this is not reached or not completed, and the model keeps
        // the rows it had.
        models_[tab]->setRows(DataView::rows(db, table));
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    QTreeView* list = lists_[tab];
    // The placeholder text sits in column 0 and needs the whole row's width. The same call takes
    // the span off again when there are records.
    list->setFirstColumnSpanned(0, QModelIndex(), models_[tab]->showsNone());
    // Names show whole where the list has room, but never crowd the other columns out of sight.
    if (!models_[tab]->showsNone()) {
        const int stated = twips(table.widths[0]);
        list->resizeColumnToContents(0);
        // With a stated width of 200 in a window 1000 wide, contents of 120 give 200 and contents
        // of 650 give 500. The inner max keeps the upper bound from falling below the lower one,
        // which std::clamp requires, when the stated width is more than half the window.
        list->setColumnWidth(0, std::clamp(list->columnWidth(0), stated, std::max(stated, width() / 2)));
    }
    // Fresh rows come in the order they were read, so no heading may still be marked as sorted.
    list->header()->setSortIndicator(-1, Qt::AscendingOrder);
    status_->showMessage(selectHint);
}

void DataViewWindow::deleteRecords() {
    const int tab = tabs_->currentIndex();
    QList<qint64> keys;
    // The placeholder line can be selected but has no key, so it adds nothing here, and an empty
    // table ends the command without a question.
    for (const QModelIndex& row : lists_[tab]->selectionModel()->selectedRows())
        if (const std::optional<qint64> key = models_[tab]->keyAt(row.row()))
            keys << *key;
    if (keys.isEmpty() || !context_.prompter.confirm(QStringLiteral("Delete selected items?")))
        return;
    status_->showMessage(QStringLiteral("Deleting records, please wait..."));
    try {
        const BusyCursor busy;
        Database db = Database::open(context_.state.kitchenPath);
        if (DataView::deleteRows(db, DataViewTable::all().at(tab).kind, keys, context_.state.dataPath) ==
            DataView::Deleted::RefusedLastRecords) {
            // A refusal returns without filling the tab again, so the rows and their selection
            // stay as the user left them.
            status_->showMessage(selectHint);
            context_.prompter.inform(QStringLiteral("Cannot delete the last record!"));
            return;
        }
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    // Reached after a store error too, so that the list shows what the database holds now rather
    // than what was asked for.
    fill(tab);
}

} // namespace pantrio
