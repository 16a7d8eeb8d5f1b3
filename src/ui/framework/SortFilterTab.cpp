/*
 * Builds a tab of filter boxes, sort options and a record list from two lists of descriptions, and
 * turns what the boxes hold into a filter statement. The field list and the box list run in step:
 * the constructor appends one box per field, and later methods find a field's box by its position
 * and cast it by the field's kind. The buttons only emit signals, so the boxes and the pending
 * sort order keep their values until the owner reads them. Picking an entry marks an editable box
 * and typing clears the mark, which tells a chosen menu name from a fragment.
 */
#include "framework/SortFilterTab.h"

#include "framework/PickLists.h"
#include "framework/RecordNamesModel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pantrio {

namespace {

// On a menu box: whether its text was picked from the list rather than typed.
const char* const pickedProperty = "pickedFromList";

} // namespace

SortFilterTab::SortFilterTab(const QList<FilterField>& fields, const QList<SortOption>& sorts,
                             bool withMethod, QWidget* parent)
    : QWidget(parent)
    , fields_(fields)
    , sorts_(sorts)
    , sortList_(new QListView(this))
    , sortRecords_(new RecordNamesModel(this)) {
    auto* filterFrame = new QGroupBox("Filter", this);
    auto* boxes = new QFormLayout;
    for (const FilterField& field : fields_) {
        QWidget* box = nullptr;
        switch (field.kind) {
        case FilterField::Text:
            box = new QLineEdit(filterFrame);
            break;
        case FilterField::Check:
            box = new QCheckBox(filterFrame);
            break;
        case FilterField::PickList:
        case FilterField::Menu:
        case FilterField::KeyPick: {
            auto* list = new QComboBox(filterFrame);
            // A key list takes no typing, because its condition needs the key behind an entry and
            // free text has none.
            list->setEditable(field.kind != FilterField::KeyPick);
            // The line edit exists only in an editable box, so setEditable has to come before the
            // connection to it below.
            if (list->isEditable()) {
                // A filter takes the text as typed: completing "Lunc" to "Lunch" would narrow it unasked.
                list->setCompleter(nullptr);
                // A name picked from the list is that one; a text typed, every one containing it.
                connect(list, &QComboBox::activated, list,
                        [list] { list->setProperty(pickedProperty, true); });
                // textEdited is raised by the user's typing and not by text set from code, so
                // picking an entry does not undo the mark that the pick sets.
                connect(list->lineEdit(), &QLineEdit::textEdited, list,
                        [list] { list->setProperty(pickedProperty, false); });
            }
            // Row 0 is the blank entry that stands for no choice. The menu case of filter counts
            // on it when it takes only a position above 0 as a real name.
            list->addItem(QString());
            list->addItems(field.fixedItems);
            box = list;
            break;
        }
        }
        box->setObjectName(field.objectName);
        boxes->addRow(field.label, box);
        // Appended for each field whatever its kind. A field left out here would shift the later
        // boxes, and the static casts by kind would then hit the wrong widgets.
        boxes_ << box;
    }

    auto* apply = new QPushButton("F&ilter", filterFrame);
    apply->setObjectName("cmdApplyFlt");
    auto* clear = new QPushButton("&Clear Filter", filterFrame);
    clear->setObjectName("cmdClearFlt");
    connect(apply, &QPushButton::clicked, this, &SortFilterTab::applyRequested);
    connect(clear, &QPushButton::clicked, this, &SortFilterTab::clearRequested);
    auto* commands = new QHBoxLayout;
    // Without the method choice both radio buttons stay null, which is why filter and
    // showSortOrder test the pointers first.
    if (withMethod) {
        auto* method = new QGroupBox("Filter Method", filterFrame);
        auto* methodLayout = new QHBoxLayout(method);
        andMethod_ = new QRadioButton("And", method);
        orMethod_ = new QRadioButton("Or", method);
        // Radio buttons with the same parent exclude each other, so the group box is enough and no
        // button group is needed.
        for (QRadioButton* option : {andMethod_, orMethod_}) {
            option->setObjectName("Option1");
            methodLayout->addWidget(option);
        }
        andMethod_->setChecked(true);
        commands->addWidget(method);
    }
    commands->addStretch();
    commands->addWidget(apply);
    commands->addWidget(clear);
    auto* filterLayout = new QVBoxLayout(filterFrame);
    filterLayout->addLayout(boxes);
    filterLayout->addLayout(commands);

    auto* sortFrame = new QGroupBox("            Sort By", this);
    auto* sortLayout = new QVBoxLayout(sortFrame);
    auto* sortGroup = new QButtonGroup(sortFrame);
    for (const SortOption& option : sorts_) {
        auto* button = new QRadioButton(option.caption, sortFrame);
        button->setObjectName("optSort1");
        sortGroup->addButton(button);
        sortLayout->addWidget(button);
        // A click only notes the order; nothing is sorted until the owner answers sortRequested.
        // The signal comes from a user's click and not from setChecked, so showSortOrder has to
        // set the pending order itself.
        connect(button, &QRadioButton::clicked, this,
                [this, order = option.sortOrder] { pendingSortOrder_ = order; });
        sortButtons_ << button;
    }
    auto* sort = new QPushButton("&Sort", sortFrame);
    sort->setObjectName("cmdSort");
    connect(sort, &QPushButton::clicked, this, &SortFilterTab::sortRequested);
    sortLayout->addWidget(sort, 0, Qt::AlignRight);

    sortList_->setObjectName("lstSortOrder");
    sortList_->setModel(sortRecords_);
    // Lets the view measure one row and use that size for the rest, which matters for a long list
    // of records.
    sortList_->setUniformItemSizes(true);
    sortList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Double click, and Enter for the keyboard.
    connect(sortList_, &QListView::activated, this, [this](const QModelIndex& index) {
        // A row with no key in its user role reads as 0 here, so activating it emits nothing.
        const qint64 key = index.data(Qt::UserRole).toLongLong();
        if (key > 0)
            Q_EMIT recordChosen(key);
    });
    auto* listLabel = new QLabel("Sort &Order:", this);
    listLabel->setBuddy(sortList_);

    auto* right = new QVBoxLayout;
    right->addWidget(sortFrame);
    right->addWidget(listLabel);
    right->addWidget(sortList_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(filterFrame, 3);
    layout->addLayout(right, 2);
}

// The name must belong to a field shown as a combo box, since the cast is not checked. A name that
// matches no field does nothing.
void SortFilterTab::setPickItems(const QString& objectName, std::function<QStringList()> items) {
    for (qsizetype i = 0; i < fields_.size(); ++i) {
        if (fields_[i].objectName != objectName)
            continue;
        auto* list = static_cast<QComboBox*>(boxes_[i]);
        // The filler keeps copies of the fixed entries and of the callback, and calls the callback
        // when it runs, so the items are those of that moment. With "Savory" and "Sweet" fixed,
        // the items read come third and later.
        fillWhenNeeded(
            list, [list, fixed = fields_[i].fixedItems, items] { refillChoices(list, fixed + items()); });
    }
}

void SortFilterTab::setPickKeys(const QString& objectName,
                                std::function<QList<QPair<QString, qint64>>()> namesAndKeys) {
    for (qsizetype i = 0; i < fields_.size(); ++i) {
        if (fields_[i].objectName != objectName)
            continue;
        auto* list = static_cast<QComboBox*>(boxes_[i]);
        fillWhenNeeded(list, [list, namesAndKeys] {
            // Refilling moves the current index about; with the signals blocked, listeners do not
            // take that for a choice by the user.
            const QSignalBlocker quiet(list);
            const QVariant chosen = list->currentData();
            setKeyedChoices(list, namesAndKeys());
            // The choice is found again by its key, not its row: key 7 that moved from row 3 to
            // row 5 stays chosen. If the key is gone, findData gives -1 and the first entry is
            // taken.
            list->setCurrentIndex(std::max(0, list->findData(chosen)));
        });
    }
}

FilterStatement SortFilterTab::filter(const QString& baseQuery,
                                      const std::function<QString(const QString&, bool)>& onMenus) const {
    // A tab without the method choice joins its conditions with And.
    FilterStatement statement(baseQuery, orMethod_ && orMethod_->isChecked() ? FilterStatement::Method::Or
                                                                             : FilterStatement::Method::And);
    for (qsizetype i = 0; i < fields_.size(); ++i) {
        const FilterField& field = fields_[i];
        switch (field.kind) {
        case FilterField::Text:
            statement.addContaining(field.column, static_cast<QLineEdit*>(boxes_[i])->text());
            break;
        case FilterField::PickList:
            statement.addContaining(field.column, static_cast<QComboBox*>(boxes_[i])->currentText());
            break;
        case FilterField::Check:
            // An unticked box adds no condition, so it lets both values through instead of asking
            // for 0.
            if (static_cast<QCheckBox*>(boxes_[i])->isChecked())
                statement.addEquals(field.column, 1);
            break;
        case FilterField::Menu: {
            const auto* list = static_cast<QComboBox*>(boxes_[i]);
            // The mark alone is not enough. "Lunch" picked at row 2 counts as picked, but once a
            // refill has dropped it findText gives -1 and the same text is treated as typed.
            const QString menu = list->currentText();
            // The lists are filled again as menus come and go; the text picked stays one of them.
            const bool picked = list->property(pickedProperty).toBool() && list->findText(menu) > 0;
            // A caller that gives no callback gets no condition from the menu box, even when it is
            // filled.
            if (!menu.isEmpty() && onMenus)
                statement.addCondition(onMenus(menu, picked));
            break;
        }
        case FilterField::KeyPick:
            if (const std::optional<qint64> key = chosenKey(static_cast<QComboBox*>(boxes_[i])))
                statement.addEquals(field.column, *key);
            break;
        }
    }
    return statement;
}

void SortFilterTab::clearBoxes() {
    for (QWidget* box : boxes_) {
        if (auto* text = qobject_cast<QLineEdit*>(box))
            text->clear();
        else if (auto* check = qobject_cast<QCheckBox*>(box))
            check->setChecked(false);
        else if (auto* list = qobject_cast<QComboBox*>(box)) {
            // In an editable box this replaces the text; in a key list it selects the entry whose
            // text is empty.
            list->setCurrentText(QString());
            // Text set from code does not raise textEdited, so the mark of an earlier pick would
            // otherwise outlive the text it belonged to.
            list->setProperty(pickedProperty, false);
        }
    }
}

void SortFilterTab::showSortOrder(const QString& sortOrder) {
    for (qsizetype i = 0; i < sorts_.size(); ++i)
        if (sorts_[i].sortOrder == sortOrder)
            sortButtons_[i]->setChecked(true);
    // The order becomes pending even when no option offers it; the buttons then stay as they were.
    pendingSortOrder_ = sortOrder;
    if (andMethod_)
        andMethod_->setChecked(true);
}

void SortFilterTab::showRecords(const QList<QPair<QString, qint64>>& namesAndKeys) {
    sortRecords_->setRecords(namesAndKeys);
}

} // namespace pantrio
