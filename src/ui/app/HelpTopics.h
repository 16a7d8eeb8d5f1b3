#pragma once

#include <QString>

class QWidget;

namespace pantrio {

// Which page of the help tells about a window, and the tab it shows: "record-windows.html#food-cost"
// for the Recipe window's Costing tab. A window the help has no page of its own for leads to the
// contents.
namespace HelpTopics {

QString pageFor(const QString& windowName, const QString& tabCaption);
// The page for `window` as it shows now (the caption of its visible tab strip's current tab).
QString pageFor(const QWidget* window);

} // namespace HelpTopics
} // namespace pantrio
