/*
 * Builds one number box for each nutrient and moves the figures between the boxes and a record.
 * The index ties it together: boxes_[i] belongs to nutrients()[i], whose column names the box, the
 * value showRow() reads and the field appendTo() writes. The constructor fills boxes_, which the
 * other methods use without a null check.
 */
#include "windows/inventory/NutritionBoxes.h"

#include "framework/ControlValues.h"
#include "framework/RecordFields.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace pantrio {

NutritionBoxes::NutritionBoxes(RecordFields& fields, QWidget* parent)
    : QGroupBox("Nutrition per 100 g usable", parent) {
    setObjectName("fraNutrition");
    auto* layout = new QFormLayout(this);
    for (int i = 0; i < nutrientCount; ++i) {
        const Nutrient& nutrient = nutrients()[i];
        QLineEdit* box =
            fields.makeBox(this, QStringLiteral("txt") + QLatin1String(nutrient.column), Qt::AlignRight);
        box->setMaximumWidth(90);
        // 100 g hold at most 100 g of anything, and of pure fat 900 kcal.
        const bool energy = i == 0;
        // The limit goes by position, not by column: index 0 gets 0 to 900, the others 0 to 100.
        // Reordering nutrients() would give the larger limit to a different nutrient.
        fields.requireNumberWithin(
            box, 0, energy ? 900 : 100,
            QStringLiteral(
                "The figure for %1 must be a number from 0 to %2: what 100 g of the usable product hold.")
                .arg(QLatin1String(nutrient.caption),
                     energy ? QStringLiteral("900") : QStringLiteral("100")));
        auto* label = new QLabel(QLatin1String(nutrient.caption), this);
        label->setBuddy(box);
        layout->addRow(label, box);
        boxes_[i] = box;
    }
    setToolTip("Fill in all seven for the dishes made of the item to count it; empty when not known");
}

void NutritionBoxes::showRow(const QVariantMap& row) {
    for (int i = 0; i < nutrientCount; ++i)
        boxes_[i]->setText(numberText(row.value(QLatin1String(nutrients()[i].column))));
}

void NutritionBoxes::clear() {
    for (QLineEdit* box : boxes_)
        box->clear();
}

// Adds one entry per nutrient, even for an empty box, and keeps what the caller already put in
// values.
void NutritionBoxes::appendTo(FieldValues& values) const {
    for (int i = 0; i < nutrientCount; ++i)
        values.append({QLatin1String(nutrients()[i].column), numberOrNull(boxes_[i]->text())});
}

} // namespace pantrio
