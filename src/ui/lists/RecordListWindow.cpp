/*
 * Searches the records of one kind and has the host show the one the user chooses. A search takes
 * its statement from the host's filter or from the table's base query, depending on the mode set
 * in the toolbar, and hands the rows found to the model. Choosing a row goes the other way: the
 * model gives the row's key, which goes to the host. Enter and Escape are caught by an event
 * filter on the two search boxes and the list, and the chosen mode is kept in the options record.
 */
#include "lists/RecordListWindow.h"
#include "app/ProgramIcons.h"
#include "framework/ExitAction.h"

#include "app/AccessibleNames.h"
#include "app/AppContext.h"
#include "app/BusyCursor.h"
#include "app/CommandGuard.h"
#include "app/Prompter.h"
#include "app/Tips.h"
#include "framework/IconButton.h"
#include "framework/Twips.h"
#include "lists/SearchResultModel.h"
#include "records/RecordTable.h"
#include "store/OptionsRecord.h"
#include "store/StoreError.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace pantrio {

RecordListWindow::RecordListWindow(AppContext& context, const RecordListKind& kind, RecordListHost host,
                                   QWidget* parent, const ListPurpose& purpose)
    : QMainWindow(parent, Qt::Window)
    , context_(context)
    , kind_(kind)
    , host_(std::move(host))
    , text_(new QLineEdit(this))
    , field_(new QComboBox(this))
    , list_(new QTreeView(this))
    , rows_(new SearchResultModel(kind.columns, this))
    , count_(new QLineEdit("Type search text and press Enter", this)) {
    // A purpose may give the window its own name and caption; where it leaves them empty, those of
    // the kind are used.
    setObjectName(purpose.objectName.isEmpty() ? kind_.objectName : purpose.objectName);
    setWindowTitle(purpose.caption.isEmpty() ? kind_.caption : purpose.caption);
    tip_ = purpose.tip;
    text_->setObjectName("txtFind");
    field_->setObjectName("cboField");
    // The entry's text is itself what search passes on as the field to look in, so it must stay
    // the field's name and not a rewording.
    for (const SearchField& field : kind_.fields)
        field_->addItem(field.name);
    list_->setObjectName(kind_.listName);
    list_->setModel(rows_);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setAccessibleName(kind_.caption);
    // The header reports clicks only from clickable sections. The sorting is done by the handler
    // below and not by the view's own sorting.
    list_->header()->setSectionsClickable(true);
    list_->header()->setStretchLastSection(true);
    rows_->showLine(kind_.emptyOnOpen);
    // The header has no columns until the model is set, so the widths have to come after setModel.
    // A width of 1500 twips becomes 100 pixels.
    for (int c = 0; c < kind_.columns.size(); ++c)
        list_->setColumnWidth(c, twips(kind_.columns[c].widthTwips));
    connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Only a second click on a column in ascending order turns it round. Clicks on columns 2,
        // 2, 2 and 0 sort ascending, descending, ascending and ascending.
        sortOrder_ = column == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                               : Qt::AscendingOrder;
        sortColumn_ = column;
        rows_->sort(column, sortOrder_);
    });
    connect(list_, &QTreeView::doubleClicked, this, &RecordListWindow::chooseRow);
    count_->setObjectName("txtCount");
    count_->setReadOnly(true);
    count_->setAccessibleName("Count");
    QPushButton* find = iconButton("cmdFind", "edit-find", "Find", this);
    connect(find, &QPushButton::clicked, this,
            CommandGuard::guarded(context_.prompter, [this] { search(); }));
    // Keys pressed in these three reach eventFilter before the widgets themselves; keys in other
    // widgets keep their usual effect.
    for (QWidget* closer :
         {static_cast<QWidget*>(text_), static_cast<QWidget*>(field_), static_cast<QWidget*>(list_)})
        closer->installEventFilter(this);

    auto* central = new QWidget(this);
    auto* grid = new QGridLayout;
    auto* textLabel = new QLabel("Search Text", central);
    textLabel->setBuddy(text_);
    auto* fieldLabel = new QLabel("Search Field", central);
    fieldLabel->setBuddy(field_);
    grid->addWidget(textLabel, 0, 0);
    grid->addWidget(fieldLabel, 0, 1);
    grid->addWidget(text_, 1, 0);
    grid->addWidget(field_, 1, 1);
    grid->addWidget(find, 1, 2);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(count_, 1);
    auto* click = new QLabel("Double-Click to select", central);
    click->setObjectName("lblClick");
    bottom->addWidget(click);
    auto* layout = new QVBoxLayout(central);
    // The subject is shown only together with a heading; a purpose that gives a subject alone gets
    // neither label.
    if (!purpose.heading.isEmpty()) {
        layout->addWidget(new QLabel(purpose.heading, central));
        auto* subject = new QLabel(purpose.subject, central);
        subject->setObjectName("lblCombineRecipe");
        QFont bold = subject->font();
        bold.setBold(true);
        subject->setFont(bold);
        layout->addWidget(subject);
    }
    layout->addLayout(grid);
    layout->addWidget(list_, 1);
    layout->addLayout(bottom);
    setCentralWidget(central);
    addToolBar();
    AccessibleNames::complete(this);
    // Wide enough for the columns as they are given.
    int width = 80;
    // Starts from 80 pixels beyond the columns. Columns of 3000 and 1500 twips add 200 and 100,
    // which gives a width of 380.
    for (const ListColumn& column : kind_.columns)
        width += twips(column.widthTwips);
    resize(width, 460);
}

void RecordListWindow::addToolBar() {
    // The method's own name hides the base class's overloads, so the call has to be qualified.
    QToolBar* bar = QMainWindow::addToolBar("Tools");
    bar->setObjectName("Toolbar1");
    // The two modes say which one is in force; their names are clearer than any icon.
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Kinds without this choice get no mode actions. Both pointers are then unusable, so showMode
    // may be called only inside this branch.
    if (kind_.withinFilterChoice) {
        try {
            searchesWithinFilter_ =
                OptionsRecord(context_.state.optionsPath).isOn(KindSwitch::ListWithinFilter, kind_.kind);
        } catch (const StoreError&) {
            // Without the options the list searches within the filter, as the record window shows it.
            searchesWithinFilter_ = true;
        }
        withinFilter_ = bar->addAction(programIcon("view-filter", programIcon("edit-find")),
                                       "Use current filter on list");
        wholeTable_ = bar->addAction(programIcon("edit-select-all"), "Do not use current filter on list");
        for (QAction* mode : {withinFilter_, wholeTable_}) {
            mode->setCheckable(true);
            connect(mode, &QAction::triggered, this, [this, mode] {
                // The mode follows from which action was clicked, not from its check mark:
                // clicking the mode in force unticks it, and showMode below ticks it again.
                // Setting the marks there does not raise triggered, so this does not call itself.
                searchesWithinFilter_ = mode == withinFilter_;
                // When storing fails the user is told, but the new mode still holds for this
                // window.
                try {
                    OptionsRecord(context_.state.optionsPath)
                        .setOn(KindSwitch::ListWithinFilter, kind_.kind, searchesWithinFilter_);
                } catch (const StoreError& error) {
                    context_.prompter.inform(error.text());
                }
                showMode();
            });
        }
        showMode();
        bar->addSeparator();
    }
    QAction* find = bar->addAction(programIcon("edit-find"), "Find");
    connect(find, &QAction::triggered, this, CommandGuard::guarded(context_.prompter, [this] { search(); }));
    addExitAction(bar, this, host_.closeAll);
}

void RecordListWindow::showMode() {
    withinFilter_->setChecked(searchesWithinFilter_);
    wholeTable_->setChecked(!searchesWithinFilter_);
}

void RecordListWindow::search() {
    const BusyCursor busy;
    rows_->showLine("Searching....");
    // The new rows are not in the order of any header click, so the next click on any column, even
    // the one used last, sorts ascending.
    sortColumn_ = -1;
    const QString statement =
        searchesWithinFilter_ ? host_.filterStatement() : RecordTable::of(kind_.kind).baseQuery();
    try {
        const SearchResult found =
            RecordSearch::search(host_.database(), kind_, statement, field_->currentText(), text_->text());
        // Finding nothing is a result of its own: the list shows the kind's line for it and the
        // count says 0, but the search text is not selected.
        if (found.rows.isEmpty()) {
            rows_->showLine(kind_.emptyAfterSearch);
            count_->setText("0 record(s) found");
            return;
        }
        rows_->showResult(found);
        count_->setText(QString::number(found.rows.size()) + " record(s) found");
        // With the text selected, the next typing replaces it.
        text_->selectAll();
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

void RecordListWindow::chooseRow() {
    const BusyCursor busy;
    const QModelIndex current = list_->currentIndex();
    const std::optional<qint64> key = rows_->keyAt(current.row());
    // A row may stand for no record; the user is then told so and the window stays open.
    if (!key) {
        context_.prompter.inform("There is no record available.");
        return;
    }
    // Stored before the host is called, so the sought name is already in the shared state while
    // the record is being looked up. It is the text of the first column.
    context_.state.soughtName = rows_->index(current.row(), 0).data().toString();
    // Tested from left to right: the host is asked about closing only after it has found the
    // record, so a failed find leaves the list open for another choice.
    if (host_.findRecord(*key) && host_.closesAfterFind && host_.closesAfterFind())
        close();
}

void RecordListWindow::changeEvent(QEvent* event) {
    // This event comes when the window loses activation as well as when it gains it, so the second
    // test is needed. Each return to the window goes back to the first search field and selects
    // the text, ready for a new search.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        field_->setCurrentIndex(0);
        text_->setFocus();
        text_->selectAll();
        if (!activatedOnce_) {
            // Set before the tip is loaded, so that an activation change during the loading cannot
            // start it a second time.
            activatedOnce_ = true;
            Tips::load(context_.state.kitchenPath, tip_, context_.prompter, this);
        }
    }
    QMainWindow::changeEvent(event);
}

bool RecordListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter chooses in the list and searches in the two boxes. Returning true keeps the
            // key from the widget, so it does not act on it as well.
            if (watched == list_)
                chooseRow();
            else
                search();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace pantrio
