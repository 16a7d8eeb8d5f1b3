/*
 * Runs a window that shows, edits, adds, deletes, filters and sorts the records of one table.
 * load() builds the menus and the last tabs, opens the database through browser_ and shows the
 * first state; before it, browser_ and commands_ are not there. mode_ tells whether the form
 * matches the stored row (Browse), has edits (Changed) or holds an unsaved record (NewRecord).
 * Actions that leave a record usually go through saveChanges, move the cursor in
 * browser_->records() and end in showCurrent, which refills the form and returns to Browse. live_
 * and loading_ keep changes made by code from counting as edits.
 */
#include "framework/RecordWindow.h"

#include "app/AppContext.h"
#include "app/BusyCursor.h"
#include "app/CommandGuard.h"
#include "app/HelpMenu.h"
#include "app/ModalLoop.h"
#include "app/Prompter.h"
#include "app/Tips.h"
#include "app/WaitWindow.h"
#include "app/WindowKinds.h"
#include "app/WindowManager.h"
#include "app/WindowOpener.h"
#include "framework/AttachedFileBox.h"
#include "framework/AttachmentCommands.h"
#include "framework/GuardedPost.h"
#include "framework/HistoryDialog.h"
#include "framework/IndexTab.h"
#include "framework/MenuShortcutsFirst.h"
#include "framework/NavigationButtons.h"
#include "framework/PickListAdder.h"
#include "framework/PickLists.h"
#include "framework/PictureFrame.h"
#include "framework/RatingColumn.h"
#include "framework/RecordCommands.h"
#include "framework/RecordFields.h"
#include "framework/RecordOptionsTab.h"
#include "framework/RecordStatusBar.h"
#include "records/Navigation.h"
#include "records/RecordPost.h"
#include "records/RecordRows.h"
#include "store/OptionsRecord.h"
#include "store/StoreError.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace pantrio {

namespace {

const QString recordProblem = QStringLiteral(
    "The current record had a problem loading.\n\nIf the problem persists please copy this record to a new "
    "record.\n\nThis record can then be deleted.");
const QString postProblem = QStringLiteral(
    "Could not post record. Please assure that all data \n(such as date and number-only fields) is valid");

} // namespace

// The later initialisers read traits_, not the moved-from parameter, so traits_ has to be declared
// before the members built from it. The database is not touched here; that waits for load().
RecordWindow::RecordWindow(AppContext& context, RecordWindowTraits traits, QWidget* parent)
    : QMainWindow(parent)
    , context_(context)
    , traits_(std::move(traits))
    , table_(RecordTable::of(traits_.kind))
    , tabs_(new RecordTabStrip(
          traits_.tabStripName, [this](int tip) { showTip(tip); }, this))
    , index_(new IndexTab(traits_.indexHeading, traits_.treeName, QIcon(traits_.icon), tabs_))
    , options_(new RecordOptionsTab(context, traits_.withRememberedFilters, tabs_))
    , status_(new RecordStatusBar(this))
    , fields_(new RecordFields(context.prompter, this)) {
    setObjectName(traits_.objectName);
    setWindowTitle(traits_.caption);
    setWindowIcon(QIcon(traits_.icon));
    tabs_->addIndexTab({index_, "Index", 0, index_->tree(), nullptr});
    setCentralWidget(tabs_);
    setStatusBar(status_);
    connect(fields_, &RecordFields::edited, this, &RecordWindow::markChanged);

    connect(index_->tree(), &TocTree::recordRequested, this, [this](qint64 key, bool stayOnIndex) {
        CommandGuard::run(context_.prompter, [&] { showTreeRecord(key, stayOnIndex); });
    });
    connect(index_, &IndexTab::expandRequested, this, guarded([this] {
                showTip(traits_.expandTip);
                setStatus(1, "Expanding tree....");
                rebuildTree(true);
            }));
    // rebuildTree leaves the record count in the first panel, and showCurrent then puts the
    // record's own text back there.
    connect(index_, &IndexTab::collapseRequested, this, guarded([this] {
                setStatus(1, "Collapsing tree....");
                rebuildTree(false);
                showCurrent();
            }));
    resize(820, 600);
}

// No browser exists until load() makes one, so this answers none before then instead of failing.
std::optional<qint64> RecordWindow::currentKey() const {
    return browser_ ? browser_->records().currentKey() : std::nullopt;
}

int RecordWindow::recordCount() const {
    return browser_ ? browser_->records().count() : 0;
}

void RecordWindow::addRecordTab(QWidget* page, const QString& caption, int tip, QWidget* focus,
                                std::function<void()> shown, std::function<bool()> ready) {
    tabs_->addRecordTab({page, caption, tip, focus, std::move(shown), std::move(ready)});
}

// Only kept here. load() adds the tab, so that it lands after Sort/Filter and before Options
// whenever the derived window calls this.
void RecordWindow::addPrintTab(QWidget* page, int tip, std::function<void()> shown) {
    printTab_ = RecordTabStrip::Tab{page, "Print", tip, nullptr, std::move(shown)};
}

void RecordWindow::selectTabPage(QWidget* page) {
    tabs_->showPage(page);
}

NavigationButtons* RecordWindow::addNavigation() {
    // The first argument grows by four with each set: 0 for the first, 4 for the second, 8 for the
    // third.
    auto* buttons = new NavigationButtons(int(navigation_.size()) * 4, this);
    connect(buttons, &NavigationButtons::moveRequested, this,
            [this](NavigationButtons::Move m) { CommandGuard::run(context_.prompter, [&] { move(m); }); });
    navigation_.append(buttons);
    return buttons;
}

RatingColumn* RecordWindow::addRating(QWidget* parent) {
    rating_ = new RatingColumn(parent);
    connect(rating_, &RatingColumn::rated, this, &RecordWindow::rate);
    return rating_;
}

void RecordWindow::rate(int rating) {
    // Kept at once, outside the save cycle; a new record keeps it for its first save, so it never
    // lands on the row shown before.
    if (mode_ == Mode::NewRecord || !currentKey())
        return;
    try {
        updateRow(database(), table_.table, *currentKey(), {{"Rating", rating}});
        // The rating was written past post(), so the remembered row is read again. Otherwise the
        // next save would hand guardedPost a row that differs from the stored one through the
        // window's own doing.
        rememberStored();
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

// The order matters: tabs, then menus, then the database, then the role's limits, then the
// records. The limits act on tabs, commands and fields that must already exist, and the role is
// known only once the database is open.
void RecordWindow::load() {
    // A window without filter fields gets no Sort/Filter tab, and sortFilter_ stays null; that is
    // why other methods test it before use.
    if (!traits_.filterFields.isEmpty()) {
        sortFilter_ =
            new SortFilterTab(traits_.filterFields, traits_.sortOptions, traits_.filterMethod, tabs_);
        tabs_->addSetTab({sortFilter_, "Sort/Filter", traits_.sortFilterTip, nullptr, [this] {
                              sortFilter_->showSortOrder(sortOrder());
                              showSortList();
                          }});
        connect(sortFilter_, &SortFilterTab::applyRequested, this, guarded([this] { applyFilter(); }));
        connect(sortFilter_, &SortFilterTab::clearRequested, this, guarded([this] { clearFilter(); }));
        connect(sortFilter_, &SortFilterTab::sortRequested, this, guarded([this] { applySort(); }));
        connect(sortFilter_, &SortFilterTab::recordChosen, this, [this](qint64 key) {
            CommandGuard::run(context_.prompter, [&] {
                if (!saveChanges("Save changes in current record?", true))
                    return;
                // The list was read earlier, so the chosen record may have left the set since.
                if (!browser_->records().moveTo(key)) {
                    context_.prompter.ask({"Record was not found.", "Not Found"});
                    return;
                }
                showCurrent();
                tabs_->setCurrentIndex(1);
            });
        });
    }
    if (printTab_)
        tabs_->addSetTab(*printTab_);
    // Options goes in last. The host made by recordFileHost finds it as the last tab, at count() -
    // 1.
    tabs_->addSetTab({options_, "Options", 80, nullptr, [this] { options_->load(); }});
    RecordCommands::Handlers does;
    does.newRecord = [this] { newRecord(); };
    does.save = [this] { save(); };
    does.saveAsNew = [this] { saveAsNew(); };
    does.undo = [this] { undo(); };
    does.next = [this] { move(NavigationButtons::Next); };
    does.previous = [this] { move(NavigationButtons::Previous); };
    does.deleteRecord = [this] { deleteCurrent(); };
    does.showOptions = [this] { tabs_->showPage(options_); };
    does.closeAll = [this] { closeAll(); };
    does.open = [this](WindowKind kind) { openOther(kind); };
    does.openList = [this] { openList(); };
    commands_ = new RecordCommands(this, context_, traits_, does);
    if (printTab_) {
        printAction_ = new QAction("&Print...", this);
        connect(printAction_, &QAction::triggered, this, [this] { tabs_->showPage(printTab_->page); });
        // Goes in before the last File entry. From here on addCommand uses it as the anchor, so
        // later File commands land above Print.
        fileMenu()->insertAction(fileMenu()->actions().last(), printAction_);
    }
    history_ = addCommand(viewMenu(), "&History...", [this] { showHistory(); });
    if (sortFilter_)
        addTool("&Clear Filter", [this] { clearFilter(); });
    // pictures_ is set only if addPictureFrame ran before this point.
    if (pictures_) {
        addCommand(fileMenu(), "I&mport Picture...", [this] { pictures_->change(); });
        addCommand(fileMenu(), "Export &Picture...", [this] { pictures_->exportCopy(); });
    }
    // addShortcuts counts the tabs as it runs, so it comes after the last one has been added.
    tabs_->addShortcuts(this);
    new MenuShortcutsFirst(this);

    try {
        QStringList sortOrders;
        for (const auto& mode : traits_.sortModes)
            sortOrders << mode.sortOrder;
        // The browser gets the sort orders in the order of the traits' modes, and shares the run's
        // state with the other windows through context_.state.
        browser_.emplace(
            context_.state, table_, sortOrders, traits_.withRememberedFilters, [this](const QString& error) {
                context_.prompter.critical("Cannot open the database. " + error, "Database Error");
            });
        browser_->openDatabase();
        role_ = database().role();
        // Two locks are needed: refuseChanges acts on the commands, holdAll on the controls.
        // markChanged tests the role as well, so a control that was never tracked cannot turn the
        // mode either.
        if (!KitchenRoles::changesRecords(role_, traits_.kind)) {
            commands_->refuseChanges(KitchenRoles::whoMay(traits_.kind));
            fields_->holdAll();
        }
        if (!KitchenRoles::managesPrices(role_))
            refuse(commands_->dataUtilities(), KitchenRoles::whoUsesDataUtilities());
        if (!KitchenRoles::readsHistory(role_))
            refuse(history_, KitchenRoles::whoReadsHistory());
        withholdFrom(role_);
        // A broken remembered filter is forgiven once a run; the next time it is a failure to load.
        const bool mayRecover = !traits_.loadFailure.isEmpty() && !context_.state.filterRecovered;
        if (browser_->openRecords(mayRecover)) {
            context_.prompter.inform(traits_.loadFailure);
            context_.state.filterRecovered = true;
        }
        // Comes after the database is open and after sortFilter_ exists, because fillPickList
        // gives its values to both the form's list and the filter's box.
        fillPickLists();
    } catch (const StoreError& error) {
        context_.prompter.ask(
            {"Cannot open the database. " + error.text(), "Database Error", Prompter::Icon::Warning});
        context_.prompter.ask(
            {"Sorry - the database could not be opened", "Pantrio", Prompter::Icon::Information});
        QCoreApplication::exit(1);
        // Closing waits for the next turn of the event loop, so that load() and its caller have
        // returned before the window goes.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    setStatus(5, browser_->isFiltered() ? "Filter: ON" : "Filter: OFF");
    rebuildTree();
    fillSortList();
    if (browser_->records().isEmpty()) {
        // An empty table opens ready for its first record.
        loading_ = false;
        // Quiet ends before newRecord() here, so that its move to the first record tab runs that
        // tab's work and tip.
        tabs_->setQuiet(false);
        live_ = true;
        newRecord();
        return;
    }
    // Edits count from the end of loading, whether or not the desktop has activated the window yet.
    live_ = true;
    // live_ has to be on already, or dataReposition would return without refreshing the dependents
    // or selecting the tree entry. loading_ is still on, so the filling is not taken for an edit.
    showCurrent();
    loading_ = false;
    // Done while the strip is still quiet, so opening on the index shows no tip and moves no
    // focus.
    tabs_->setCurrentIndex(0);
    tabs_->setQuiet(false);
    showSortStatus();
}

// A new record has no history, yet currentKey() still names the record shown before it. The mode
// test keeps that record's changes from being shown under the new one.
void RecordWindow::showHistory() {
    if (!currentKey() || mode_ == Mode::NewRecord)
        return;
    const QString table = tableName(traits_.kind);
    HistoryDialog dialog(fields_->name(), table,
                         ChangeHistory::changes(database(), {table, currentKey(), {}}), this);
    ModalLoop::exec(dialog);
}

// Finds the caption through the label's buddy, so a label that was not given the box as its buddy
// stays visible.
void RecordWindow::withholdBox(QWidget* box) {
    box->hide();
    for (QLabel* label : findChildren<QLabel*>())
        if (label->buddy() == box)
            label->hide();
}

void RecordWindow::withdrawTab(QWidget* page) {
    tabs_->withdraw(page);
}

// The tool tip tells the user who may use the disabled command. Qt menus do not show the tool tips
// of their actions unless told to, so this turns them on in the menu that owns the action and in
// the menus that list it.
void RecordWindow::refuse(QAction* action, const QString& whoMay) {
    action->setEnabled(false);
    action->setToolTip(whoMay);
    if (auto* menu = qobject_cast<QMenu*>(action->parent()))
        menu->setToolTipsVisible(true);
    for (QObject* shown : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(shown))
            menu->setToolTipsVisible(true);
}

QString RecordWindow::filterStatement() const {
    return browser_->filterStatement();
}

QString RecordWindow::sortOrder() const {
    return browser_->sortOrder();
}

// An order that matches no mode falls back to the first one, so the traits need at least one sort
// mode. The reference points into traits_ and lasts as long as the window.
const RecordWindowTraits::SortMode& RecordWindow::sortMode() const {
    for (const auto& mode : traits_.sortModes)
        if (mode.sortOrder == sortOrder())
            return mode;
    return traits_.sortModes.first();
}

void RecordWindow::showSortStatus() {
    setStatus(2, "Sort by " + (sortMode().shownAs.isEmpty() ? sortOrder() : sortMode().shownAs));
}

// Reads only the groups now; the records of a group come later through the loader. The first panel
// ends up with the record count, so callers that want the record's name there show the record
// afterwards.
void RecordWindow::rebuildTree(bool expanded) {
    const TocMode& mode = sortMode().tree;
    // Applies only to an expanded tree whose groups are made from the rows: with no rows there
    // would be nothing to expand, and the tree is left as it is.
    if (expanded && mode.groupsComeFromRows() && browser_->records().isEmpty()) {
        context_.prompter.inform("There are no records to build Table of Contents");
        return;
    }
    // The lambda holds its own copy of mode, because the tree calls it long after this method has
    // returned and the sort order may be another by then.
    try {
        // A group's records are read when it comes into sight; a failure then leaves it empty and is
        // told once the view has done drawing.
        const auto loader = [this, mode](const TocGroup& group) {
            try {
                return browser_->tocRecords(mode, group);
            } catch (const StoreError& error) {
                QTimer::singleShot(0, this, [this, text = error.text()] {
                    context_.prompter.inform("Cannot build Table of Contents. " + text);
                });
                return QList<TocRecord>();
            }
        };
        // A failed lookup answers -1 and is not reported, unlike a failed read in the loader.
        const auto locator = [this, mode](qint64 key) {
            try {
                return browser_->tocGroupOf(mode, index_->tree()->contents()->groups(), key);
            } catch (const StoreError&) {
                return -1;
            }
        };
        index_->showContents(browser_->tocGroups(mode), loader, locator, expanded);
        // A sort mode may bring its own words for the count; without them the table's are used.
        const QString suffix = sortMode().countSuffix.isEmpty() ? table_.countSuffix : sortMode().countSuffix;
        setStatus(1, "There are " + QString::number(browser_->records().count()) + suffix);
    } catch (const StoreError& error) {
        context_.prompter.inform("Cannot build Table of Contents. " + error.text());
    }
}

// Drops whatever is typed in the form, so callers settle unsaved changes first. The order counts:
// populateFields sets the mode, dataReposition may clear a filter and move the cursor, and
// updateForm then sets commands, tabs and buttons for the record finally reached.
void RecordWindow::showCurrent() {
    populateFields();
    dataReposition();
    updateForm();
}

void RecordWindow::populateFields() {
    // Filling the controls is not an edit: their change signals must not turn the mode.
    withoutTracking([this] {
        // Fields and stored_ are emptied before the read, so a record that fails to load, or is
        // gone, leaves a blank form and not the values of the one before.
        clearFields();
        stored_.clear();
        if (rating_)
            rating_->show(QVariant());
        const std::optional<qint64> key = browser_->records().currentKey();
        // Leaves only the lambda. The mode still becomes Browse below, even with no record to
        // show.
        if (!key)
            return;
        try {
            const QVariantMap values = RecordRows::read(browser_->database(), table_, *key);
            stored_ = values;
            if (!values.isEmpty()) {
                showRow(values);
                if (rating_)
                    rating_->show(values.value("Rating"));
                setStatus(1, recordStatus(values));
            }
        } catch (const StoreError&) {
            context_.prompter.inform(recordProblem);
        }
    });
    // Set before the pictures refresh, since the host's shownRecord gives no key while the mode is
    // NewRecord.
    mode_ = Mode::Browse;
    if (pictures_)
        pictures_->refresh();
}

// With a status field the panel reads like "Soup : Dinner"; without one it shows the name alone.
QString RecordWindow::recordStatus(const QVariantMap& row) const {
    if (traits_.statusField.isEmpty())
        return row.value("Name").toString();
    return row.value("Name").toString() + " : " + row.value(traits_.statusField).toString();
}

void RecordWindow::dataReposition() {
    if (!live_)
        return;
    if (!browser_->records().currentKey() && browser_->isFiltered()) {
        // The filtered rows are gone (another window or program removed them): back to every row.
        context_.prompter.inform("There are no matches to your search!");
        // Clears the filter but leaves the cursor to this method. The fields are then filled a
        // second time, because populateFields ran on the empty set before.
        clearFilterStatement();
        browser_->records().first();
        populateFields();
    }
    if (!browser_->records().currentKey())
        return;
    refreshDependents();
    // The tree knows its entries by text keys, so the record with key 42 is looked up as "ID42".
    index_->tree()->selectKey(QStringLiteral("ID") + QString::number(*browser_->records().currentKey()));
}

// markChanged passes false: going from Browse to Changed alters the commands and tabs, but
// navigation() gives the same answer in both modes, so the neighbours need not be looked up again.
void RecordWindow::updateForm(bool recomputeNavigation) {
    const bool browse = mode_ == Mode::Browse;
    commands_->showMode(browse, !fields_->name().isEmpty());
    // A new or changed record counts as a record to show, which keeps the record tabs open even
    // over an empty table. The set tabs open only while browsing.
    tabs_->enableFor(mode_ != Mode::Browse || browser_->records().currentKey().has_value(), browse);
    if (!recomputeNavigation)
        return;
    const Navigation moves = navigation();
    for (NavigationButtons* buttons : navigation_)
        buttons->show(moves);
    commands_->showNavigation(moves.next, moves.previous);
}

void RecordWindow::showTip(int tip) {
    if (tip > 0)
        Tips::load(context_.state.kitchenPath, tip, context_.prompter, this);
}

void RecordWindow::addListAdder(QComboBox* list, const QString& boxName, const QString& what,
                                const QString& column, const QString& filterBox) {
    PickListAdder::Hooks hooks;
    // The panel's text is kept in a member, as showStatus and restoreStatus are separate calls;
    // the text is put back once the adding ends.
    hooks.showStatus = [this](const QString& status) {
        statusBeforeAdding_ = statusText(1);
        setStatus(1, status);
    };
    hooks.restoreStatus = [this] { setStatus(1, statusBeforeAdding_); };
    // The added value is passed along because no saved row holds it yet, so reading the column
    // would not find it.
    hooks.refill = [this, list, column, filterBox](const QString& added) {
        try {
            fillPickList(list, column, filterBox, added);
        } catch (const StoreError& error) {
            context_.prompter.inform(error.text());
        }
    };
    new PickListAdder(list, boxName, what, hooks);
}

// Nothing is read here. The form's list and the filter's box get the same function, and each runs
// it when it needs its choices. A value in first is put ahead of those read from the table. A call
// made before load() has built sortFilter_ reaches only the form's list.
void RecordWindow::fillPickList(QComboBox* list, const QString& column, const QString& filterBox,
                                const QString& first) {
    const std::function<QStringList()> values = [this, read = valuesOf(table_.table, column), first] {
        QStringList values = read();
        if (!first.isEmpty())
            values.prepend(first);
        return values;
    };
    fillWhenNeeded(list, [list, values] { refillChoices(list, values()); });
    if (sortFilter_)
        sortFilter_->setPickItems(filterBox, values);
}

// The returned function asks for the database when it is called and not when it is made, so it may
// be set up before the database is open.
std::function<QStringList()> RecordWindow::valuesOf(const QString& table, const QString& column) {
    return [this, table, column] {
        QStringList values;
        CommandGuard::run(context_.prompter,
                          [&] { values = RecordRows::distinctValues(database(), table, column); });
        return values;
    };
}

std::function<QList<QPair<QString, qint64>>()> RecordWindow::namesOf(RecordKind kind) {
    return [this, kind] {
        QList<QPair<QString, qint64>> names;
        CommandGuard::run(context_.prompter,
                          [&] { names = RecordRows::named(database(), RecordTable::of(kind)); });
        return names;
    };
}

// Only Browse turns to Changed. A new record stays NewRecord while it is typed, because that mode
// is what makes post() add a row. The loading_ test drops the signals that controls send while
// code fills them.
void RecordWindow::markChanged() {
    if (mode_ != Mode::Browse || !live_ || loading_ || !KitchenRoles::changesRecords(role_, traits_.kind))
        return;
    mode_ = Mode::Changed;
    updateForm(false);
}

// Both checks run even if the first one fails, so a bad date and a bad name are told one after the
// other in the same attempt. The details stop at the field checks: validateDetails is skipped when
// holdValues fails.
bool RecordWindow::validateEntry() {
    const bool detailsValid = fields_->holdValues() && validateDetails();
    const QString problem = table_.nameProblem(fields_->name());
    if (problem.isEmpty())
        return detailsValid;
    // The record tab comes forward before the message, so the user sees the box it speaks of. The
    // focus moves there afterwards.
    if (fields_->name().isEmpty())
        tabs_->setCurrentIndex(1);
    context_.prompter.inform(problem);
    if (fields_->name().isEmpty())
        fields_->focusName();
    return false;
}

// Checks the form, writes the row, then finds it again in the record set and shows it. Returns the
// key of the saved row, or none if nothing was saved, in which case most callers stop what they
// were doing.
std::optional<qint64> RecordWindow::post() {
    if (!validateEntry())
        return std::nullopt;
    setStatus(2, table_.postingStatus());
    // Noted now because the mode goes back to Browse before the tree and the lists are rebuilt,
    // and those steps still need to know.
    const bool added = mode_ == Mode::NewRecord;
    qint64 key = 0;
    FieldValues values = fieldValues();
    if (rating_)
        values.append({"Rating", rating_->value()});
    // The name a user typed for the attachment; a copy saved as new keeps it, though not the file.
    if (attachmentName_ && !attachmentName_->text().isEmpty())
        values.append({"AttachFileName", attachmentName_->text()});
    // Comes after every value has been collected, so that the rating and the attachment's name can
    // be left out too.
    if (savingAsNew_)
        leaveOutOfCopy(values);
    try {
        // No key means a new row, and then there is no earlier row to compare with, so shown is
        // empty. For a change, stored_ tells guardedPost what the user was looking at. The related
        // rows go in through alsoWrite, which receives the row's key, known for a new record only
        // after it is added.
        const std::optional<PostOutcome> outcome = guardedPost(
            browser_->database(),
            {.table = table_.table,
             .key = added ? std::nullopt : browser_->records().currentKey(),
             .fields = values,
             .dateField = fields_->hasDate() ? "Date" : QString(),
             .date = fields_->storedDate(),
             .shown = added ? QVariantMap() : stored_,
             .alsoWrite = [this](qint64 posted) { postAlso(browser_->database(), posted); }},
            context_.prompter, [this] { showCurrent(); },
            "Save As New keeps what you entered as a new record.");
        // No outcome means the record was not written. The second panel held the posting text, so
        // the sort order is put back.
        if (!outcome) {
            showSortStatus();
            return std::nullopt;
        }
        key = outcome->key;
        if (outcome->dateRefused)
            context_.prompter.inform(
                "The date could not be saved. Please assure the date is in valid format.");
        mode_ = Mode::Browse;
        // The set has to be read again first, or moveTo could not find a row that was just added.
        browser_->records().requery();
        if (added) {
            rebuildTree();
            fillSortList();
        }
        if (!browser_->records().moveTo(key)) {
            // The filter hides the saved row: clear it so the row can be shown.
            WaitWindow wait("Posting " + table_.table + "... Please Be Patient!");
            wait.show();
            // The work below blocks the event loop, so without this the wait window might never be
            // drawn.
            wait.repaint();
            clearFilterStatement();
            browser_->records().moveTo(key);
            context_.prompter.inform(
                "The new record was not in the current filter, as such the filter has been cleared.");
        }
    } catch (const StoreError& error) {
        context_.prompter.inform(error.reasonOr(postProblem));
        showSortStatus();
        return std::nullopt;
    }
    live_ = true;
    // Reads the saved row back, so the form and stored_ hold what the database holds and not what
    // was typed.
    showCurrent();
    showSortStatus();
    return key;
}

// Returns true if the caller may go on, and leaves the same answer in context_.state.proceed for
// code that cannot see the return value. No lets the caller go on without undoing anything: the
// typed values stay until showCurrent refills the form. Yes counts only if post() succeeds, and
// Cancel stops the caller.
bool RecordWindow::saveChanges(const QString& question, bool withCancel) {
    if (mode_ == Mode::Browse) {
        context_.state.proceed = true;
        return true;
    }
    Prompter::Buttons buttons = Prompter::Buttons(Prompter::Yes) | Prompter::No;
    if (withCancel)
        buttons |= Prompter::Cancel;
    const Prompter::Button answer =
        context_.prompter.ask({question, "Save Changes", Prompter::Icon::Question, buttons, Prompter::Yes});
    if (answer == Prompter::Yes)
        context_.state.proceed = post().has_value();
    else
        context_.state.proceed = answer == Prompter::No;
    return context_.state.proceed;
}

// The cursor of the record set stays on the record shown before, so currentKey() still answers
// with that one. Code that acts on the shown record must look at the mode as well.
void RecordWindow::newRecord() {
    setStatus(1, table_.addingStatus());
    withoutTracking([this] {
        clearFields();
        if (rating_)
            rating_->show(QVariant());
        startNewRecord();
    });
    mode_ = Mode::NewRecord;
    if (pictures_)
        pictures_->refresh();
    // Needs the new mode: it opens the record tabs, which may be disabled over an empty table,
    // before the first of them is selected.
    updateForm();
    tabs_->setCurrentIndex(1);
    fields_->focusName();
}

// With nothing to save the answer is true, the same as after a successful save.
bool RecordWindow::save() {
    if (mode_ == Mode::Browse)
        return true;
    return post().has_value();
}

// Saves the form through post() as if it were a new record. A record that is itself unsaved has no
// original to copy, so it is turned away.
void RecordWindow::saveAsNew() {
    if (mode_ == Mode::NewRecord) {
        context_.prompter.inform("Please save a new record before using this feature");
        return;
    }
    const QString panel = statusText(1);
    setStatus(1, table_.savingAsNewStatus());
    // Read before post(), which moves the cursor to the copy.
    const std::optional<qint64> original = currentKey();
    mode_ = Mode::NewRecord;
    savingAsNew_ = true;
    const std::optional<qint64> copy = post();
    savingAsNew_ = false;
    // Without a copy the form still holds the user's values over the original record, so the mode
    // becomes Changed and they count as unsaved, even if the window was only browsing before.
    if (copy && original)
        copiedAsNew(*original, *copy);
    else if (!copy)
        mode_ = Mode::Changed;
    setStatus(1, panel);
}

// Giving up a new record shows the first record, not the one that was open before it. If the table
// is empty there is nothing to return to, and a fresh new record is started.
void RecordWindow::undo() {
    if (mode_ == Mode::NewRecord)
        browser_->records().first();
    live_ = true;
    showCurrent();
    if (!browser_->records().currentKey())
        newRecord();
}

void RecordWindow::deleteCurrent() {
    const std::optional<qint64> key = browser_->records().currentKey();
    if (!key || mode_ != Mode::Browse)
        return;
    // Asked for while the record is still in the set; after the delete and the new read its place
    // is gone.
    const std::optional<qint64> next = neighbour();
    QVariantMap stored;
    // The row is read again because the form may be out of date: another window can have deleted
    // or renamed it since it was shown.
    try {
        stored = RecordRows::read(browser_->database(), table_, *key);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
        return;
    }
    if (stored.isEmpty()) {
        tellAlreadyDeleted(context_.prompter);
        showAfterDelete(next);
        return;
    }
    // Another window may have renamed the row since it was shown; the delete must not take a row
    // the user is not looking at.
    if (sortFilter_ && stored.value("Name").toString() != fields_->name()) {
        context_.prompter.inform(
            "The record to be deleted is not in the current applied filter.\nPlease clear "
            "the filter before deleting this record.");
        return;
    }
    if (!context_.prompter.confirm("Delete " + fields_->name() + "?"))
        return;
    // At least two records have to be in the set, so that one remains to be shown.
    if (browser_->records().count() < 2) {
        context_.prompter.inform("Cannot delete the last record!");
        return;
    }
    const BusyCursor busy;
    setStatus(1, table_.deletingStatus());
    try {
        // False means somebody else removed the row first. The user is told, and the window goes
        // on as after its own delete.
        if (!deleteRow(browser_->database(), *key))
            tellAlreadyDeleted(context_.prompter);
    } catch (const StoreError& error) {
        // Only the last record has no neighbour to show; any other refusal is said as it is.
        context_.prompter.inform(error.text());
        return;
    }
    showAfterDelete(next);
}

// The next record is preferred. Among A, B and C, deleting B leads to C, and deleting C leads back
// to B. The only record of a set has no neighbour.
std::optional<qint64> RecordWindow::neighbour() const {
    const RecordSet& records = browser_->records();
    return records.nextKey() ? records.nextKey() : records.previousKey();
}

// The chosen neighbour may have gone as well, and then the first record is shown. If no record is
// left, a new one is started.
void RecordWindow::showAfterDelete(std::optional<qint64> next) {
    browser_->records().requery();
    if (!next || !browser_->records().moveTo(*next))
        browser_->records().first();
    rebuildTree();
    fillSortList();
    showCurrent();
    if (!browser_->records().currentKey())
        newRecord();
}

bool RecordWindow::deleteRow(Database& db, qint64 key) {
    return RecordRows::remove(db, table_, key);
}

// Called after a write that did not go through post(), such as a rating or a picture command. A
// new record has no row of its own yet, and currentKey() would give the one shown before it.
void RecordWindow::rememberStored() {
    const std::optional<qint64> key = currentKey();
    if (!key || mode_ == Mode::NewRecord)
        return;
    try {
        stored_ = RecordRows::read(browser_->database(), table_, *key);
    } catch (const StoreError&) {
        // Unread, nothing is held against the next save; the kitchen that failed this read tells
        // the save its own failure.
        stored_.clear();
    }
}

void RecordWindow::move(int move) {
    for (NavigationButtons* buttons : navigation_)
        buttons->disableAll();
    if (!saveChanges("Save changes in current record?", true))
        return;
    // After a Yes, post() has left the cursor on the saved row, so Next and Previous count from
    // there, even if a new name gave the record another place in the order.
    switch (move) {
    case NavigationButtons::First:
        browser_->records().first();
        break;
    case NavigationButtons::Previous:
        browser_->records().previous();
        break;
    case NavigationButtons::Next:
        browser_->records().next();
        break;
    default:
        browser_->records().last();
        break;
    }
    showCurrent();
}

// Shows the record on behalf of another window or list and returns whether it did. This question
// has no Cancel, so only a failed save stops the search. A key of zero or less stands for no
// record.
bool RecordWindow::findRecord(qint64 key, const QString& notFound) {
    if (mode_ != Mode::Browse && !saveChanges("Save changes of current record?", false))
        return false;
    if (key <= 0)
        return false;
    if (!browser_->records().moveTo(key)) {
        // The filter hides it: say so, and offer to clear the filter and look again.
        if (notFound.isEmpty())
            context_.prompter.ask(
                {context_.state.soughtName + " was not found. Please clear all filters and try again.",
                 "Not Found"});
        else
            context_.prompter.inform(notFound);
        // Clearing is offered only where there is a filter tab and the traits bring a question for
        // it. If the user declines, the filter and the shown record stay as they were.
        if (!sortFilter_ || traits_.findQuestion.isEmpty() ||
            !context_.prompter.confirm(traits_.findQuestion, "Clear Filter"))
            return false;
        clearFilterStatement();
        // Still not found with every row in the set, so the record does not exist. The filter
        // stays cleared.
        if (!browser_->records().moveTo(key))
            return false;
        tabs_->setCurrentIndex(1);
    }
    showCurrent();
    // A record tab that is already in front stays there, so somebody looking through several
    // records keeps the same tab. From the index or a set tab the window moves to the first record
    // tab.
    if (!tabs_->isRecordTab(tabs_->currentIndex()))
        tabs_->setCurrentIndex(1);
    showNormal();
    return true;
}

// With stayOnIndex the focus goes back to the tree, because showing the record may have taken it,
// and the user can keep moving through the entries with the keyboard.
void RecordWindow::showTreeRecord(qint64 key, bool stayOnIndex) {
    if (!saveChanges("Save changes in current record?", true))
        return;
    if (!browser_->records().moveTo(key))
        return;
    showCurrent();
    if (!stayOnIndex)
        tabs_->setCurrentIndex(1);
    else
        index_->tree()->setFocus();
}

// Run when the set or its order has changed. It starts again at the first record, and showCurrent
// overwrites the count that rebuildTree put in the first panel.
void RecordWindow::initializeForm() {
    rebuildTree();
    fillSortList();
    browser_->records().first();
    showCurrent();
    showSortStatus();
}

void RecordWindow::fillSortList() {
    // Every name in order is read when the tab that lists them shows, not at each change of the rows.
    sortListStale_ = true;
    if (sortFilter_ && currentTab() == sortFilter_)
        showSortList();
}

void RecordWindow::showSortList() {
    if (!sortFilter_ || !sortListStale_)
        return;
    // Cleared before the read, so a failure is told once and the read is not repeated until the
    // rows change again.
    sortListStale_ = false;
    try {
        sortFilter_->showRecords(browser_->namesInOrder());
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

// Does not place the cursor or refill the form. Each caller does that itself, since one wants the
// saved row, another the sought one, another the first.
void RecordWindow::clearFilterStatement() {
    if (sortFilter_)
        sortFilter_->clearBoxes();
    browser_->clearFilter();
    setStatus(5, "Filter: OFF");
    rebuildTree();
    fillSortList();
}

// Settles the open record first, because a new set takes the cursor away from it. Whatever the
// outcome, the window starts again at the first record.
void RecordWindow::applyFilter() {
    if (!saveChanges("Save changes in current record?", true))
        return;
    const BusyCursor busy;
    setStatus(1, "Filtering database....");
    const FilterStatement filter = sortFilter_->filter(table_.baseQuery(), traits_.onMenus);
    bool applied = false;
    try {
        // Broken and NoMatches only tell the user; the browser then says which filter, if any, is
        // still in force.
        switch (browser_->applyFilter(filter.text())) {
        case RecordBrowser::FilterOutcome::Broken:
            context_.prompter.inform("Do not include any characters in the search that are not 'A' through "
                                     "'Z' or '0' through '9'");
            break;
        case RecordBrowser::FilterOutcome::NoMatches:
            context_.prompter.inform("There are no matches to your search");
            break;
        case RecordBrowser::FilterOutcome::Applied:
            applied = true;
            break;
        }
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
        return;
    }
    // A filter applied with every box empty selects every row, and is still a filter in force.
    setStatus(5, applied || browser_->isFiltered() ? "Filter: ON" : "Filter: OFF");
    initializeForm();
}

void RecordWindow::clearFilter() {
    // Noted before saving and refilling, either of which can bring another tab forward, so that a
    // user who cleared the filter on the Sort/Filter tab ends up there again.
    const int tab = tabs_->currentIndex();
    if (!saveChanges("Save changes in current record?", true))
        return;
    const BusyCursor busy;
    setStatus(1, "Clearing database filters....");
    clearFilterStatement();
    initializeForm();
    if (tabs_->page(tab) == sortFilter_)
        tabs_->setCurrentIndex(tab);
    context_.prompter.inform("The filter has been cleared");
}

// The save question comes before the test for a chosen order, so it appears even if no order was
// picked. In that case nothing is sorted.
void RecordWindow::applySort() {
    if (!saveChanges("Save changes in current record?", true) || sortFilter_->pendingSortOrder().isEmpty())
        return;
    const BusyCursor busy;
    setStatus(1, "Sorting database....");
    browser_->setSortOrder(sortFilter_->pendingSortOrder());
    initializeForm();
}

void RecordWindow::setStatus(int panel, const QString& text) {
    status_->setPanel(panel, text);
}

QString RecordWindow::statusText(int panel) const {
    return status_->panel(panel);
}

// An empty command is connected to nothing, and the entry is disabled, so it only shows in the
// menu.
void RecordWindow::addUnavailable(QMenu* menu, const QStringList& texts, QAction* before) {
    for (const QString& text : texts)
        addCommand(menu, text, {}, before)->setEnabled(false);
}

QAction* RecordWindow::addCommand(QMenu* menu, const QString& text, std::function<void()> command,
                                  QAction* before) {
    // Without a given place the entry goes before Print in the File menu if there is one, before
    // the tail entry in Tools, and otherwise before the menu's last entry. That last case needs a
    // menu that is not empty.
    if (!before)
        before = menu == fileMenu() && printAction_ ? printAction_
                 : menu == toolsMenu()              ? commands_->toolsTail()
                                                    : menu->actions().last();
    auto* action = new QAction(text, this);
    if (command)
        connect(action, &QAction::triggered, this, guarded(std::move(command)));
    menu->insertAction(before, action);
    return action;
}

// Each function looks up the window's state when it is called, so the host can be handed out
// before load() has opened the database.
RecordFileHost RecordWindow::recordFileHost() {
    RecordFileHost host;
    host.window = this;
    host.database = [this]() -> Database& { return database(); };
    host.shownRecord = [this]() -> std::optional<qint64> {
        // For a new record currentKey() still gives the record shown before, so a picture or file
        // would go to the wrong row without this test.
        return mode_ == Mode::NewRecord ? std::nullopt : currentKey();
    };
    host.savedRecord = [this]() -> std::optional<qint64> {
        // After a successful save the cursor is on the new row, so currentKey() gives its key.
        return saveNewRecordFirst() ? currentKey() : std::nullopt;
    };
    host.recordName = [this] { return fields_->name(); };
    host.refusesPictures = [this] { return refusesPictures(); };
    host.showOptionsTab = [this] { tabs_->setCurrentIndex(tabs_->count() - 1); };
    host.rowWritten = [this] { rememberStored(); };
    host.withoutTracking = [this](const std::function<void()>& change) { withoutTracking(change); };
    return host;
}

QWidget* RecordWindow::addPictureFrame(QWidget* parent) {
    // Its File menu entries come with the menus, in load().
    pictures_ = new PictureFrame(context_, table_.kind, recordFileHost(), parent);
    return pictures_;
}

// The name box is tracked, so typing in it counts as an edit, and post() reads it through
// attachmentName_. The menu entries need commands_, which load() makes, and the record kind must
// be one that has an attachment, as the result of RecordFile::attachment is dereferenced untested.
void RecordWindow::addAttachment(AttachedFileBox* box) {
    attachmentName_ = box->name();
    fields_->track(attachmentName_);
    auto* commands =
        new AttachmentCommands(context_, *RecordFile::attachment(table_.kind), box->name(), recordFileHost());
    addCommand(fileMenu(), "Attach &File...", [commands] { commands->attach(); });
    addCommand(fileMenu(), "&Delete Attached File", [commands] { commands->remove(); });
    addCommand(fileMenu(), "&Export Attached File...", [commands] { commands->exportCopy(); });
    addCommand(fileMenu(), "&Run Attached File", [commands] { commands->run(); });
    connect(box->runButton(), &QPushButton::clicked, commands, guarded([commands] { commands->run(); }));
}

QAction* RecordWindow::addTool(const QString& text, std::function<void()> command) {
    return addCommand(toolsMenu(), text, std::move(command));
}

QMenu* RecordWindow::editMenu() const {
    return commands_->editMenu();
}

QMenu* RecordWindow::toolsMenu() const {
    return commands_->toolsMenu();
}

QMenu* RecordWindow::fileMenu() const {
    return commands_->fileMenu();
}

QMenu* RecordWindow::viewMenu() const {
    return commands_->viewMenu();
}

// Puts back the earlier value instead of false, so a nested call, or one made during load(), does
// not switch tracking on too early.
void RecordWindow::withoutTracking(const std::function<void()>& change) {
    const bool wasLoading = loading_;
    loading_ = true;
    change();
    loading_ = wasLoading;
}

// Saves only a record that has no row yet. Changes to an existing record are left unsaved and do
// not stop the caller.
bool RecordWindow::saveNewRecordFirst() {
    return mode_ != Mode::NewRecord || post().has_value();
}

void RecordWindow::openOther(WindowKind kind) {
    if ((kind == traits_.windowKind && !traits_.ownButtonReopens) || !mayOpen(kind))
        return;
    // These three kinds open beside the window whatever the user's window option says.
    const bool applyOption =
        kind != WindowKind::Conversion && kind != WindowKind::Notes && kind != WindowKind::DataUtilities;
    // With Close, this window is handed to openWindow and not closed here; with Minimise it is
    // minimised at once. Any other option leaves it as it is.
    QWidget* closeFirst = nullptr;
    if (applyOption && context_.state.windowOption == WindowOption::Close)
        closeFirst = this;
    else if (applyOption && context_.state.windowOption == WindowOption::Minimise)
        showMinimized();
    openWindow(context_, {kind, WindowKinds::waitTextOf(kind), 0, closeFirst}, this);
}

// Passes no window to close, so this one stays open whatever the window option is. The result is
// null if what opened is not a record window.
RecordWindow* RecordWindow::openBeside(WindowKind kind) {
    return qobject_cast<RecordWindow*>(
        openWindow(context_, {kind, WindowKinds::waitTextOf(kind), 0, nullptr}, this));
}

QWidget* RecordWindow::currentTab() const {
    return tabs_->currentPage();
}

void RecordWindow::showRecordTab() {
    tabs_->setCurrentIndex(1);
}

void RecordWindow::reshowCurrent() {
    if (const std::optional<qint64> key = currentKey())
        reshow(*key);
}

// A new record has no neighbours, so every move is off until it is saved or undone.
Navigation RecordWindow::navigation() const {
    if (mode_ == Mode::NewRecord || !browser_)
        return {};
    const RecordSet& records = browser_->records();
    return Navigation::between(records.previousKey().has_value(), records.nextKey().has_value());
}

bool RecordWindow::settleChanges() {
    return saveChanges("Save changes in current record?", true);
}

// Acts only if that record is on show without unsaved edits, because refilling the form would wipe
// them out.
void RecordWindow::reshow(qint64 key) {
    if (mode_ == Mode::Browse && currentKey() == key)
        showCurrent();
}

void RecordWindow::openList() {
    // A list the user closed is only hidden. It is thrown away and made anew, while one still open
    // is just brought to the front.
    if (list_ && list_->isHidden()) {
        list_->deleteLater();
        list_ = nullptr;
    }
    if (!list_)
        list_ = context_.windows.createCompanion(Companion::RecordList, this);
    if (!list_)
        return;
    list_->showNormal();
    list_->raise();
    list_->activateWindow();
}

std::function<void()> RecordWindow::guarded(std::function<void()> command) {
    return CommandGuard::guarded(context_.prompter, std::move(command));
}

RecordKind RecordWindow::recordKind() const {
    return traits_.kind;
}

RecordListHost RecordWindow::listHost() {
    RecordListHost host;
    host.database = [this]() -> Database& { return database(); };
    host.filterStatement = [this] { return filterStatement(); };
    // The window comes to the front only if the record was found; otherwise the list keeps its
    // place.
    host.findRecord = [this](qint64 key) {
        if (!findRecord(key))
            return false;
        activateWindow();
        return true;
    };
    host.closesAfterFind = [this] { return isDriven(); };
    host.closeAll = [this] { closeAll(); };
    return host;
}

// This window goes last, as it runs the loop. The first window that refuses, say because the user
// chose Cancel, ends it: those closed before stay closed, and the rest stay open.
void RecordWindow::closeAll() {
    for (QWidget* window : context_.windows.windows())
        if (window != this && !window->close())
            return;
    close();
}

void RecordWindow::closeEvent(QCloseEvent* event) {
    if (mode_ != Mode::Browse) {
        const Prompter::Button answer = context_.prompter.ask(
            {"Save changes before exiting?", "Save Changes", Prompter::Icon::Question,
             Prompter::Buttons(Prompter::Yes) | Prompter::No | Prompter::Cancel, Prompter::Yes});
        // A Yes whose save fails keeps the window open, just like Cancel, so the typed values are
        // not lost. No closes without saving.
        if (answer == Prompter::Cancel || (answer == Prompter::Yes && !post())) {
            event->ignore();
            return;
        }
    }
    closeCompanions();
    if (list_)
        list_->close();
    ModalLoop::endDialogsOf(this);
    // From here on markChanged and dataReposition do nothing, so late signals cannot turn the mode
    // or bring up messages. closed() is sent last, after the companions, the list and the dialogs
    // have been dealt with.
    live_ = false;
    event->accept();
    Q_EMIT closed();
}

void RecordWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activatedOnce_ && !loading_) {
        // Set before the tip is shown, because closing the tip's window activates this one again
        // and would bring up the tip a second time. A driven window uses up its one chance without
        // showing a tip.
        activatedOnce_ = true;
        if (!isDriven())
            showTip(traits_.activationTip);
    }
    QMainWindow::changeEvent(event);
}

} // namespace pantrio
