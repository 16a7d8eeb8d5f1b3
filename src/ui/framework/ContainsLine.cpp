/*
 * Pairs a caption with a selectable value label that shows a comma-joined list, a fixed text when
 * the list is empty, or nothing.
 */
#include "framework/ContainsLine.h"

#include <QLabel>

namespace pantrio {

ContainsLine::ContainsLine(const QString& objectName, const QString& captionText, const QString& noneText,
                           QWidget* parent)
    : caption(new QLabel(captionText, parent))
    , text(new QLabel(parent))
    , none(noneText) {
    text->setObjectName(objectName);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    caption->setBuddy(text);
}

void ContainsLine::show(const QStringList& allergens) {
    text->setText(allergens.isEmpty() ? none : allergens.join(QStringLiteral(", ")));
}

// Blank is a third state: unlike `none`, it says nothing about allergens.
void ContainsLine::clear() {
    text->clear();
}

} // namespace pantrio
