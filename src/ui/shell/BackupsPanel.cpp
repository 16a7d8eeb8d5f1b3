/*
 * Lists the backups of the kitchen, makes new ones, restores a chosen one and stores how long
 * automatic copies are kept. The list is rebuilt by refill at the start and after each successful
 * backup or restore. A restore runs in a fixed order: choose, confirm, close the program's other
 * windows, then replace the kitchen. Store errors are caught here, and the buttons and spin boxes
 * report theirs through the prompter.
 */
#include "shell/BackupsPanel.h"

#include "app/AppContext.h"
#include "app/BusyCursor.h"
#include "app/Prompter.h"
#include "app/WindowManager.h"
#include "framework/ReportList.h"
#include "store/KitchenBackup.h"
#include "store/OptionsRecord.h"
#include "store/ServerConnection.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pantrio {

namespace {

// The positions match the column list in the constructor and the cells in refill. restoreChosen
// reads the path and the time by them, so all three must change together.
enum Column { Made, Size, Kind, Path };

// Goes by the file name first and by the automatic flag only when no marker is found. Directories
// are cut off beforehand, so a folder called "before-restore" does not affect the result.
QString kindOf(const KitchenBackup::Listed& backup) {
    const QString name = QFileInfo(backup.path).fileName();
    if (name.contains(QLatin1String("before-restore")))
        return QStringLiteral("The kitchen before a restore");
    if (name.contains(QLatin1String("before-compacting")))
        return QStringLiteral("Before compacting");
    if (name.contains(QLatin1String("before-price-list")))
        return QStringLiteral("Before a price list");
    return backup.automatic ? QStringLiteral("Daily") : QStringLiteral("By hand");
}

} // namespace

BackupsPanel::BackupsPanel(AppContext& context, QWidget* parent)
    : QGroupBox(QStringLiteral("Backups"), parent)
    , context_(context)
    , backups_(new ReportList(
          {{"Made", 2200}, {"Size", 1300, false, Qt::AlignRight}, {"Kind", 2600}, {"Path", 0, true}}, this))
    , backUp_(new QPushButton(QStringLiteral("Back &Up Now"), this))
    , restore_(new QPushButton(QStringLiteral("&Restore..."), this))
    , days_(new QSpinBox(this))
    , weeks_(new QSpinBox(this)) {
    setObjectName(QStringLiteral("fraBackups"));
    backups_->setObjectName(QStringLiteral("lvBackups"));
    backups_->setAccessibleName(QStringLiteral("Backups"));
    backups_->setMinimumHeight(150);
    backUp_->setObjectName(QStringLiteral("cmdBackUp"));
    restore_->setObjectName(QStringLiteral("cmdRestore"));
    days_->setObjectName(QStringLiteral("spnDaysKept"));
    weeks_->setObjectName(QStringLiteral("spnWeeksKept"));
    // The ranges come before the values, because a spin box starts with 0 to 99 and would cut a
    // stored 120 days down to 99. At least one day is kept, while zero weeks is allowed.
    days_->setRange(1, 366);
    weeks_->setRange(0, 520);
    const bool onServer = ServerConnection::namesServer(context_.state.kitchenPath);
    // Only restoring is switched off for a server; "Back Up Now" stays available.
    if (onServer) {
        restore_->setEnabled(false);
        restore_->setToolTip(
            QStringLiteral("A kitchen on a server is restored from its dump with pg_restore."));
    }
    try {
        const KitchenBackup::Keeping keeping = OptionsRecord(context_.state.optionsPath).backupKeeping();
        days_->setValue(keeping.days);
        weeks_->setValue(keeping.weeks);
    } catch (const StoreError&) {
        // Unreadable options do not keep the panel from opening; it shows the defaults of Keeping
        // instead.
        days_->setValue(KitchenBackup::Keeping{}.days);
        weeks_->setValue(KitchenBackup::Keeping{}.weeks);
    }
    auto* daysLabel = new QLabel(QStringLiteral("The program's own copies stay for the last &days:"), this);
    daysLabel->setBuddy(days_);
    auto* weeksLabel = new QLabel(QStringLiteral("and, one a week, &weeks before:"), this);
    weeksLabel->setBuddy(weeks_);
    auto* keeping = new QHBoxLayout;
    keeping->addWidget(daysLabel);
    keeping->addWidget(days_);
    keeping->addWidget(weeksLabel);
    keeping->addWidget(weeks_);
    keeping->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(backUp_);
    buttons->addWidget(restore_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(backups_, 1);
    layout->addLayout(buttons);
    layout->addLayout(keeping);

    connect(backUp_, &QPushButton::clicked, this, &BackupsPanel::backUpNow);
    connect(restore_, &QPushButton::clicked, this, &BackupsPanel::restoreChosen);
    // Connected after the values are set, so that loading them does not write them straight back
    // to the options.
    connect(days_, &QSpinBox::valueChanged, this, &BackupsPanel::keep);
    connect(weeks_, &QSpinBox::valueChanged, this, &BackupsPanel::keep);
    refill();
}

void BackupsPanel::refill() {
    backups_->clear();
    const QLocale locale;
    for (const KitchenBackup::Listed& backup : KitchenBackup::listed(context_.state.dataPath))
        backups_->addRow({locale.toString(backup.made, QStringLiteral("M/d/yyyy h:mm AP")),
                          locale.formattedDataSize(backup.bytes), kindOf(backup), backup.path});
    // The notice row only fills an empty list.
    if (backups_->topLevelItemCount() == 0)
        backups_->addNoticeRow(QStringLiteral("No backup has been made yet"));
    backups_->fitColumnsToCells();
}

// Runs on a change in either box and stores both numbers together, days first as Keeping expects
// them.
void BackupsPanel::keep() {
    try {
        OptionsRecord(context_.state.optionsPath).setBackupKeeping({days_->value(), weeks_->value()});
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

void BackupsPanel::backUpNow() {
    try {
        const BusyCursor busy;
        const KitchenBackup::Made made =
            KitchenBackup::byHand(context_.state.kitchenPath, context_.state.dataPath);
        // Refilled before the message, so the new backup is already in the list when the user
        // reads its path.
        refill();
        context_.prompter.inform(QStringLiteral("The kitchen was backed up to %1 (%2).")
                                     .arg(made.path, QLocale().formattedDataSize(made.bytes)));
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

void BackupsPanel::restoreChosen() {
    // Copied before the windows are closed and the list is refilled, since refill clears the rows
    // it comes from.
    const QString path = backups_->currentCell(Path);
    if (path.isEmpty()) {
        context_.prompter.inform(QStringLiteral("Choose the backup to restore in the list first."));
        return;
    }
    if (!context_.prompter.confirm(
            QStringLiteral("Put the backup made %1 in place of the kitchen? The kitchen as it "
                           "is now is kept as a backup first.")
                .arg(backups_->currentCell(Made))))
        return;
    // Comes after the confirmation, so a cancelled restore leaves the windows open. If one refuses
    // to close, those closed before it stay closed and the kitchen is not touched.
    if (!closeTheProgramsWindows()) {
        context_.prompter.inform(
            QStringLiteral("The kitchen was not restored: a window that stayed open holds it."));
        return;
    }
    try {
        const BusyCursor busy;
        // The restore returns the copy it made of the kitchen as it was, and the message names
        // that file so the user can go back to it.
        const KitchenBackup::Made before =
            KitchenBackup::restore(context_.state.kitchenPath, context_.state.dataPath, path);
        refill();
        context_.prompter.inform(
            QStringLiteral("The kitchen was restored. The kitchen as it was is kept as %1.")
                .arg(before.path));
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    // Where the program starts from, on the kitchen as it is now, once the utilities are closed.
    if (context_.windows.openCount() == 1)
        context_.windows.open(WindowKind::Switchboard);
}

bool BackupsPanel::closeTheProgramsWindows() {
    // The panel's own window is left out, or the restore would close the place it is run from.
    // close returns false when a window ignores its close event, as the note window does when its
    // save question is cancelled.
    for (QWidget* other : context_.windows.windows())
        if (other != window() && !other->close())
            return false;
    // Their connections end with them: now, rather than when the event loop next runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

} // namespace pantrio
