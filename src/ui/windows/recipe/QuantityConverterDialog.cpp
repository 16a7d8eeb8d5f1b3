/*
 * Offers a costed line's quantity in the other units its conversion factor allows, and rewrites
 * the line in the unit the user picks. fill() asks LineConversion for the choices, keeps them in
 * choices_ and shows them with the unit's key in an extra cell. accept() takes the key from the
 * current row, finds the matching choice and writes it to the database before the dialog closes.
 * The Conversion window can be opened from here, and its refresh callback runs fill() again.
 */
#include "windows/recipe/QuantityConverterDialog.h"

#include "app/AppContext.h"
#include "app/CommandGuard.h"
#include "app/Prompter.h"
#include "format/NumberText.h"
#include "framework/DialogButtons.h"
#include "framework/ReportList.h"
#include "store/StoreError.h"
#include "windows/conversion/ConversionWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

namespace {

// Position of the unit key in the alternatives list; fill() writes it and the other methods
// identify the chosen row by it.
constexpr int unitKeyColumn = 3;

} // namespace

QuantityConverterDialog::QuantityConverterDialog(AppContext& context, Database& db, const CostedLine& line,
                                                 QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , db_(db)
    , line_(line)
    , current_(new ReportList(
          {{QString(), 0, true}, {"Quantity", 650, false, Qt::AlignRight}, {"Unit", 1000}}, this))
    , alternatives_(new ReportList({{QString(), 0, true},
                                    {"Quantity", 650, false, Qt::AlignRight},
                                    {"Unit", 1000},
                                    {QString(), 0, true}},
                                   this))
    , explanation_(new QLabel(this)) {
    setObjectName("frmConvQuantity");
    setWindowTitle("Unit Conversion - Pantrio");
    auto* name = new QLabel(line.itemName, this);
    name->setObjectName("lblName");
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    current_->setObjectName("lvConv1");
    // Room for the heading and the single row: three text lines and 8 pixels, so 56 pixels with a
    // line height of 16.
    current_->setMaximumHeight(current_->fontMetrics().height() * 3 + 8);
    alternatives_->setObjectName("lvConv2");
    explanation_->setObjectName("lblConv");
    explanation_->setWordWrap(true);
    connect(alternatives_, &QTreeWidget::itemDoubleClicked, this, &QuantityConverterDialog::accept);

    auto* conversion = new QPushButton("C&onversion", this);
    conversion->setObjectName("cmdConversionForm");
    conversion->setToolTip("Go to the Conversion window");
    connect(conversion, &QPushButton::clicked, this,
            CommandGuard::guarded(context_.prompter, [this] { openConversion(); }));

    auto* buttons = acceptCancelButtons(this);
    buttons->insertWidget(0, conversion);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    auto* currentLabel = new QLabel("Current value:", this);
    currentLabel->setBuddy(current_);
    auto* alternativesLabel = new QLabel("Alternate values:", this);
    alternativesLabel->setBuddy(alternatives_);
    layout->addWidget(currentLabel);
    layout->addWidget(current_);
    layout->addWidget(alternativesLabel);
    layout->addWidget(alternatives_, 1);
    layout->addWidget(explanation_);
    layout->addLayout(buttons);
    resize(360, 380);
    // Comes last because it writes into both lists and the explanation label. Its warning can
    // therefore appear before the dialog itself is shown.
    fill();
}

void QuantityConverterDialog::fill() {
    current_->clear();
    alternatives_->clear();
    current_->addRow(
        {line_.modifier, line_.quantity ? NumberText::plain(*line_.quantity) : QString(), line_.lineUnit});
    std::optional<LineConversion::Choices> choices;
    try {
        // A store error leaves the choices empty, so it ends in the same warning as a line that
        // cannot be converted. Both lists are already cleared by then, which leaves accept()
        // without a unit to act on.
        choices = LineConversion::choicesFor(db_, line_);
    } catch (const StoreError&) {
    }
    if (!choices) {
        context_.prompter.ask(
            {"Please use a number in the original value box", "Pantrio", Prompter::Icon::Warning});
        return;
    }
    choices_ = choices->quantities;
    factorKey_ = choices->factorKey;
    explanation_->setText(choices->factor + " is the conversion factor for " + line_.itemName);
    // The two decimals are for display. A quantity of 0.3333 reads 0.33 here, while accept()
    // passes on the unrounded value from choices_.
    for (const ConvertedQuantity& choice : choices_)
        alternatives_->addRow(
            {QString(), NumberText::fixed(choice.quantity, 2), choice.unit, QString::number(choice.unitKey)});
    current_->fitColumnsToCells();
    alternatives_->fitColumnsToCells();
    // Starts on the unit the line already has, matched by name in the third column.
    alternatives_->selectRow(2, line_.lineUnit);
}

void QuantityConverterDialog::openConversion() {
    // Needs both a selected unit and a factor, as the Conversion window is opened on that factor's
    // key.
    if (alternatives_->currentCell(unitKeyColumn).isEmpty() || !factorKey_) {
        context_.prompter.inform("There is no conversion factor available.");
        return;
    }
    ConversionPurpose purpose;
    purpose.returnMode = "Return3";
    purpose.factorKey = factorKey_;
    // The factor passed in is ignored because fill() reads the choices from the database again.
    purpose.refresh = [this](const std::optional<ConversionFactor>&) { fill(); };
    ConversionWindow::openFor(context_, purpose);
}

// Also runs on a double click in the alternatives list. Without a selected unit the dialog stays
// open.
void QuantityConverterDialog::accept() {
    const QString unit = alternatives_->currentCell(unitKeyColumn);
    if (unit.isEmpty())
        return;
    for (const ConvertedQuantity& choice : choices_) {
        if (choice.unitKey != unit.toLongLong())
            continue;
        try {
            LineConversion::rewrite(db_, line_.lineKey, choice);
        } catch (const StoreError& error) {
            context_.prompter.inform(error.text());
            return;
        }
        // Set after the rewrite has succeeded, so chosenUnit() stays empty if the store refuses
        // the change.
        chosenUnit_ = choice.unitKey;
        QDialog::accept();
        return;
    }
}

} // namespace pantrio
