/*
 * Puts four tabs into one dialog, keeps the input on the showing tab and refreshes tabs as they
 * are shown. It can be opened plainly, or through openFor() by a caller that wants a certain
 * factor selected and a callback when the window closes. The return mode and return lock in the
 * shared state are set by openFor() and settled in done(), so the two must be changed together. On
 * closing, the caller's callback runs first, then the other open windows that listen for
 * conversion changes.
 */
#include "windows/conversion/ConversionWindow.h"
#include "app/ProgramIcons.h"

#include "app/AppContext.h"
#include "app/CommandGuard.h"
#include "app/ConversionsListener.h"
#include "app/HelpMenu.h"
#include "app/ModalLoop.h"
#include "app/WindowManager.h"
#include "windows/conversion/FactorSettingsTab.h"
#include "windows/conversion/FoodConversionTab.h"
#include "windows/conversion/UnitAliasesTab.h"
#include "windows/conversion/UnitConverterTab.h"

#include "app/KitchenServer.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pantrio {

ConversionWindow::ConversionWindow(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , tabs_(new QTabWidget(this))
    , food_(new FoodConversionTab(context, tabs_))
    , units_(new UnitConverterTab(context.prompter, tabs_))
    , factors_(new FactorSettingsTab(context, tabs_))
    , aliases_(new UnitAliasesTab(context, tabs_)) {
    setObjectName("frmConversion");
    setWindowTitle("Conversion - Pantrio");
    setWindowIcon(programIcon("accessories-calculator"));

    tabs_->setObjectName("SSTab1");
    tabs_->addTab(food_, "Food Conversion");
    tabs_->addTab(units_, "Unit Conversion");
    tabs_->addTab(factors_, "Conversion Factors");
    tabs_->addTab(aliases_, "Unit Aliases");

    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu("&File");
    file->addAction("E&xit", this, &QDialog::reject)->setObjectName("mnuExit");
    QMenu* edit = bar->addMenu("&Edit");
    // Makes a guarded menu handler out of a member function of the factors tab, so the four Edit
    // commands share one path through runOnSettings().
    const auto onSettings = [this](void (FactorSettingsTab::*command)()) {
        return CommandGuard::guarded(context_.prompter, [this, command] { runOnSettings(command); });
    };
    edit->addAction("&Add Conversion Factor", this, onSettings(&FactorSettingsTab::addFactor))
        ->setObjectName("mnuAddFactor");
    edit->addAction("&Delete Conversion Factor", this, onSettings(&FactorSettingsTab::deleteFactor))
        ->setObjectName("mnuDeleteFactor");
    edit->addAction("Add &Conversion Value", this, onSettings(&FactorSettingsTab::addUnit))
        ->setObjectName("mnuAddValue");
    edit->addAction("Delete C&onversion Value", this, onSettings(&FactorSettingsTab::deleteUnit))
        ->setObjectName("mnuDeleteValue");
    addHelpContentsMenu(bar, context_, this, "&Table of Contents");

    // Ctrl+1 goes with tab 0 and Ctrl+4 with tab 3. showTab() disables pages, not the tabs
    // themselves, so the other tabs can still be chosen.
    for (int tab = 0; tab < tabs_->count(); ++tab)
        new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + tab)), this, [this, tab] {
            if (tabs_->isTabEnabled(tab))
                tabs_->setCurrentIndex(tab);
        });
    connect(food_, &FoodConversionTab::closeRequested, this, &QDialog::reject);
    connect(units_, &UnitConverterTab::closeRequested, this, &QDialog::reject);
    connect(factors_, &FactorSettingsTab::closeRequested, this, &QDialog::reject);
    connect(factors_, &FactorSettingsTab::factorsChanged, food_, &FoodConversionTab::fillFactors);
    connect(tabs_, &QTabWidget::currentChanged, this, &ConversionWindow::showTab);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(tabs_);
    resize(720, 480);

    // Has to come after the tabs and the menu are built, because it searches the finished window
    // for its buttons and goes through the actions of the Edit menu.
    refuseCatalogChanges(edit);
    // The signal was connected after the tabs were added, so the first tab is prepared by hand.
    // While loaded_ is false its unit refill is skipped, since the factors are filled only in the
    // next lines.
    showTab(tabs_->currentIndex());
    food_->fillFactors();
    factors_->fillFactors();
    loaded_ = true;
}

void ConversionWindow::showTab(int index) {
    // Only the showing tab's controls take input.
    for (int tab = 0; tab < tabs_->count(); ++tab)
        tabs_->widget(tab)->setEnabled(tab == index);
    if (index == FoodConversion && loaded_) {
        food_->focusFactors();
        food_->fillUnits();
    } else if (index == UnitConversion) {
        units_->reset();
    } else if (index == Aliases) {
        aliases_->fill();
    }
}

// Switching first brings the factors page to the front and, through showTab(), enables it, so the
// command works on what the user sees. If the tab is already current, nothing changes and the page
// is enabled anyway.
void ConversionWindow::runOnSettings(void (FactorSettingsTab::*command)()) {
    tabs_->setCurrentIndex(ConversionFactors);
    (factors_->*command)();
}

void ConversionWindow::openFor(AppContext& context, const ConversionPurpose& purpose) {
    // An earlier window must be finished before the state is set below: its done() clears
    // returnMode and may change returnLock, which would otherwise undo the new values or spoil the
    // saved lock. Deleting it lets create() start with a fresh one.
    if (QWidget* open = context.windows.find(WindowKind::Conversion)) {
        open->close(); // its own opener's refresh runs first
        delete open;
    }
    auto* window = static_cast<ConversionWindow*>(context.windows.create(WindowKind::Conversion));
    if (!window)
        return;
    if (purpose.factorKey)
        window->factors_->selectFactor(*purpose.factorKey);
    else
        window->factors_->selectFactorNamed(purpose.factorName);
    // Set before the modal loop runs, because done() takes the callback from it and uses its
    // presence to tell whether there is a lock to give back.
    window->purpose_ = purpose;
    context.state.returnMode = purpose.returnMode;
    window->tabs_->setCurrentIndex(ConversionFactors);
    // An opener that is itself under the lock (the finder's Inventory window) gets it back as it was.
    window->lockBefore_ = context.state.returnLock;
    context.state.returnLock = "Disable";
    ModalLoop::exec(*window);
}

void ConversionWindow::done(int result) {
    // The callback or a listener may lead back here while the window is closing. Such a call goes
    // straight to QDialog, so the notifications are not sent twice.
    if (closing_) {
        QDialog::done(result);
        return;
    }
    closing_ = true;
    // The opener's own refresh first, then every window that shows factors or units.
    if (purpose_ && purpose_->refresh)
        purpose_->refresh(factors_->selectedFactor());
    // Listeners are found by interface among the manager's windows, so a window joins in simply by
    // implementing ConversionsListener. This window is left out.
    for (QWidget* window : context_.windows.windows())
        if (auto* listener = dynamic_cast<ConversionsListener*>(window); listener && window != this)
            listener->conversionsChanged();
    if (purpose_)
        context_.state.returnLock = lockBefore_ == "Disable" ? lockBefore_ : QStringLiteral("Enable");
    context_.state.returnMode.clear();
    loaded_ = false;
    QDialog::done(result);
}

// Leaves the window readable for a role that may not change factors, but disables the editing
// buttons and the whole Edit menu, with a tool tip saying who may. The buttons are matched by
// object name, so a renamed or added one must be carried into this list or it stays enabled.
void ConversionWindow::refuseCatalogChanges(QMenu* edit) {
    if (KitchenRoles::managesPrices(KitchenServer::roleAt(context_.state.kitchenPath)))
        return;
    const QString who = KitchenRoles::whoManagesFactors();
    for (QPushButton* button : findChildren<QPushButton*>())
        if (QStringList{"cmdConvItemAdd", "cmdConvItemEdit", "cmdConvItemDelete", "cmdConvAdd", "cmdConvEdit",
                        "cmdConvDelete", "cmdAddAlias", "cmdDeleteAlias"}
                .contains(button->objectName())) {
            button->setEnabled(false);
            button->setToolTip(who);
        }
    for (QAction* action : edit->actions()) {
        action->setEnabled(false);
        action->setToolTip(who);
    }
    // A QMenu does not show the tool tips of its actions unless told to.
    edit->setToolTipsVisible(true);
}

} // namespace pantrio
