#pragma once

#include <QIcon>
#include <QPushButton>

namespace pantrio {

// A small button that shows only an icon from the desktop's theme (the program's pencil where the
// theme has none) and says what it does in its tool tip, which is also its accessible name.
inline QPushButton* iconButton(const char* objectName, const char* themeIcon, const QString& tip,
                               QWidget* parent) {
    auto* button =
        new QPushButton(QIcon::fromTheme(themeIcon, QIcon(":/images/edit.svg")), QString(), parent);
    button->setObjectName(objectName);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    return button;
}

} // namespace pantrio
