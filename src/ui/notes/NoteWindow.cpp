/*
 * Shows the notes of one view a single note at a time and lets the user edit, file, add and delete
 * them. openView reads the view's keys into keys_, position_ picks one of them, and showNote loads
 * it. Three modes steer the rest: Browse means nothing to save, Changed means the shown note was
 * edited, and New means the boxes hold a note without a key yet. Each mode change goes on to
 * showState, except the Escape shortcut that closes the window. Leaving a note goes through
 * settle, save or closeEvent, so that edits are not dropped without a decision.
 */
#include "notes/NoteWindow.h"
#include "app/ProgramIcons.h"
#include "framework/ExitAction.h"

#include "app/AppContext.h"
#include "app/BusyCursor.h"
#include "app/CommandGuard.h"
#include "app/HelpMenu.h"
#include "app/Prompter.h"
#include "app/WindowManager.h"
#include "format/DateText.h"
#include "framework/ClipboardCommands.h"
#include "framework/FocusRules.h"
#include "framework/GuardedPost.h"
#include "framework/RichTextBox.h"
#include "records/Navigation.h"
#include "records/RecordPost.h"
#include "store/InsertRow.h"
#include "store/OptionsRecord.h"
#include "store/StoreError.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace pantrio {

namespace {

const QString dateFormat = QStringLiteral("Date must be in m/d/yyyy format.");
// The order counts: buildCommands pairs each name with the shortcut key at the same index, and
// passes index 0, Unfiled, on as an empty category.
const QStringList categories{QStringLiteral("Unfiled"), QStringLiteral("General"), QStringLiteral("Ordering"),
                             QStringLiteral("Kitchen")};

// Plain integers, because move takes an int. Its switch treats a value other than the first three
// as Last.
enum Move { First, Previous, Next, Last };

} // namespace

// The commands are built before the database is opened, because openView ends in showState, which
// needs the entries in actions_.
NoteWindow::NoteWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent)
    , context_(context)
    , category_(new QLabel(this))
    , date_(new QLineEdit(this))
    , note_(new RichTextBox(this)) {
    setObjectName("frmNote");
    setWindowTitle("Notes - Pantrio");
    setWindowIcon(programIcon("accessories-text-editor"));
    category_->setObjectName("lblCategory");
    date_->setObjectName("txtDate");
    note_->setObjectName("txtNote");
    note_->setAccessibleName("Note");
    requireDateOnLeave(date_, context_.prompter, dateFormat);
    selectAllOnFocus(date_);
    // The date box reports only typing here, as textEdited stays silent on setText. The note's
    // textChanged also fires when the program fills the box, which is why filling_ exists.
    connect(date_, &QLineEdit::textEdited, this, &NoteWindow::markChanged);
    connect(note_, &QTextEdit::textChanged, this, &NoteWindow::markChanged);
    // Escape is handled in eventFilter, and a key press goes to the box that has the focus, so
    // both boxes need the filter.
    for (QWidget* box : {static_cast<QWidget*>(date_), static_cast<QWidget*>(note_)})
        box->installEventFilter(this);

    auto* central = new QWidget(this);
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel("Category:", central));
    line->addWidget(category_);
    line->addStretch();
    auto* dateLabel = new QLabel("&Date:", central);
    dateLabel->setBuddy(date_);
    line->addWidget(dateLabel);
    line->addWidget(date_);
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(line);
    layout->addWidget(note_, 1);
    setCentralWidget(central);
    buildCommands();
    resize(520, 420);

    try {
        db_.emplace(Database::open(context_.state.kitchenPath));
        OptionsRecord options(context_.state.optionsPath);
        // The stored view must be set before openView, which lists by it, and before newNote,
        // which takes the category from it.
        view_ = NoteBook::viewNamed(options.noteFilter());
        openView();
        const bool startNew = options.noteOpen() == "New";
        // setChecked does not emit triggered, so showing the stored choice does not write it back
        // to the options.
        openToNew_->setChecked(startNew);
        if (startNew)
            newNote();
    } catch (const StoreError& error) {
        context_.prompter.ask(
            {"Cannot open the database. " + error.text(), "Database Error", Prompter::Icon::Warning});
        context_.prompter.inform("Sorry - the database could not be opened");
        QCoreApplication::exit(1);
        // The close waits for the event loop, because the constructor is still running at this
        // point. closeEvent then finds no db_ if the open failed, and asks nothing.
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

// Fills actions_, fileUnder_ and views_, which the show methods later use to enable and check
// entries. Runs once, from the constructor.
void NoteWindow::buildCommands() {
    QToolBar* bar = addToolBar("Tools");
    bar->setObjectName("Toolbar1");
    const auto guarded = [this](std::function<void()> command) {
        return CommandGuard::guarded(context_.prompter, std::move(command));
    };
    // Adds a menu entry and files it in actions_ under its id. The toolbar below and showState
    // look it up by that id, so a renamed id has to be changed there too.
    const auto command = [&](QMenu* menu, const QString& id, const QString& text, const char* icon,
                             QKeySequence key, std::function<void()> does) {
        QAction* action = menu->addAction(programIcon(icon), text, this, guarded(std::move(does)));
        action->setShortcut(key);
        action->setToolTip(id);
        actions_[id] = action;
        return action;
    };
    QMenu* file = menuBar()->addMenu("&File");
    command(file, "New", "&New", "document-new", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { newNote(); });
    command(file, "Save", "&Save", "document-save", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { save(); });
    openToNew_ = file->addAction("Open to New Note");
    openToNew_->setCheckable(true);
    // Written to the options at once. The constructor compares the stored text with "New", so
    // "Last" makes the next window start on a stored note if the view has one.
    connect(openToNew_, &QAction::triggered, this, [this](bool on) {
        try {
            OptionsRecord(context_.state.optionsPath).setNoteOpen(on ? "New" : "Last");
        } catch (const StoreError& error) {
            context_.prompter.inform(error.text());
        }
    });
    file->addSeparator();
    file->addAction("E&xit", this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu("&Edit");
    command(edit, "Undo", "&Undo", "edit-undo", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { undo(); });
    edit->addSeparator();
    addClipboardCommands(edit);
    edit->addSeparator();
    // The menu entries for Next and Previous are not disabled by showState, so their commands ask
    // the toolbar button of the same direction whether the move is possible. The button is created
    // further down, but before the command can run.
    command(edit, "Next", "&Next Record", "go-next", QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        if (actions_["NextButton"]->isEnabled())
            move(Next);
    });
    command(edit, "Previous", "&Previous Record", "go-previous", QKeySequence(Qt::CTRL | Qt::Key_R), [this] {
        if (actions_["PreviousButton"]->isEnabled())
            move(Previous);
    });
    command(edit, "Delete", "&Delete Record", "edit-delete", QKeySequence(), [this] { deleteNote(); });

    QMenu* record = menuBar()->addMenu("&Record");
    QMenu* under = record->addMenu("&File Under");
    const Qt::Key underKeys[] = {Qt::Key_U, Qt::Key_G, Qt::Key_O, Qt::Key_K};
    // An action group is exclusive by default, so one category is checked at a time. A click moves
    // the check mark before the command runs, and fileUnder has to put it back if it fails.
    auto* underGroup = new QActionGroup(this);
    for (int i = 0; i < categories.size(); ++i) {
        const QString category = i == 0 ? QString() : categories[i];
        // showCategory finds the entry to check by comparing this text, ampersand included, with
        // "&" plus the category name.
        QAction* action =
            under->addAction("&" + categories[i], this, guarded([this, category] { fileUnder(category); }));
        action->setShortcut(QKeySequence(Qt::CTRL | underKeys[i]));
        action->setCheckable(true);
        underGroup->addAction(action);
        fileUnder_ << action;
    }

    QMenu* view = menuBar()->addMenu("&View");
    auto* viewGroup = new QActionGroup(this);
    // As with the categories, openView and chooseView recognise an entry by "&" plus the view's
    // name, so the text must keep that form.
    for (NoteView shown :
         {NoteView::All, NoteView::Unfiled, NoteView::General, NoteView::Ordering, NoteView::Kitchen}) {
        QAction* action = view->addAction("&" + NoteBook::nameOf(shown), this,
                                          guarded([this, shown] { chooseView(shown); }));
        action->setCheckable(true);
        viewGroup->addAction(action);
        views_ << action;
    }
    addHelpContentsMenu(menuBar(), context_, this, "&Table of Contents");

    // The toolbar shares the menu's action objects, so enabling or disabling one in showState
    // covers both places.
    for (const char* id : {"New", "Save", "Delete", "Undo"})
        bar->addAction(actions_[id]);
    bar->addSeparator();
    const struct {
        const char* id;
        const char* icon;
        int move;
    } moves[] = {{"First", ":/images/go-first.svg", First},
                 {"Previous", ":/images/go-previous.svg", Previous},
                 {"Next", ":/images/go-next.svg", Next},
                 {"Last", ":/images/go-last.svg", Last}};
    for (const auto& m : moves) {
        // The explicit this-> is needed, because the captured move hides the method of that name.
        QAction* action =
            bar->addAction(QIcon(m.icon), m.id, this, guarded([this, move = m.move] { this->move(move); }));
        action->setToolTip(m.id);
        // The "Button" suffix keeps these apart from the menu's "Next" and "Previous", which would
        // otherwise be overwritten in actions_.
        actions_[QString(m.id) + "Button"] = action;
    }
    bar->addSeparator();
    addExitAction(
        bar, this, [this] { closeAll(); }, "Close");
}

// Empty for a new note even though position_ still points at the note shown before. save relies on
// this to post without a key, and undo on the kept position_ to go back.
std::optional<qint64> NoteWindow::currentKey() const {
    if (mode_ == Mode::New || position_ < 0 || position_ >= keys_.size())
        return std::nullopt;
    return keys_[position_];
}

// Lists the view afresh and shows the wanted note. A key that is not in the view, for instance
// because the note was just filed elsewhere, falls back to the first note, and an empty view
// starts a new note.
void NoteWindow::openView(std::optional<qint64> show) {
    keys_ = NoteBook::keys(*db_, view_);
    for (QAction* action : views_)
        action->setChecked(action->text() == "&" + NoteBook::nameOf(view_));
    if (keys_.isEmpty()) {
        newNote();
        return;
    }
    position_ = show && keys_.contains(*show) ? int(keys_.indexOf(*show)) : 0;
    showNote();
}

void NoteWindow::showNote() {
    // Browsing first: the key of the note to show is only known outside the new-note state.
    mode_ = Mode::Browse;
    // Without the flag, setPlainText would reach markChanged and turn a freshly loaded note into a
    // changed one.
    filling_ = true;
    const std::optional<Note> note = currentKey() ? NoteBook::read(*db_, *currentKey()) : std::nullopt;
    // Read alongside the note, for save to hand to guardedPost. It stays empty when there is no
    // note to read.
    stored_ = note ? readFields(*db_, "Notes", *currentKey(), {"Note", "Date"}).value_or(QVariantMap())
                   : QVariantMap();
    note_->setPlainText(note ? note->text : QString());
    // A note without a date shows none, rather than a date it never had.
    date_->setText(note ? DateText::toDisplay(note->date.toString()) : QString());
    showCategory(note ? note->category : QString());
    filling_ = false;
    showState();
}

void NoteWindow::showCategory(const QString& category) {
    const QString shown = category.isEmpty() ? QStringLiteral("Unfiled") : category;
    category_->setText(shown);
    for (QAction* action : fileUnder_)
        action->setChecked(action->text() == "&" + shown);
}

// Looks actions up with operator[], which would insert a null pointer for an unknown id, so the
// ids here must match those given in buildCommands.
void NoteWindow::showState() {
    const bool browse = mode_ == Mode::Browse;
    actions_["New"]->setEnabled(browse);
    actions_["Save"]->setEnabled(!browse);
    actions_["Undo"]->setEnabled(!browse);
    actions_["Delete"]->setEnabled(browse && !note_->toPlainText().isEmpty());
    const Navigation can = mode_ == Mode::New ? Navigation{} : Navigation::at(position_, int(keys_.size()));
    actions_["FirstButton"]->setEnabled(can.first);
    actions_["PreviousButton"]->setEnabled(can.previous);
    actions_["NextButton"]->setEnabled(can.next);
    actions_["LastButton"]->setEnabled(can.last);
}

void NoteWindow::markChanged() {
    // Only the step from Browse to Changed happens here. A new note stays New while it is typed,
    // or save would take it for an edit of the note at position_.
    if (filling_ || mode_ != Mode::Browse)
        return;
    mode_ = Mode::Changed;
    showState();
}

// Leaves keys_ and position_ alone, so that undo can return to the note shown before. The category
// is the one that belongs to the current view.
void NoteWindow::newNote() {
    filling_ = true;
    note_->clear();
    date_->setText(DateText::toDisplay(QDate::currentDate()));
    showCategory(NoteBook::categoryFor(view_));
    filling_ = false;
    mode_ = Mode::New;
    showState();
    note_->setFocus();
}

bool NoteWindow::validate() {
    // An empty text from dateProblem means the date is acceptable. On a problem the focus goes to
    // the box to correct.
    if (const QString problem = dateProblem(date_->text(), dateFormat); !problem.isEmpty()) {
        context_.prompter.inform(problem);
        date_->setFocus();
        return false;
    }
    if (note_->toPlainText().isEmpty()) {
        context_.prompter.inform("Please enter a note.");
        note_->setFocus();
        return false;
    }
    return true;
}

// True means nothing is left unsaved, which includes having had nothing to save. On false the
// callers stop and stay on the note.
bool NoteWindow::save() {
    if (mode_ == Mode::Browse)
        return true;
    if (!validate())
        return false;
    const BusyCursor busy;
    FieldValues values{{"Note", note_->plainText()}};
    // The category is posted only with a new note, with unfiled as a null value. An existing note
    // changes its category through fileUnder alone.
    if (mode_ == Mode::New) {
        const QString category = NoteBook::categoryFor(view_);
        values.append({"Category", category.isEmpty() ? QVariant() : QVariant(category)});
    }
    const std::optional<QDate> date = DateText::fromTyped(date_->text());
    try {
        const std::optional<PostOutcome> outcome = guardedPost(
            *db_,
            {.table = "Notes",
             .key = currentKey(),
             .fields = values,
             .dateField = "Date",
             .date = date ? QVariant(DateText::toStored(*date)) : QVariant(),
             .shown = stored_},
            context_.prompter, [this] { showNote(); }, "Copy the note's text to keep it.");
        if (!outcome)
            return false;
        // A refused date does not fail the save: the outcome still carries the key, so the user is
        // told and the note is shown again.
        if (outcome->dateRefused)
            context_.prompter.inform(
                "The date could not be saved. Please assure the date is in valid format.");
        // The keys are read again because an insert adds one. This also returns the window to
        // Browse, unless the view turns out empty.
        openView(outcome->key);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.reasonOr("Could not post record. Please assure that all data \n(such "
                                                "as date and number-only fields) is valid"));
        return false;
    }
    return true;
}

bool NoteWindow::settle() {
    if (mode_ == Mode::Browse)
        return true;
    const Prompter::Button answer = context_.prompter.ask(
        {"Save changes in current record?", "Save Changes", Prompter::Icon::Question,
         Prompter::Buttons(Prompter::Yes) | Prompter::No | Prompter::Cancel, Prompter::Yes});
    if (answer == Prompter::Cancel)
        return false;
    // After No the edits are still in the boxes and mode_ is unchanged, so a caller must load a
    // note next, as move and chooseView do.
    return answer == Prompter::No || save();
}

void NoteWindow::undo() {
    // With no stored note in the view there is nothing to return to, and the new note stays.
    if (mode_ == Mode::New && !keys_.isEmpty()) {
        position_ = qBound(0, position_, int(keys_.size()) - 1);
        showNote();
    } else if (mode_ == Mode::Changed) {
        showNote();
    }
}

void NoteWindow::move(int move) {
    // If settle saves, it reopens the view at the saved note, so the step below counts from there.
    if (keys_.isEmpty() || !settle())
        return;
    switch (move) {
    case First:
        position_ = 0;
        break;
    case Previous:
        position_ = qMax(0, position_ - 1);
        break;
    case Next:
        // Stops at the end: with five notes, position 4 stays 4.
        position_ = qMin(int(keys_.size()) - 1, position_ + 1);
        break;
    default:
        position_ = int(keys_.size()) - 1;
        break;
    }
    showNote();
}

void NoteWindow::chooseView(NoteView view) {
    // An unsaved note is settled first; staying on it keeps the view it was written in.
    if (!settle()) {
        // The click has already moved the check mark to the refused view, so it goes back to the
        // current one.
        for (QAction* action : views_)
            action->setChecked(action->text() == "&" + NoteBook::nameOf(view_));
        return;
    }
    view_ = view;
    try {
        OptionsRecord(context_.state.optionsPath).setNoteFilter(NoteBook::nameOf(view));
        openView();
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

void NoteWindow::fileUnder(const QString& category) {
    // save returns true in Browse without checking anything, so validate is called on its own. A
    // new note gets its key from save, which is why currentKey comes last.
    if (!validate() || !save() || !currentKey()) {
        showCategory(category_->text() == "Unfiled" ? QString() : category_->text());
        return;
    }
    try {
        NoteBook::fileUnder(*db_, *currentKey(), category);
        // In the Kitchen view, a note filed under General is no longer listed, so the view's first
        // note appears, or a new one if none is left.
        openView(*currentKey());
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

void NoteWindow::startOrderNote(const QString& text) {
    // Saves pending edits without asking; an empty new note is passed over. If the save fails, the
    // order note is not started.
    if (mode_ != Mode::Browse && !(mode_ == Mode::New && note_->toPlainText().isEmpty()) && !save())
        return;
    // Must follow the save above, which files a new note by view_ and would otherwise put the
    // earlier note under Ordering.
    view_ = NoteView::Ordering;
    try {
        openView();
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    newNote();
    note_->setPlainText(text);
}

void NoteWindow::deleteNote() {
    const std::optional<qint64> key = currentKey();
    if (!key || !context_.prompter.confirm("Delete current note?"))
        return;
    // The neighbour is shown next; the only note of a view leaves a new one.
    const int position = position_;
    // Of three notes, deleting the one at position 0 or 2 shows the one at position 1 next. The
    // key is taken now, because openView replaces keys_.
    const std::optional<qint64> next =
        keys_.size() < 2 ? std::nullopt
                         : std::optional(keys_[position + 1 < keys_.size() ? position + 1 : position - 1]);
    try {
        // A note that was already gone is reported, and the view is read again in either case.
        if (!NoteBook::remove(*db_, *key))
            tellAlreadyDeleted(context_.prompter);
        openView(next);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

void NoteWindow::closeAll() {
    // This window closes last, and the first window that refuses ends the round, leaving it open.
    for (QWidget* window : context_.windows.windows())
        if (window != this && !window->close())
            return;
    close();
}

void NoteWindow::closeEvent(QCloseEvent* event) {
    // A new note with nothing written in it is nothing to keep.
    const bool untouchedNew = mode_ == Mode::New && note_->toPlainText().isEmpty();
    // Without an open database nothing could be saved, so no question is asked. If save fails
    // after Yes, the window stays open with the text.
    if (mode_ != Mode::Browse && !untouchedNew && db_) {
        const Prompter::Button answer = context_.prompter.ask(
            {"Save changes before exiting?", "Save Changes", Prompter::Icon::Question,
             Prompter::Buttons(Prompter::Yes) | Prompter::No | Prompter::Cancel, Prompter::Yes});
        if (answer == Prompter::Cancel || (answer == Prompter::Yes && !save())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

bool NoteWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // An empty note is nothing to keep: it closes without a question.
        if (note_->toPlainText().isEmpty()) {
            filling_ = true;
            date_->clear();
            filling_ = false;
            // In Browse mode closeEvent asks nothing.
            mode_ = Mode::Browse;
        }
        close();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace pantrio
