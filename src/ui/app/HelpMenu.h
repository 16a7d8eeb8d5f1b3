#pragma once

#include <QString>

class QMenu;
class QMenuBar;
class QWidget;

namespace pantrio {

struct AppContext;

// The Help menu of the smaller windows: the table of contents only, under the entry text each window
// gives it ("&Table of Contents" in the Conversion window, "&Table of Contents..." in the record windows).
QMenu* addHelpContentsMenu(QMenuBar* bar, AppContext& context, QWidget* window, const QString& entry);

// The Help menu every record window carries: contents, tips on and off, and About.
void addHelpMenu(QMenuBar* bar, AppContext& context, QWidget* window);

} // namespace pantrio
