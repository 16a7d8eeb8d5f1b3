#pragma once

#include <QAction>
#include <QIcon>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace pantrio {

// Runs the enabled command of `window` (a menu entry or tool bar button) whose text is `text`, as a
// user choosing it; fails the test when the window has none.
inline void triggerAction(QWidget* window, const QString& text) {
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == text && action->isEnabled())
            return action->trigger();
    ADD_FAILURE() << "no enabled command " << text.toStdString() << " in "
                  << window->objectName().toStdString();
}

// The desktop's icon theme while it lives, found where a desktop session finds it (the offscreen
// platform looks nowhere), as the program chooses it where the desktop names none.
class DesktopIconTheme {
public:
    DesktopIconTheme()
        : theme_(QIcon::themeName())
        , paths_(QIcon::themeSearchPaths()) {
        QIcon::setThemeSearchPaths(paths_ + QStringList{QStringLiteral("/usr/share/icons")});
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }
    ~DesktopIconTheme() {
        QIcon::setThemeName(theme_);
        QIcon::setThemeSearchPaths(paths_);
    }
    DesktopIconTheme(const DesktopIconTheme&) = delete;
    DesktopIconTheme& operator=(const DesktopIconTheme&) = delete;

private:
    const QString theme_;
    const QStringList paths_;
};

} // namespace pantrio
