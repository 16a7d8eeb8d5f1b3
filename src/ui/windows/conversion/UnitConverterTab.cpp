/*
 * Converts a number between two volume units, two weight units or two temperature scales, without
 * any catalog or store. Radio buttons set the state that a conversion uses: the kind, the index of
 * the original unit and the optional index of the converted one. Those indexes point into the same
 * unit lists that supplied the captions, so the order of buttons and units must agree. One
 * converted frame shows at a time, the one for the current kind, and moving to another kind drops
 * the converted choice. The constructor checks no button; reset() sets the buttons and the state
 * to the first volume unit.
 */
#include "windows/conversion/UnitConverterTab.h"

#include "app/Prompter.h"
#include "format/NumberText.h"
#include "framework/FocusRules.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

namespace pantrio {

namespace {

using KitchenConverters::Scale;

// convert() casts a button's index straight to Scale, so these captions must stand in the order of
// the Scale values.
const QStringList scaleNames{"Fahrenheit", "Centigrade"};

// Keeps the order of the units, which lets a button's index serve later as an index into the same
// list.
QStringList namesOf(const QList<KitchenConverters::Unit>& units) {
    QStringList names;
    for (const auto& unit : units)
        names << unit.name;
    return names;
}

// One option array: buttons sharing a name, told apart by their place, as the windows' tests find
// them.
QList<QRadioButton*> addOptions(const QString& name, const QStringList& captions, QButtonGroup* group,
                                QVBoxLayout* column, QWidget* parent) {
    QList<QRadioButton*> options;
    for (const QString& caption : captions) {
        auto* option = new QRadioButton(caption, parent);
        option->setObjectName(name);
        // The group, not the shared object name, decides which buttons exclude one another. The
        // three original columns pass the same group, so one choice holds across volume, weight
        // and temperature.
        group->addButton(option);
        column->addWidget(option);
        options << option;
    }
    column->addStretch();
    return options;
}

// The column has no owner until the caller adds it to another layout.
QVBoxLayout* headedColumn(const QString& heading, QWidget* parent) {
    auto* column = new QVBoxLayout;
    auto* label = new QLabel("<b>" + heading + "</b>", parent);
    column->addWidget(label);
    return column;
}

} // namespace

UnitConverterTab::UnitConverterTab(Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , prompter_(prompter)
    , value_(new QLineEdit(this))
    , result_(new QLineEdit(this)) {
    value_->setObjectName("txtConv3");
    result_->setObjectName("txtConv4");
    result_->setReadOnly(true);
    onEnter(value_, [this] {
        convert();
        // With the number selected again, the next one typed replaces it.
        value_->selectAll();
    });
    requireNumberOnLeave(value_, prompter_, "The conversion number must be a valid number");

    const QStringList volumes = namesOf(KitchenConverters::volumeUnits());
    const QStringList weights = namesOf(KitchenConverters::weightUnits());

    auto* original = new QGroupBox("Original", this);
    auto* originalGroup = new QButtonGroup(original);
    auto* originalColumns = new QHBoxLayout(original);
    QVBoxLayout* column = headedColumn("Volume", original);
    originalVolume_ = addOptions("Option1", volumes, originalGroup, column, original);
    originalColumns->addLayout(column);
    column = headedColumn("Weight", original);
    originalWeight_ = addOptions("Option2", weights, originalGroup, column, original);
    originalColumns->addLayout(column);
    column = headedColumn("Temperature", original);
    originalScale_ = addOptions("Option3", scaleNames, originalGroup, column, original);
    originalColumns->addLayout(column);

    // The position in this array is used as the numeric value of Kind, both here and in
    // convertedFrames_ and convertedOptions_. The entries must therefore keep the order volume,
    // weight, temperature.
    const struct {
        const char* frame;
        const char* options;
        QStringList captions;
    } converted[] = {
        {"Frame2", "Option4", volumes}, {"Frame3", "Option5", weights}, {"Frame4", "Option6", scaleNames}};
    auto* convertedColumn = new QVBoxLayout;
    for (int kind = 0; kind < 3; ++kind) {
        auto* frame = new QGroupBox("Converted", this);
        frame->setObjectName(converted[kind].frame);
        auto* options = new QVBoxLayout(frame);
        // Each converted frame has a group of its own, so a button checked in a hidden frame does
        // not affect the visible one.
        convertedOptions_[kind] = addOptions(converted[kind].options, converted[kind].captions,
                                             new QButtonGroup(frame), options, frame);
        // Only the index is passed on: the frame that can be clicked is the one for the current
        // kind.
        for (int i = 0; i < convertedOptions_[kind].size(); ++i)
            connect(convertedOptions_[kind][i], &QRadioButton::clicked, this,
                    [this, i] { chooseConverted(i); });
        convertedFrames_[kind] = frame;
        convertedColumn->addWidget(frame);
    }

    // The clicked signal comes from the user's action and not from setChecked(), so the code can
    // check and uncheck buttons without running these handlers.
    for (int i = 0; i < originalVolume_.size(); ++i)
        connect(originalVolume_[i], &QRadioButton::clicked, this,
                [this, i] { chooseOriginal(Kind::Volume, i); });
    for (int i = 0; i < originalWeight_.size(); ++i)
        connect(originalWeight_[i], &QRadioButton::clicked, this,
                [this, i] { chooseOriginal(Kind::Weight, i); });
    for (int i = 0; i < originalScale_.size(); ++i)
        connect(originalScale_[i], &QRadioButton::clicked, this,
                [this, i] { chooseOriginal(Kind::Temperature, i); });

    auto* convertButton = new QPushButton("C&onvert", this);
    convertButton->setObjectName("cmdConvert2");
    auto* closeButton = new QPushButton("&Close", this);
    closeButton->setObjectName("Command1");
    connect(convertButton, &QPushButton::clicked, this, &UnitConverterTab::convert);
    connect(closeButton, &QPushButton::clicked, this, &UnitConverterTab::closeRequested);

    auto* values = new QFormLayout;
    values->addRow("Original &Value:", value_);
    values->addRow("Converted Value:", result_);
    auto* frames = new QHBoxLayout;
    frames->addWidget(original, 3);
    frames->addLayout(convertedColumn, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(convertButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames, 1);
    layout->addLayout(values);
    layout->addLayout(buttons);
    // Without this call all three converted frames would show until the first choice or reset().
    showConvertedFrame();
}

// Because setChecked() does not emit clicked, the kind and both indexes are set by hand to match
// the two checked buttons. The typed value and the last result are left as they are.
void UnitConverterTab::reset() {
    originalVolume_[0]->setChecked(true);
    convertedOptions_[int(Kind::Volume)][0]->setChecked(true);
    kind_ = Kind::Volume;
    from_ = 0;
    to_ = 0;
    showConvertedFrame();
    value_->setFocus();
}

// Within one kind the converted unit is kept: with volume 3 chosen as the target, clicking another
// original volume leaves it at 3. Clicking weight 1 instead empties the target, and the state
// becomes weight, from 1, until a converted weight is picked.
void UnitConverterTab::chooseOriginal(Kind kind, int index) {
    if (kind != kind_) {
        // The converted side of another kind means nothing here; it is chosen afresh.
        QList<QRadioButton*>& options = convertedOptions_[int(kind)];
        if (QButtonGroup* group = options.first()->group()) {
            // An exclusive group does not let its checked button be unchecked, so exclusivity is
            // lifted while the buttons are cleared and restored afterwards.
            group->setExclusive(false);
            for (QRadioButton* option : options)
                option->setChecked(false);
            group->setExclusive(true);
        }
        to_.reset();
    }
    // The kind may be stored only after the comparison above, which needs the previous one.
    kind_ = kind;
    from_ = index;
    showConvertedFrame();
}

void UnitConverterTab::chooseConverted(int index) {
    to_ = index;
}

void UnitConverterTab::showConvertedFrame() {
    for (int kind = 0; kind < 3; ++kind) {
        const bool current = kind == int(kind_);
        convertedFrames_[kind]->setVisible(current);
        convertedFrames_[kind]->setEnabled(current);
    }
}

void UnitConverterTab::convert() {
    // An empty field is no error: Enter or the button does nothing, and the earlier result stays
    // in place.
    if (value_->text().trimmed().isEmpty())
        return;
    const std::optional<double> value = NumberText::parse(value_->text());
    if (!value) {
        prompter_.inform("The number to convert must be a valid number.");
        return;
    }
    // Temperature goes its own way because a factor alone cannot relate the two scales: 32 degrees
    // Fahrenheit is 0 degrees Centigrade.
    if (kind_ == Kind::Temperature) {
        // The target is empty after a change of kind, and the index must not be read before this
        // test.
        if (!to_) {
            prompter_.inform("Please select a temperature type to convert to.");
            return;
        }
        result_->setText(
            NumberText::fixed(KitchenConverters::convertTemperature(*value, Scale(from_), Scale(*to_)), 3));
        return;
    }
    if (!to_) {
        prompter_.inform("Please select units for the original and converted values.");
        return;
    }
    // This must be the same list that named the buttons of this kind, since both indexes count
    // through it.
    const auto& units =
        kind_ == Kind::Volume ? KitchenConverters::volumeUnits() : KitchenConverters::weightUnits();
    // The original unit's factor goes first and the converted unit's second; exchanging them would
    // turn the conversion round.
    result_->setText(
        NumberText::fixed(KitchenConverters::convert(*value, units[from_].factor, units[*to_].factor), 3));
}

} // namespace pantrio
