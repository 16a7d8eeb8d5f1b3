/*
 * Lays out a recipe's nutrition figures as an HTML table in one label, with a note in the warning
 * colour in another. Each call of show rebuilds both texts from the figures passed in and hides a
 * label that has nothing to say; the panel keeps no copy of the recipe.
 */
#include "framework/NutritionPanel.h"

#include "app/TextColors.h"
#include "costing/RecipeNutrition.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pantrio {

NutritionPanel::NutritionPanel(QWidget* parent)
    : QGroupBox("Nutrition", parent)
    , figures_(new QLabel(this))
    , note_(new QLabel(this)) {
    setObjectName("fraNutrition");
    figures_->setObjectName("lblNutrition");
    figures_->setTextFormat(Qt::RichText);
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    note_->setObjectName("lblNutritionNote");
    note_->setWordWrap(true);
    // Changes a copy of the label's own palette, so all its other colours stay as they were.
    QPalette warning = note_->palette();
    warning.setColor(QPalette::WindowText, TextColors::warning(warning));
    note_->setPalette(warning);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(figures_);
    layout->addWidget(note_);
    // Takes up the spare height, which keeps the labels at the top.
    layout->addStretch();
}

// This overload hides QWidget::show() by name, so a panel is made visible with setVisible(true) or
// through a QWidget pointer.
void NutritionPanel::show(const RecipeNutrition& nutrition) {
    const std::optional<Nutrients> perUnit = nutrition.perYieldUnit();
    const std::optional<Nutrients> per100g = nutrition.per100g();
    QString table;
    // One known basis is enough for a table; the other's column then has empty cells. With
    // neither, the text stays empty and the label is hidden.
    if (perUnit || per100g) {
        const auto cell = [](const std::optional<Nutrients>& figures, int i) {
            return figures ? nutrientText(i, figures->values[i]).toHtmlEscaped() : QString();
        };
        // The figures' columns stand apart from the names and from each other.
        const QString figure = QStringLiteral("align=\"right\" style=\"padding-left: 12px\"");
        // Both texts go into one arg call, which replaces in a single pass, so a percent sign in
        // the heading is not taken for a placeholder.
        table = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\"><tr><th></th>"
                               "<th %1>%2</th><th %1>Per 100 g</th></tr>")
                    .arg(figure, perYieldUnitHeading(nutrition).toHtmlEscaped());
        // The same index picks the name and the value, so nutrients() and the values must keep one
        // order.
        for (int i = 0; i < nutrientCount; ++i)
            table += QStringLiteral("<tr><td>%1</td><td %2>%3</td><td %2>%4</td></tr>")
                         .arg(QLatin1String(nutrients()[i].name), figure, cell(perUnit, i), cell(per100g, i));
        table += QStringLiteral("</table>");
    }
    figures_->setText(table);
    figures_->setVisible(!table.isEmpty());
    // The same words the printed recipe carries, for a screen reader that reads the table as one.
    figures_->setAccessibleDescription(nutritionLines(nutrition).join(u'\n'));
    note_->setText(nutritionNote(nutrition));
    note_->setVisible(!note_->text().isEmpty());
}

// Empties the texts only; the next show decides again what is visible.
void NutritionPanel::clear() {
    figures_->clear();
    note_->clear();
}

} // namespace pantrio
