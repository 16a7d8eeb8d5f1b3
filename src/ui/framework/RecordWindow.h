#pragma once

#include "app/WindowKind.h"
#include "framework/NavigationButtons.h"
#include "framework/RatingColumn.h"
#include "framework/RecordListHost.h"
#include "framework/RecordTabStrip.h"
#include "framework/SortFilterTab.h"
#include "records/Navigation.h"
#include "records/RecordBrowser.h"
#include "records/RecordTable.h"
#include "store/InsertRow.h"
#include "store/KitchenRole.h"

#include <QMainWindow>
#include <QVariantMap>

#include <functional>

#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTextEdit;

namespace pantrio {

class AttachedFileBox;
class PictureFrame;
struct RecordFileHost;
struct AppContext;
class IndexTab;
class RecordCommands;
class RecordFields;
class RecordOptionsTab;
class RecordStatusBar;

// What a record window declares about itself; the framework does the rest.
struct RecordWindowTraits {
    struct SortMode {
        SortMode(QString sortOrder, TocMode tree, QString shownAs = {}, QString countSuffix = {})
            : sortOrder(std::move(sortOrder))
            , tree(std::move(tree))
            , shownAs(std::move(shownAs))
            , countSuffix(std::move(countSuffix)) {}
        QString sortOrder;
        TocMode tree;
        QString shownAs;     // for "Sort by ..." when it is not the sort order itself
        QString countSuffix; // for "There are ..." when it is not the table's own
    };

    // The names every record window derives from its record's name ("Purveyor"): frmPurveyor,
    // tbPurveyor, tvPurveyor, its image, "Find Purveyor" and "Purveyor &List...".
    static RecordWindowTraits named(RecordKind kind, WindowKind windowKind, const QString& record,
                                    const QString& caption, const QString& indexHeading) {
        RecordWindowTraits traits;
        traits.kind = kind;
        traits.windowKind = windowKind;
        traits.objectName = "frm" + record;
        traits.caption = caption;
        traits.tabStripName = "tb" + record;
        traits.treeName = "tv" + record;
        traits.indexHeading = indexHeading;
        traits.icon = ":/images/" + record.toLower() + ".svg";
        traits.findToolTip = "Find " + record;
        traits.listMenuText = record + " &List...";
        return traits;
    }

    RecordKind kind = RecordKind::Recipe;
    WindowKind windowKind = WindowKind::Recipe;
    QString objectName;   // "frmPurveyor"
    QString caption;      // "Purveyor - Pantrio"
    QString tabStripName; // "tbPurveyor"
    QString treeName;     // "tvPurveyor"
    QString indexHeading; // "Table of Contents - Purveyors"
    QString icon;         // the record image
    QString findToolTip;  // "Find Purveyor"
    QString statusField;  // shown after the name in panel 1: "Chapter" gives "Chicken Stock : Stocks"
    QString listMenuText; // "Purveyor &List..."
    int activationTip = 0;
    QList<SortMode> sortModes;
    // The Sort/Filter tab, for the windows that have one.
    QList<FilterField> filterFields;
    QList<SortOption> sortOptions;
    bool filterMethod = true; // And or Or; without it conditions join with And
    int sortFilterTip = 0;
    int expandTip = 0;
    // Offered when a record asked for is hidden by the filter: "Clear Recipe window filter and find Recipe?"
    QString findQuestion;
    // Shown when the remembered filter cannot be opened; the filter is then cleared, once per run.
    QString loadFailure;
    // The condition of the menu filter box: the rows on the menus a text means.
    std::function<QString(const QString& menuText, bool picked)> onMenus;
    bool withRememberedFilters = true;
    // The tool bar button of the window's own kind shows the window afresh (Menu, Wine, Purveyor)
    // instead of doing nothing (Recipe).
    bool ownButtonReopens = false;
};

// The browse-and-edit cycle the six record windows share: one table's rows in a filtered, sorted
// record set, a table of contents, record tabs with navigation, an Options tab, modes with save
// prompts, the tool bar, menus and status bar, and the way to the other windows. A window declares
// its traits, adds its record tabs and fills and reads its controls.
class RecordWindow : public QMainWindow {
    Q_OBJECT
public:
    enum class Mode { Browse, NewRecord, Changed };

    Mode mode() const { return mode_; }
    std::optional<qint64> currentKey() const;
    // The record the fields show: none while a new one is typed in, though the record set still
    // stands on the one shown before.
    std::optional<qint64> shownKey() const { return mode_ == Mode::NewRecord ? std::nullopt : currentKey(); }
    int recordCount() const;

    // Shows the record with that key (any key, however large), saving pending changes first.
    // False when it is not found. When the filter hides it, `notFound` (by default "… was not
    // found. Please clear all filters and try again.") comes before the offer to clear the filter.
    bool findRecord(qint64 key, const QString& notFound = {});

    // The Sort/Filter tab's commands.
    void applyFilter();
    void clearFilter();
    void applySort();

    // The commands of the tool bar and menus.
    void newRecord();
    bool save();
    void saveAsNew();
    void undo();
    void deleteCurrent();
    void move(int move);
    // View > History: the changes kept of the shown record and its parts.
    void showHistory();
    // Exit with Ctrl: every window of the program, this one last.
    void closeAll();
    // The record's own tab, the first after the index.
    void showRecordTab();
    // The search list of this kind of record (Find ..., Ctrl+L), started afresh when it was closed.
    void openList();
    RecordKind recordKind() const;
    // A command of this window, run so that a failure of the core is told and nothing more.
    std::function<void()> guarded(std::function<void()> command);
    // How that list reaches this window.
    RecordListHost listHost();
    // Which moves the navigation buttons offer now.
    Navigation navigation() const;
    // For another window about to write this record's row: the save prompt, when there are changes.
    // False when the user cancels or the save fails.
    bool settleChanges();
    // Shows the row again when it is the one shown and nothing is being edited, after another window
    // wrote it, so that a later save does not put the old values back.
    void reshow(qint64 key);
    // The same for whatever row it shows, after another window changed what that row lists.
    void reshowCurrent();

Q_SIGNALS:
    // The window has accepted to close; it is deleted once no modal run needs it any more.
    void closed();

protected:
    RecordWindow(AppContext& context, RecordWindowTraits traits, QWidget* parent = nullptr);

    // For the window's constructor: its record tabs in order after the index, then load(). `shown`
    // runs when the tab is selected, before its tip; `ready` before that, and false stops there.
    void addRecordTab(QWidget* page, const QString& caption, int tip, QWidget* focus,
                      std::function<void()> shown = {}, std::function<bool()> ready = {});
    NavigationButtons* addNavigation();
    // The record's rating: shown with each row, written at once when moved on a saved record, and
    // saved with a new one.
    RatingColumn* addRating(QWidget* parent);
    // The Print tab, after Sort/Filter, with File "&Print..." to reach it; `shown` runs when it is
    // selected.
    void addPrintTab(QWidget* page, int tip, std::function<void()> shown);
    void load();
    void selectTabPage(QWidget* page);
    // Null in a window without filter.
    SortFilterTab* sortFilterTab() const { return sortFilter_; }
    // The statement of the records shown: the filter's, or the table's whole when none applies.
    QString filterStatement() const;
    // Their order: "Name", "Section, Name", ...
    QString sortOrder() const;
    Database& database() { return browser_->database(); }
    QMenu* editMenu() const;
    QMenu* toolsMenu() const;
    QMenu* fileMenu() const;
    QMenu* viewMenu() const;
    // Entries for commands that arrive later, shown disabled, before `before` (by default the
    // menu's last entry; in the File menu, "&Print..." when there is one).
    void addUnavailable(QMenu* menu, const QStringList& texts, QAction* before = nullptr);
    // An entry placed as addUnavailable places them, doing `command`.
    QAction* addCommand(QMenu* menu, const QString& text, std::function<void()> command,
                        QAction* before = nullptr);
    // The Detail tab's picture of the shown record, with the File menu's picture commands.
    QWidget* addPictureFrame(QWidget* parent);
    // True when the window refuses to take a picture now, having said why.
    virtual bool refusesPictures() { return false; }
    // The attached file of the shown record, named in `box`: the File menu's commands for it and
    // the box's "&Run" button. A name typed in the box is saved with the record.
    void addAttachment(AttachedFileBox* box);
    // Adds a Tools entry above "&Options...".
    QAction* addTool(const QString& text, std::function<void()> command);
    // Changes controls without the record counting as changed.
    void withoutTracking(const std::function<void()>& change);
    void setStatus(int panel, const QString& text);
    QString statusText(int panel) const;
    RecordStatusBar* statusPanels() const { return status_; }
    // "Sort by " and the sort order, in panel 2.
    void showSortStatus();
    // Validates and saves a record in new-record mode, for commands that need it saved; false when
    // it could not be saved.
    bool saveNewRecordFirst();

    // Shift+Ctrl in a pick-only list opens a box for a new entry (`boxName`, "Add another `what` to
    // the drop down list..."); the list and its filter list are then refilled from `column`.
    void addListAdder(QComboBox* list, const QString& boxName, const QString& what, const QString& column,
                      const QString& filterBox);

    // The controls of the record's fields: edits of the tracked ones make the mode changed, and the
    // name, date and number boxes are checked before a save.
    RecordFields& fields() { return *fields_; }
    // Fills a pick list and its filter list with the distinct values of a column of the table, each
    // when it is first needed. A value just added by the user (`first`) leads the list.
    void fillPickList(QComboBox* list, const QString& column, const QString& filterBox,
                      const QString& first = {});
    // What fills a list of the distinct values of a column, or of the names of a kind of record: read
    // when the list is first needed, and nothing after telling why when they cannot be.
    std::function<QStringList()> valuesOf(const QString& table, const QString& column);
    std::function<QList<QPair<QString, qint64>>()> namesOf(RecordKind kind);

    virtual void clearFields() = 0;
    virtual void showRow(const QVariantMap& row) = 0;
    // The fields to post, empty controls as null values; the name only when it is not empty.
    virtual FieldValues fieldValues() const = 0;
    // Panel 1 while a record shows.
    virtual QString recordStatus(const QVariantMap& row) const;
    // Checks beyond the name (a date, a number); each shows its own message. False refuses the save.
    virtual bool validateDetails() { return true; }
    // What a copy saved as new does not take along (a code that names one record): its values, as
    // posted, changed.
    virtual void leaveOutOfCopy(FieldValues& values) const { Q_UNUSED(values); }
    bool savingAsNew() const { return savingAsNew_; }
    // Refills the lists that depend on the shown record (other tables' rows that name it).
    virtual void refreshDependents() {}
    // Closes the windows that serve this one (they keep what was typed in them) as it closes.
    virtual void closeCompanions() {}
    // Fills the pick lists from the whole table, once the database is open.
    virtual void fillPickLists() {}
    // What the login may do on a shared kitchen, as its connection said on loading. The framework
    // turns off the record commands when the role may not change records; a window, once its tools
    // are in, hides what the role may not see and turns off the tools it may not use.
    KitchenRole role() const { return role_; }
    // Once the role is known, before the first record shows: the window hides the controls of its
    // pages that the role may not see.
    virtual void withholdFrom(KitchenRole role) { Q_UNUSED(role); }
    // A box the role may not see, hidden with its label.
    void withholdBox(QWidget* box);
    // A tab the role may not see, taken out of the strip.
    void withdrawTab(QWidget* page);
    // Turns a command off for good, its tool tip saying who may use it.
    static void refuse(QAction* action, const QString& whoMay);
    // What a new record starts with beyond empty controls.
    virtual void startNewRecord() {}
    // Writes what belongs with the posted row `key` besides its fields, inside the save's
    // transaction: a failure (a StoreError) saves nothing.
    virtual void postAlso(Database& db, qint64 key) {
        Q_UNUSED(db);
        Q_UNUSED(key);
    }
    // After the window wrote its shown row outside a save and showed what it wrote: the row as stored
    // now is what the window shows, not a change made elsewhere that a save must not overwrite.
    void rememberStored();
    // Deletes the row in one transaction; the default deletes only the row. False when it was gone.
    virtual bool deleteRow(Database& db, qint64 key);
    // After Save As New made row `copy` from row `original`: what else the copy takes along.
    virtual void copiedAsNew(qint64 original, qint64 copy) {
        Q_UNUSED(original);
        Q_UNUSED(copy);
    }
    // False refuses to open that window from here, after saying why.
    virtual bool mayOpen(WindowKind kind) {
        Q_UNUSED(kind);
        return true;
    }
    // True while another window drives this one for one errand: its first-activation tip would only
    // stand in the way, and its list closes once it has shown a record.
    virtual bool isDriven() const { return false; }
    // The way to another window from the tool bar and the View menu: this window gives way to it as
    // the window option says (Conversion and Notes leave it alone).
    virtual void openOther(WindowKind kind);
    // Opens a record window with its wait window, leaving this one as it is.
    RecordWindow* openBeside(WindowKind kind);
    QWidget* currentTab() const;

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

    AppContext& context_;
    const RecordWindowTraits traits_;
    // What the picture and attachment commands need of this window.
    RecordFileHost recordFileHost();

    const RecordTable& table_;

private:
    void showTip(int tip);
    const RecordWindowTraits::SortMode& sortMode() const;
    void rebuildTree(bool expanded = false);
    void showCurrent();
    void populateFields();
    void dataReposition();
    void updateForm(bool recomputeNavigation = true);
    bool validateEntry();
    std::optional<qint64> post();
    bool saveChanges(const QString& question, bool withCancel);
    void markChanged();
    void rate(int rating);
    std::optional<qint64> neighbour() const;
    void showAfterDelete(std::optional<qint64> next);
    void showTreeRecord(qint64 key, bool stayOnIndex);
    void initializeForm();
    void fillSortList();
    void showSortList();
    void clearFilterStatement();

    std::optional<RecordBrowser> browser_;
    Mode mode_ = Mode::Browse;
    bool savingAsNew_ = false;
    bool live_ = false;
    KitchenRole role_ = KitchenRole::Unrestricted;
    bool activatedOnce_ = false;
    bool loading_ = true;
    // The Sort/Filter tab's list of names no longer shows the rows.
    bool sortListStale_ = true;
    // The shown row as it was stored when read: a save checks that nobody changed it since.
    QVariantMap stored_;

    RecordTabStrip* tabs_ = nullptr;
    IndexTab* index_ = nullptr;
    RecordOptionsTab* options_ = nullptr;
    RecordStatusBar* status_ = nullptr;
    RecordFields* fields_ = nullptr;
    RatingColumn* rating_ = nullptr;
    QLineEdit* attachmentName_ = nullptr;
    PictureFrame* pictures_ = nullptr;
    SortFilterTab* sortFilter_ = nullptr;
    // Added after Sort/Filter once the window's own tabs are in.
    std::optional<RecordTabStrip::Tab> printTab_;
    QList<NavigationButtons*> navigation_;
    RecordCommands* commands_ = nullptr;
    QString statusBeforeAdding_;
    QAction* printAction_ = nullptr;
    QAction* history_ = nullptr;
    // Kept, not deleted, while closed: it may be closed under its own search's messages.
    QWidget* list_ = nullptr;
};

} // namespace pantrio
