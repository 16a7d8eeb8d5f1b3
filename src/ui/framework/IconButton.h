#pragma once

#include "app/ProgramIcons.h"

#include <QIcon>
#include <QPushButton>

namespace pantrio {

// A small button that shows only an icon, the program's own (":/images/...") or one from the desktop's
// theme (the program's pencil where the theme has none), and says what it does in its tool tip, which
// is also its accessible name.
inline QPushButton* iconButton(const char* objectName, const char* icon, const QString& tip,
                               QWidget* parent) {
    const QIcon shown = !icon            ? QIcon()
                        : icon[0] == ':' ? QIcon(icon)
                                         : programIcon(QString::fromLatin1(icon));
    auto* button = new QPushButton(shown.isNull() ? QIcon(":/images/edit.svg") : shown, QString(), parent);
    button->setObjectName(objectName);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    return button;
}

} // namespace pantrio
