/*
 * Offers the units of the selected conversion factor in two lists and converts a typed quantity
 * from one to the other. Selecting a factor checks that its record is still there and refills both
 * lists, which drops the earlier choice of units. A conversion needs a current unit in each list
 * and a readable number; it then reads both units from the catalog by key and shows the answer as
 * three lines of text. Catalog access goes through withCatalog() on the path held since
 * construction, and a StoreError ends in a message to the user.
 */
#include "windows/conversion/FoodConversionTab.h"

#include "app/AppContext.h"
#include "app/CommandGuard.h"
#include "app/Prompter.h"
#include "costing/LineCost.h"
#include "format/NumberText.h"
#include "framework/FocusRules.h"
#include "framework/ReportList.h"
#include "store/StoreError.h"
#include "windows/conversion/CatalogAccess.h"
#include "windows/conversion/FactorList.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

namespace {

constexpr int keyColumn = FactorList::keyColumn;

// The food-conversion warnings carry no title.
Prompter::Message warning(const QString& text) {
    return {text, QString(), Prompter::Icon::Warning};
}

// Runs in the constructor's initializer list, so both lists exist as children of the tab before
// the constructor body connects and lays them out.
QListWidget* unitList(const char* name, const char* toolTip, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setToolTip(toolTip);
    moveFocusOnEnter(list);
    return list;
}

} // namespace

FoodConversionTab::FoodConversionTab(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , kitchenPath_(context.state.kitchenPath)
    , factors_(new FactorList(this))
    , value_(new QLineEdit(this))
    , from_(unitList("lstConv1", "Choose a unit for original value", this))
    , to_(unitList("lstConv2", "Choose a unit for converted value", this))
    , original_(new QLabel(this))
    , middle_(new QLabel(this))
    , converted_(new QLabel(this)) {
    factors_->setObjectName("lvFoodConversion");
    factors_->setAccessibleName("Conversion factors");
    value_->setObjectName("txtConv1");
    original_->setObjectName("lblConv");
    middle_->setObjectName("lblMiddle");
    converted_->setObjectName("lblConv2");
    for (QLabel* label : {original_, middle_, converted_}) {
        label->setAlignment(Qt::AlignCenter);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    // The bold font is derived from the label's own font, which keeps family and size; the middle
    // line stays in normal weight.
    QFont resultFont = converted_->font();
    resultFont.setBold(true);
    original_->setFont(resultFont);
    converted_->setFont(resultFont);
    moveFocusOnEnter(value_);
    requireNumberOnLeave(value_, context_.prompter, "The value must be a valid number");

    auto* convertButton = new QPushButton("C&onvert", this);
    convertButton->setObjectName("cmdConvert");
    auto* closeButton = new QPushButton("&Close", this);
    closeButton->setObjectName("cmdCancel");

    // This also fires when the current row changes without a click, for example from the keyboard
    // or during a refill.
    connect(factors_, &QTreeWidget::currentItemChanged, this, &FoodConversionTab::chooseFactor);
    connect(convertButton, &QPushButton::clicked, this,
            CommandGuard::guarded(context_.prompter, [this] { convert(); }));
    connect(to_, &QListWidget::itemClicked, this,
            CommandGuard::guarded(context_.prompter, [this] { convert(); }));
    // A click in the From list converts only when a To unit is already chosen. Without this test
    // the first click after a change of factor would bring up the warning that both units must be
    // chosen, because fillUnits() has just emptied both lists.
    connect(from_, &QListWidget::itemClicked, this, [this] {
        if (to_->currentItem())
            convert();
    });
    connect(closeButton, &QPushButton::clicked, this, &FoodConversionTab::closeRequested);

    auto* valueLabel = new QLabel("Original &Value:", this);
    valueLabel->setBuddy(value_);
    auto* units = new QGridLayout;
    units->addWidget(valueLabel, 0, 0);
    units->addWidget(value_, 0, 1);
    auto* fromLabel = new QLabel("From:", this);
    fromLabel->setBuddy(from_);
    auto* toLabel = new QLabel("To:", this);
    toLabel->setBuddy(to_);
    units->addWidget(fromLabel, 1, 0, Qt::AlignTop);
    units->addWidget(from_, 1, 1);
    units->addWidget(toLabel, 2, 0, Qt::AlignTop);
    units->addWidget(to_, 2, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(factors_);
    top->addLayout(units, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(convertButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(original_);
    layout->addWidget(middle_);
    layout->addWidget(converted_);
    layout->addLayout(buttons);
}

// The units are filled here as well, since a refill need not change the current factor. A second
// fill does no harm because fillUnits() clears both lists first.
void FoodConversionTab::fillFactors() {
    factors_->refill(kitchenPath_, context_.prompter);
    fillUnits();
}

void FoodConversionTab::chooseFactor() {
    // The current item can become null, as when the list is emptied; there is no key to look up
    // then.
    if (!factors_->currentItem())
        return;
    const qint64 key = factors_->currentCell(keyColumn).toLongLong();
    try {
        // The factor is looked up before its units, so a record deleted since the list was filled
        // is reported as missing instead of looking like a factor without units.
        if (!withCatalog(kitchenPath_, [key](ConversionCatalog& c) { return c.factor(key); })) {
            context_.prompter.ask({"Record was not found.", "Not Found"});
            return;
        }
    } catch (const StoreError&) {
        context_.prompter.inform(listFillFailure);
        return;
    }
    fillUnits();
}

// Clearing comes before the test for a current factor, so with none selected both lists end up
// empty instead of showing the units of the previous one.
void FoodConversionTab::fillUnits() {
    from_->clear();
    to_->clear();
    if (!factors_->currentItem())
        return;
    const qint64 key = factors_->currentCell(keyColumn).toLongLong();
    try {
        for (const ConversionUnit& unit :
             withCatalog(kitchenPath_, [key](ConversionCatalog& c) { return c.namedUnits(key); })) {
            for (QListWidget* list : {from_, to_}) {
                // Passing the list to the constructor appends the item and hands it over to the
                // list, whose clear() deletes it. Each list needs its own item, since an item
                // belongs to one list.
                auto* item = new QListWidgetItem(unit.unit, list);
                // The key travels with the item because convert() finds the unit by it; the text
                // is for display.
                item->setData(Qt::UserRole, unit.key);
            }
        }
    } catch (const StoreError&) {
        context_.prompter.inform(listFillFailure);
    }
}

void FoodConversionTab::focusFactors() {
    factors_->setFocus();
}

// Checks the units first, then the number, and stops at the first thing that is wrong. The three
// result labels change only after a successful conversion, so after a warning they still show the
// previous result.
void FoodConversionTab::convert() {
    if (!from_->currentItem() || !to_->currentItem()) {
        context_.prompter.ask(warning("Both conversion units must be chosen."));
        return;
    }
    const std::optional<double> value = NumberText::parse(value_->text());
    if (!value) {
        context_.prompter.ask(warning("Please input a number in the Original Value box"));
        value_->setFocus();
        return;
    }
    const qint64 fromKey = from_->currentItem()->data(Qt::UserRole).toLongLong();
    const qint64 toKey = to_->currentItem()->data(Qt::UserRole).toLongLong();
    std::optional<double> result;
    try {
        // The multiples are read from the catalog at each conversion rather than kept in the list
        // items, so a multiple changed since the lists were filled takes effect.
        result = withCatalog(kitchenPath_, [&](ConversionCatalog& c) -> std::optional<double> {
            const std::optional<ConversionUnit> from = c.unit(fromKey);
            const std::optional<ConversionUnit> to = c.unit(toKey);
            // A unit that is gone and a unit without a multiple both give an empty result, and
            // both lead to the same warning below.
            if (!from || !to || !from->multiple || !to->multiple)
                return std::nullopt;
            return convertQuantity(*value, *from->multiple, *to->multiple);
        });
    } catch (const StoreError&) {
        context_.prompter.inform(listFillFailure);
        return;
    }
    if (!result) {
        context_.prompter.ask(warning("These units have no multiple to convert with."));
        return;
    }
    // The original line repeats the text as typed, without outer spaces: " 2.50 " with the unit
    // "cup" reads "2.50 cup". The converted line is formatted with three decimals.
    original_->setText(value_->text().trimmed() + ' ' + from_->currentItem()->text());
    middle_->setText("is equivalent to");
    converted_->setText(NumberText::fixed(*result, 3) + ' ' + to_->currentItem()->text());
}

} // namespace pantrio
