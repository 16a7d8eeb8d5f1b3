#pragma once

#include <QString>

#include <functional>

class QAction;
class QToolBar;
class QWidget;

namespace pantrio {

// The tool bar's way out: closes `window`, or, pressed with Ctrl held, every window of the program
// through `closeAll` (when the window offers that).
QAction* addExitAction(QToolBar* bar, QWidget* window, std::function<void()> closeAll,
                       const QString& text = QStringLiteral("Exit"));

} // namespace pantrio
