/*
 * Builds the dialog from a short table of utilities, each row pairing a button's texts with the
 * member function that it runs, and puts a backups panel below them. Each utility click passes
 * through CommandGuard with the context's prompter before it reaches its function. The data grid
 * and the directory dialog run as nested modal loops on top of this one, while compacting is done
 * in place, after a safety backup that has to succeed first. Progress goes to the status bar, and
 * the outcome of compacting to the prompter.
 */
#include "shell/DataUtilityWindow.h"
#include "app/ProgramIcons.h"

#include "app/AppContext.h"
#include "app/BusyCursor.h"
#include "app/CommandGuard.h"
#include "app/KitchenServer.h"
#include "app/ModalLoop.h"
#include "app/Prompter.h"
#include "app/SafetyBackup.h"
#include "shell/BackupsPanel.h"
#include "shell/DataViewWindow.h"
#include "shell/DirectorySetDialog.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace pantrio {

DataUtilityWindow::DataUtilityWindow(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , status_(new QStatusBar(this)) {
    setObjectName(QStringLiteral("frmDataUtility"));
    setWindowTitle(QStringLiteral("Data Utility"));
    setWindowModality(Qt::ApplicationModal);
    // Closing deletes the dialog, so it has to be created with new, as the factory in
    // registerProgramWindows does, and no pointer to it may be used once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    status_->setSizeGripEnabled(false);

    // The order of the entries is their order on screen. An entry that leaves out the last field
    // gets false and stays open to everyone, as the data directory does.
    const struct {
        const char* name;
        const char* icon;
        const char* title;
        const char* explanation;
        void (DataUtilityWindow::*action)();
        bool managers = false; // on a shared kitchen, a manager's alone
    } utilities[] = {
        {"cmdDataGrid", "x-office-spreadsheet", "Data Grid",
         "The data grid is used to delete records in quantity.", &DataUtilityWindow::openDataView, true},
        {"cmdCompact", "media-flash", "Compact Database",
         "Compact the database to reduce the size. This has no effect on the records.",
         &DataUtilityWindow::compactDatabase, true},
        {"cmdDirectory", "folder", "Choose Data Directory",
         "Set the folder where the data file pantrio.mdb is located",
         &DataUtilityWindow::chooseDataDirectory},
    };
    // Worked out once for the whole table, from the role held at the kitchen path that is current
    // while the dialog is built.
    const bool manages = KitchenRoles::managesPrices(KitchenServer::roleAt(context_.state.kitchenPath));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    // Each utility takes two grid rows, the title above its explanation, with the button spanning
    // both. The third utility therefore starts at row 4.
    int row = 0;
    for (const auto& utility : utilities) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(utility.name));
        button->setIcon(programIcon(QLatin1String(utility.icon)));
        button->setIconSize(QSize(40, 40));
        button->setAccessibleName(QLatin1String(utility.title));
        button->setAccessibleDescription(QLatin1String(utility.explanation));
        if (utility.managers && !manages) {
            button->setEnabled(false);
            button->setToolTip(KitchenRoles::whoUsesDataUtilities());
        }
        // The action is copied into the lambda because the table is a local array, gone by the
        // time a button is clicked.
        connect(
            button, &QToolButton::clicked, this,
            CommandGuard::guarded(context_.prompter, [this, action = utility.action] { (this->*action)(); }));
        auto* title = new QLabel(QStringLiteral("<b>%1</b>").arg(QLatin1String(utility.title)), this);
        title->setBuddy(button);
        auto* explanation = new QLabel(QLatin1String(utility.explanation), this);
        explanation->setWordWrap(true);
        explanation->setMinimumWidth(340);
        grid->addWidget(button, row, 0, 2, 1, Qt::AlignTop);
        grid->addWidget(title, row, 1);
        grid->addWidget(explanation, row + 1, 1);
        row += 2;
    }
    auto* close = new QPushButton(programIcon(QStringLiteral("window-close")), QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setToolTip(QStringLiteral("Close"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(new BackupsPanel(context_, this));
    layout->addLayout(footer);
    layout->addWidget(status_);
    // The dialog keeps to the size its contents ask for and cannot be resized, which is why the
    // status bar has no size grip.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The status message covers the construction of the view, which already reads the first tab's
// records, and is cleared before the modal loop starts. The view lives on the stack, so it must
// not delete itself on closing.
void DataUtilityWindow::openDataView() {
    status_->showMessage(QStringLiteral("Opening Data Grid, please wait..."));
    DataViewWindow view(context_, this);
    status_->clearMessage();
    ModalLoop::exec(view);
}

// Works in two stages with separate handlers. If the backup fails, the user is told why and the
// method returns before the database is opened for compacting; a failure of the compacting itself
// is kept as text and reported at the end.
void DataUtilityWindow::compactDatabase() {
    try {
        // Being local to the try block, this object is gone before the handler runs, so the
        // message is not shown within its lifetime.
        const BusyCursor busy;
        SafetyBackup::before(context_.state, QStringLiteral("compacting"));
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
        return;
    }
    status_->showMessage(QStringLiteral("Compacting database, please wait..."));
    // An empty text means success. Both variables stand outside the try block because the closing
    // message needs them after the connection is gone.
    QString failure;
    bool onServer = false;
    try {
        const BusyCursor busy;
        Database kitchen = Database::open(context_.state.kitchenPath);
        onServer = kitchen.isServer();
        kitchen.compact();
    } catch (const StoreError& error) {
        // Someone else holding the file is the user's to settle; anything else is the old advice.
        failure = error.cause() == StoreError::Cause::Busy
                      ? error.text()
                      : QStringLiteral("Please restart the program and try compacting again.");
    }
    status_->clearMessage();
    const QString done =
        onServer ? QStringLiteral("The kitchen server has vacuumed the kitchen's tables: the room "
                                  "of deleted rows is free again and its statistics are new.")
                 : QStringLiteral("The database has been successfully compacted.");
    context_.prompter.inform(failure.isEmpty() ? done : failure);
}

void DataUtilityWindow::chooseDataDirectory() {
    status_->showMessage(QStringLiteral("Opening Directory Set window Grid, please wait..."));
    DirectorySetDialog dialog(context_, this);
    status_->clearMessage();
    // Returns when the dialog is finished with; the dialog is a local object and is destroyed
    // right after.
    ModalLoop::exec(dialog);
}

} // namespace pantrio
