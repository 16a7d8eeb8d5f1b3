#pragma once

class QMenu;
class QMenuBar;
class QWidget;

namespace pantrio {

struct AppContext;

// The Help menu of the smaller windows: the table of contents only.
QMenu* addHelpContentsMenu(QMenuBar* bar, AppContext& context, QWidget* window);

// The Help menu every record window carries: contents, tips on and off, and About.
void addHelpMenu(QMenuBar* bar, AppContext& context, QWidget* window);

} // namespace pantrio
