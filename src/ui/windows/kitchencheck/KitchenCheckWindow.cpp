/*
 * Runs the kitchen check and lists its findings, from which the user opens the record concerned.
 * showFor() finds or makes the window and calls check(), which replaces findings_ and rebuilds the
 * rows in the same order. That shared order is the link between the two: current() turns the
 * selected row into a finding, and the buttons and row activation work from it. Records are opened
 * through the window manager and then looked up by key.
 */
#include "windows/kitchencheck/KitchenCheckWindow.h"

#include "app/AppContext.h"
#include "app/BusyCursor.h"
#include "app/CommandGuard.h"
#include "app/Prompter.h"
#include "app/WindowManager.h"
#include "framework/RecordWindow.h"
#include "framework/ReportList.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pantrio {

KitchenCheckWindow::KitchenCheckWindow(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Window)
    , context_(context)
    , olderThan_(new QCheckBox(QStringLiteral("Also prices &older than"), this))
    , days_(new QSpinBox(this))
    , list_(new ReportList({{QStringLiteral("Finding"), 9000}}, this))
    , summary_(new QLabel(this))
    , openRecipe_(new QPushButton(QStringLiteral("Open &Recipe"), this))
    , openItem_(new QPushButton(QStringLiteral("Open &Item"), this)) {
    setObjectName(QStringLiteral("frmKitchenCheck"));
    setWindowTitle(QStringLiteral("Kitchen Check - Pantrio"));
    // Closing destroys the window, so the next showFor() builds a new one, with the age option off
    // and the days back at 90.
    setAttribute(Qt::WA_DeleteOnClose);

    olderThan_->setObjectName(QStringLiteral("chkOlderThan"));
    days_->setObjectName(QStringLiteral("txtDays"));
    days_->setRange(1, 3650);
    days_->setValue(90);
    days_->setSuffix(QStringLiteral(" days"));
    days_->setAccessibleName(QStringLiteral("Days"));
    // Matches the check box, which starts unchecked; the toggled signal keeps the two in step from
    // then on.
    days_->setEnabled(false);
    connect(olderThan_, &QCheckBox::toggled, days_, &QWidget::setEnabled);
    auto* again = new QPushButton(QStringLiteral("&Check"), this);
    again->setObjectName(QStringLiteral("cmdCheck"));
    // In a QDialog, Enter clicks an auto-default button. It is switched off for the buttons here
    // so that Enter in the list opens the finding instead of running a command.
    again->setAutoDefault(false);
    connect(again, &QPushButton::clicked, this,
            CommandGuard::guarded(context_.prompter, [this] { check(); }));
    auto* options = new QHBoxLayout;
    options->addWidget(olderThan_);
    options->addWidget(days_);
    options->addStretch(1);
    options->addWidget(again);

    list_->setObjectName(QStringLiteral("lvFindings"));
    list_->setAccessibleName(QStringLiteral("Findings"));
    list_->setStretchColumn(0);
    connect(list_, &QTreeWidget::itemActivated, this, &KitchenCheckWindow::openCurrent);
    connect(list_, &QTreeWidget::currentItemChanged, this, &KitchenCheckWindow::showCommands);
    summary_->setObjectName(QStringLiteral("lblSummary"));

    openRecipe_->setObjectName(QStringLiteral("cmdOpenRecipe"));
    openItem_->setObjectName(QStringLiteral("cmdOpenItem"));
    for (QPushButton* button : {openRecipe_, openItem_})
        button->setAutoDefault(false);
    connect(openRecipe_, &QPushButton::clicked, this,
            CommandGuard::guarded(context_.prompter, [this] { openRecipe(); }));
    connect(openItem_, &QPushButton::clicked, this,
            CommandGuard::guarded(context_.prompter, [this] { openItem(); }));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* commands = new QHBoxLayout;
    commands->addWidget(summary_, 1);
    commands->addWidget(openRecipe_);
    commands->addWidget(openItem_);
    commands->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(list_, 1);
    layout->addLayout(commands);
    resize(760, 460);
}

// Looks among the direct children of the host only, so each host has a check window of its own. A
// window that is already open is raised and checked again, so its findings are fresh too.
KitchenCheckWindow* KitchenCheckWindow::showFor(AppContext& context, QWidget* host) {
    auto* window = host->findChild<KitchenCheckWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new KitchenCheckWindow(context, host);
    window->show();
    window->raise();
    window->activateWindow();
    window->check();
    return window;
}

void KitchenCheckWindow::check() {
    KitchenCheckOptions options;
    // The age limit is passed on only when its box is checked; otherwise the options keep their
    // default.
    if (olderThan_->isChecked())
        options.olderThanDays = days_->value();
    try {
        // The busy cursor and the database live only inside this block, so both are gone before an
        // error message is shown, and the window holds no open database while the user works
        // through the list.
        const BusyCursor busy;
        Database db = Database::open(context_.state.kitchenPath);
        findings_ = KitchenCheck::run(db, options);
    } catch (const StoreError& error) {
        findings_.clear();
        context_.prompter.inform(error.text());
    }
    list_->clear();
    // Row n must stand for findings_[n], since current() finds a finding by its row number.
    // Sorting or filtering the rows would make the buttons open the wrong record.
    for (const KitchenFinding& finding : findings_)
        list_->addRow({finding.text});
    summary_->setText(findings_.isEmpty()
                          ? QStringLiteral("Nothing keeps this kitchen's food cost from being right.")
                      : findings_.size() == 1 ? QStringLiteral("1 finding")
                                              : QStringLiteral("%1 findings").arg(findings_.size()));
    // Selecting the first row lets the user start on the findings at once.
    if (list_->topLevelItemCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(0));
    // Called directly because an empty list selects no row, and the buttons must be disabled then
    // as well.
    showCommands();
}

// Null when no row is selected or the row has no finding. The pointer leads into findings_, so it
// must not be kept across a check(), which replaces that list.
const KitchenFinding* KitchenCheckWindow::current() const {
    const int row = list_->currentItem() ? list_->indexOfTopLevelItem(list_->currentItem()) : -1;
    return row >= 0 && row < findings_.size() ? &findings_[row] : nullptr;
}

// A finding may name a recipe, an item, both or neither, so each button follows its own key.
void KitchenCheckWindow::showCommands() {
    const KitchenFinding* finding = current();
    openRecipe_->setEnabled(finding && finding->recipeKey);
    openItem_->setEnabled(finding && finding->itemKey);
}

void KitchenCheckWindow::openRecipe() {
    if (const KitchenFinding* finding = current())
        open(WindowKind::Recipe, finding->recipeKey, finding->recipeName);
}

void KitchenCheckWindow::openItem() {
    if (const KitchenFinding* finding = current())
        open(WindowKind::Inventory, finding->itemKey, finding->itemName);
}

// The recipe when the finding names one, else its item; a unit's finding is put right among the
// conversion factors.
void KitchenCheckWindow::openCurrent() {
    const KitchenFinding* finding = current();
    if (!finding)
        return;
    if (finding->recipeKey)
        openRecipe();
    else if (finding->itemKey)
        openItem();
    else
        context_.windows.open(WindowKind::Conversion);
}

// Does nothing without a key. The sought name is set before the window opens, and the record is
// then found by its key. If what opens is not a RecordWindow, the cast gives null and no record is
// looked up.
void KitchenCheckWindow::open(WindowKind kind, std::optional<qint64> key, const QString& name) {
    if (!key)
        return;
    context_.state.soughtName = name;
    if (auto* window = qobject_cast<RecordWindow*>(context_.windows.open(kind)))
        window->findRecord(*key);
}

} // namespace pantrio
