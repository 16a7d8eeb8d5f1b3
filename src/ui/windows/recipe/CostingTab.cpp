/*
 * Lists a recipe's itemized ingredients with their costs and sums them up against a selling price
 * and a desired food cost. Everything shown comes from refill(), which reads the lines from the
 * database into shown_ and the list, then works out the summary with the two figures typed on the
 * tab. Adding, changing, converting and deleting write to the database first and then call
 * refill(), so the tab keeps no edits of its own. Saving the recipe, the ingredient text and
 * moving to other windows go through host_.
 */
#include "windows/recipe/CostingTab.h"

#include "app/AppContext.h"
#include "app/CommandGuard.h"
#include "app/ModalLoop.h"
#include "app/Prompter.h"
#include "app/TextColors.h"
#include "costing/RecipePricedItems.h"
#include "format/Money.h"
#include "format/NumberText.h"
#include "framework/FocusRules.h"
#include "framework/IconButton.h"
#include "framework/RecordFields.h"
#include "framework/ReportList.h"
#include "store/Database.h"
#include "store/OptionsRecord.h"
#include "store/StoreError.h"
#include "windows/recipe/IngredientFinder.h"
#include "windows/recipe/QuantityConverterDialog.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pantrio {

namespace {

// These are logical indexes, counted from 0 in the constructor's column list, and must match the
// order of RecipeCosting::cells(). Cell 0 holds the line key by which deleteLine() and
// selectedLine() find a line.
constexpr int nameColumn = 3;
constexpr int itemKeyColumn = 10;
constexpr int lineUnitKeyColumn = 13;
constexpr int priceUnitColumn = 7;
// The constructor moves this column to stand ninth on screen, right after the price unit. That
// changes only the visual order: cells are still filled and hidden by index 14.
constexpr int yieldColumn = 14;
const QString loadProblem = QStringLiteral(
    "The current recipe pricing had a problem loading.\n\nIf the problem persists please delete itemized "
    "ingredients.");

QLabel* figure(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(90);
    return label;
}

} // namespace

// The host is moved into host_, so the button commands reach it through the member. The navigation
// widget is passed in from outside and becomes a child of the tab when the layout takes it.
CostingTab::CostingTab(AppContext& context, CostingHost host, QWidget* navigation, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , host_(std::move(host))
    , name_(RecordFields::makeNameCopy(this, "txtName3"))
    , lines_(new ReportList({{QString(), 0, true},
                             {QString(), 575, false, Qt::AlignRight},
                             {"Unit", 550},
                             {"Name", 2074},
                             {"Modifier", 1390},
                             {QString(), 300},
                             {"Price", 700, false, Qt::AlignRight},
                             {"Unit", 500},
                             {QString(), 275},
                             {"Total", 800, false, Qt::AlignRight},
                             {"ID", 0, true},
                             {QString(), 0, true},
                             {QString(), 0, true},
                             {QString(), 0, true},
                             {"Yield", 500, false, Qt::AlignRight}},
                            this))
    , total_(figure("lblSum", this))
    , perUnitCaption_(new QLabel(this))
    , incomplete_(new QLabel(this))
    , perUnit_(figure("lblNetSum", this))
    , sellingPrice_(new QLineEdit(this))
    , foodCost_(figure("lblFoodCost", this))
    , desiredFoodCost_(new QLineEdit(this))
    , requiredPrice_(figure("lblSellPrice", this)) {
    lines_->setObjectName("lvFoodCost");
    lines_->setToolTip("Enter to edit item; Ctrl+Enter to convert item; Alt+Enter to go to Inventory window");
    // Two filters are needed: keys reach the list itself, while mouse events go to its viewport.
    lines_->installEventFilter(this);
    lines_->viewport()->installEventFilter(this);
    lines_->setStretchColumn(nameColumn);
    // The yield comes last among the cells but reads beside the price it divides.
    lines_->header()->moveSection(yieldColumn, priceUnitColumn + 1);
    connect(lines_, &QTreeWidget::itemDoubleClicked, this,
            CommandGuard::guarded(context_.prompter, [this] { changeLine(); }));
    perUnitCaption_->setObjectName("lblNetUnit");
    incomplete_->setObjectName("lblIncomplete");
    QPalette warning = incomplete_->palette();
    warning.setColor(QPalette::WindowText, TextColors::warning(warning));
    incomplete_->setPalette(warning);
    perUnitCaption_->setWordWrap(true); // the yield warning is long; it must not widen the window
    sellingPrice_->setObjectName("txtSalesPrice");
    desiredFoodCost_->setObjectName("txtTargetFoodCost");
    for (QLineEdit* box : {sellingPrice_, desiredFoodCost_}) {
        box->setAlignment(Qt::AlignRight);
        box->setMaximumWidth(110);
        // Enter takes the new figure into the summary.
        onEnter(box, [this, box] {
            // Each box is tested with the parser refill() will use on it, so text that does not
            // parse leaves the figures standing. An emptied box does refill, which takes its
            // figure out of the summary.
            const bool valid = box == sellingPrice_ ? Money::parse(box->text()).has_value()
                                                    : NumberText::parse(box->text()).has_value();
            if (box->text().trimmed().isEmpty() || valid)
                refill();
        });
    }

    // One row for each button. A row with text shows that text in place of an icon, as "X" does
    // for multiplying.
    const struct {
        const char* name;
        const char* text;
        const char* icon;
        const char* tip;
        std::function<void()> command;
    } buttons[] = {
        {"cmdAddIngredient", nullptr, "list-add", "Add new ingredient  Ctrl+A", [this] { addLine(); }},
        {"cmdChangeIngredient", nullptr, ":/images/edit.svg", "Edit selected ingredient  Ctrl+E",
         [this] { changeLine(); }},
        {"cmdDeleteIngredient", nullptr, "list-remove", "Delete selected ingredient  Ctrl+D",
         [this] { deleteLine(); }},
        {"cmdRecalc", nullptr, ":/images/recalculate.svg", "Recalculate this window",
         [this] { recalculate(); }},
        {"cmdMultiply", "X", nullptr, "Multiply ingredients by a number", [this] { host_.multiply(); }},
        {"cmdIngrWind", nullptr, "accessories-text-editor", "Show the Ingredient window",
         [this] { host_.showIngredientWindow(); }},
        {"cmdWriteIngredient", nullptr, ":/images/write-ingredients.svg",
         "Write costing details to recipe ingredients", [this] { writeToIngredients(); }},
    };
    auto* commands = new QHBoxLayout;
    auto* linesLabel = new QLabel("Itemized Ingredients:", this);
    linesLabel->setBuddy(lines_);
    commands->addWidget(linesLabel);
    commands->addStretch();
    for (const auto& b : buttons) {
        QPushButton* button = iconButton(b.name, b.icon, b.tip, this);
        if (b.text) {
            button->setIcon(QIcon());
            button->setText(b.text);
            button->setFixedWidth(button->sizeHint().height() + 8);
        }
        connect(button, &QPushButton::clicked, this, CommandGuard::guarded(context_.prompter, b.command));
        commands->addWidget(button);
    }

    auto* summary = new QGridLayout;
    // The buddy is what makes a mnemonic work: Alt+P goes to the selling price and Alt+E to the
    // desired food cost.
    const auto caption = [this](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    summary->addWidget(caption("Total recipe cost :", total_), 0, 0);
    summary->addWidget(total_, 0, 1);
    summary->addWidget(perUnitCaption_, 1, 0);
    summary->addWidget(perUnit_, 1, 1);
    summary->addWidget(caption("Selling &price:", sellingPrice_), 0, 2);
    summary->addWidget(sellingPrice_, 0, 3);
    summary->addWidget(caption("Resulting foodcost:", foodCost_), 1, 2);
    summary->addWidget(foodCost_, 1, 3);
    summary->addWidget(caption("D&esired food cost %:", desiredFoodCost_), 0, 4);
    summary->addWidget(desiredFoodCost_, 0, 5);
    summary->addWidget(caption("Required selling price:", requiredPrice_), 1, 4);
    summary->addWidget(requiredPrice_, 1, 5);
    summary->addWidget(incomplete_, 2, 0, 1, 6);
    summary->setColumnStretch(0, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name_);
    layout->addLayout(commands);
    layout->addWidget(lines_, 1);
    layout->addLayout(summary);
    layout->addWidget(navigation);
}

// With no key the refill just empties the tab. The two typed figures are not touched here, and
// refill() takes them as they stand.
void CostingTab::showRecipe(std::optional<qint64> key) {
    key_ = key;
    refill();
}

QWidget* CostingTab::list() const {
    return lines_;
}

void CostingTab::focusList() {
    lines_->setFocus();
}

// Safe to call at any time and the one place that fills shown_. It clears the list, shown_ and the
// summary together before anything else, so an early return cannot leave figures of another recipe
// behind. Rows are rebuilt, which loses the selection; a caller that wants it back selects again
// afterwards.
void CostingTab::refill() {
    lines_->clear();
    shown_.clear();
    clearSummary();
    if (!key_ || withheld_)
        return;
    try {
        Database& db = host_.database();
        // Has to run before the lines are read, so that their costs rest on recalculated prices.
        RecipePricedItems::recalculate(db);
        // shown_ gets the very lines the list is filled from, which lets selectedLine() find the
        // whole line behind a row.
        const QList<CostedLine> lines = shown_ = RecipeLines::costed(db, *key_);
        for (const CostedLine& line : lines)
            lines_->addRow(RecipeCosting::cells(line));
        // Most recipes use no item with a yield: the column shows only where it tells something.
        lines_->setColumnHidden(
            yieldColumn, std::none_of(lines.begin(), lines.end(),
                                      [](const CostedLine& line) { return isYield(line.yieldPercent); }));
        lines_->fitColumnsToCells();
        const RecipeYield yield = RecipeLines::yieldOf(db, *key_);
        // The figures follow the prices as typed on this tab.
        showSummary(
            RecipeCosting::summarize(lines, {yield.quantity, yield.unit, Money::parse(sellingPrice_->text()),
                                             NumberText::parse(desiredFoodCost_->text())}));
        // Tells what is missing from the costs, next to a total that would otherwise look
        // complete.
        incomplete_->setText(RecipeCosting::gapsOf(lines).note());
        // Undoes the hide() of an earlier refill that failed.
        lines_->show();
    } catch (const StoreError& error) {
        // The list may be only partly filled by now, so it is hidden until a later refill gets
        // through.
        lines_->hide();
        context_.prompter.inform(error.reasonOr(loadProblem));
    }
}

// Empties the labels but not the two input boxes, whose text refill() still needs for the new
// summary.
void CostingTab::clearSummary() {
    for (QLabel* label : {total_, perUnitCaption_, perUnit_, foodCost_, requiredPrice_, incomplete_})
        label->clear();
}

// Relies on clearSummary() having run: for a recipe without lines it returns at once and the
// labels stay blank.
void CostingTab::showSummary(const FoodCostSummary& summary) {
    if (!summary.hasLines)
        return;
    // An amount that could not be worked out shows as blank, not as a zero that would read like a
    // real cost.
    const auto money = [](const std::optional<double>& amount) {
        return amount ? Money::currency(*amount) : QString();
    };
    total_->setText(money(summary.batchTotal));
    perUnit_->setText(money(summary.costPerYieldUnit));
    foodCost_->setText(summary.foodCost ? Money::percent(*summary.foodCost) : QString());
    requiredPrice_->setText(money(summary.requiredSellingPrice));
    perUnitCaption_->setText(summary.captionText());
    // The colour is set each time, for the plain case too, so a warning does not keep its colour
    // into the next recipe.
    QPalette palette = perUnitCaption_->palette();
    palette.setColor(QPalette::WindowText,
                     summary.isWarning() ? TextColors::warning(palette) : TextColors::emphasis(palette));
    perUnitCaption_->setPalette(palette);
}

void CostingTab::deleteLine() {
    // An empty key is taken to mean that no row is current.
    const QString lineKey = lines_->currentCell(0);
    if (lineKey.isEmpty()) {
        context_.prompter.inform("Please select an item to delete");
        focusList();
        return;
    }
    if (context_.prompter.confirm("Delete item: \n" + lines_->currentCell(nameColumn) + " ?")) {
        try {
            RecipeLines::removeLine(host_.database(), lineKey.toLongLong());
        } catch (const StoreError& error) {
            context_.prompter.inform(error.text());
        }
        // Runs after a failed delete as well, so the list shows what the database really holds.
        refill();
    }
    focusList();
}

// Finds the line by its key, not by its row number. With no current row the text is empty and
// matches no key, giving nullopt. The result is a copy, so it stays valid after refill() clears
// shown_; openFinder() depends on that.
std::optional<CostedLine> CostingTab::selectedLine() const {
    const QString lineKey = lines_->currentCell(0);
    for (const CostedLine& line : shown_)
        if (QString::number(line.lineKey) == lineKey)
            return line;
    return std::nullopt;
}

void CostingTab::addLine() {
    openFinder(false);
}

// Reached by the edit button, a double click and plain Enter in the list.
void CostingTab::changeLine() {
    // Without a line to change, one is added.
    openFinder(selectedLine().has_value());
}

// Serves both adding and changing; without a recipe there is nothing to add to, so it returns. The
// selection is taken before the finder runs because the refill afterwards loses it.
void CostingTab::openFinder(bool change) {
    if (!key_)
        return;
    const std::optional<CostedLine> selected = selectedLine();
    IngredientFinder finder(context_, host_.database(), *key_,
                            change ? IngredientFinder::Change : IngredientFinder::Add, selected, this);
    const bool accepted = ModalLoop::exec(finder) == QDialog::Accepted;
    if (window()->isHidden())
        return; // closed from elsewhere while the finder ran
    // Done after a cancel too, not just after an accepted finder.
    refill();
    // The line just saved, or the one that was selected, is selected again.
    std::optional<qint64> item = accepted ? finder.chosenItem() : std::nullopt;
    if (!accepted && selected)
        item = selected->itemKey;
    // Looks for the item's key, which the finder can report for a line just added. If no line was
    // selected and the finder was cancelled, nothing is selected.
    if (item)
        lines_->selectRow(itemKeyColumn, QString::number(*item));
    focusList();
}

void CostingTab::convertLine() {
    if (!lines_->currentItem()) {
        context_.prompter.inform("No current record.");
        return;
    }
    const std::optional<CostedLine> line = selectedLine();
    // The converter needs both an amount and a unit to start from, so a line that lacks either is
    // turned away here.
    if (!line || !line->lineUnitKey || !line->quantity) {
        context_.prompter.inform("Please choose an amount and unit measure for the recipe ingredient");
        return;
    }
    QuantityConverterDialog converter(context_, host_.database(), *line, this);
    if (ModalLoop::exec(converter) != QDialog::Accepted)
        return;
    refill();
    // Finds the converted line by its unit key. An accepted converter must have a chosen unit,
    // since the optional is read directly.
    lines_->selectRow(lineUnitKeyColumn, QString::number(*converter.chosenUnit()));
}

// Marks the prices stale first, so that the refill at the end works them out again. If marking
// fails the recipe is not saved, and if saving is refused the list stays as it was.
void CostingTab::recalculate() {
    try {
        RecipePricedItems::markStale(host_.database());
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
        return;
    }
    if (host_.saveRecipe())
        refill();
}

void CostingTab::writeToIngredients() {
    // The lines as the tab lists them: it is refilled whenever the recipe or its lines change.
    if (!key_)
        return;
    // A copy of its own: saving the recipe below may refill the tab, which clears shown_.
    const QList<CostedLine> lines = shown_;
    if (lines.isEmpty()) {
        context_.prompter.inform("There are no costing details to write to the ingredients.");
        return;
    }
    if (!host_.saveRecipe())
        return;
    // Opened before the questions, so the user can see the present ingredients while deciding
    // whether to overwrite them.
    host_.showIngredientWindow();
    using P = Prompter;
    // This answer and the next only shape the text. No to either still goes on; the third question
    // is the one that can stop the writing.
    const bool withCosts = context_.prompter.confirm("Include costing details with ingredients?");
    const bool overwrite = context_.prompter.confirm("Overwrite existing ingredients?");
    if (context_.prompter.ask({"Continue with writing costing details to the ingredients?", "Pantrio",
                               P::Icon::Question, P::Buttons(P::Yes) | P::No, P::Yes}) != P::Yes) {
        host_.closeIngredientWindow();
        return;
    }
    // Without overwriting, the new text follows the old after a blank line: "Salt" becomes "Salt",
    // an empty line, then the costed lines.
    const QString existing = host_.ingredients();
    host_.writeIngredients((overwrite ? QString() : existing + "\n\n") +
                           RecipeCosting::ingredientText(lines, withCosts));
}

void CostingTab::goToItem() {
    const QString item = lines_->currentCell(itemKeyColumn);
    // With no current row the key goes as nullopt, and the host decides what to show.
    host_.goToItem(item.isEmpty() ? std::nullopt : std::optional(item.toLongLong()),
                   lines_->currentCell(nameColumn));
}

bool CostingTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lines_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Alt is tested before Ctrl, so Ctrl+Alt+Enter goes to the inventory. Returning true
            // keeps the list from acting on Enter as well.
            if (key->modifiers() & Qt::AltModifier)
                goToItem();
            else if (key->modifiers() & Qt::ControlModifier)
                convertLine();
            else
                changeLine();
            return true;
        }
        // Down past the last line starts a new one.
        const int row = lines_->currentItem() ? lines_->indexOfTopLevelItem(lines_->currentItem()) : -1;
        // The row is -1 when nothing is current, so Down adds a line in an empty list too. With
        // three lines it does so on row 2; on rows 0 and 1 the key moves down as usual.
        if (key->key() == Qt::Key_Down && (row < 0 || row == lines_->topLevelItemCount() - 1)) {
            addLine();
            return true;
        }
    }
    // Waits for the release because the press has by then made the clicked row current, and both
    // commands work on the current row. The event is still passed on to the list.
    if (watched == lines_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const Qt::KeyboardModifiers modifiers = static_cast<QMouseEvent*>(event)->modifiers();
        if (modifiers & Qt::AltModifier)
            goToItem();
        else if (modifiers & Qt::ControlModifier)
            convertLine();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pantrio
