#pragma once

#include "app/WindowKind.h"

#include <QString>

class QWidget;

namespace pantrio {

struct AppContext;

// How one window opens another: the tip first (when asked for), then the busy cursor and the wait
// window, then the opener closes itself (when asked to), and the target is created or reused, shown
// in the normal state and brought to the front.
struct OpenRequest {
    WindowKind kind;
    QString waitText;              // no wait window when empty
    int tipNumber = 0;             // no tip when 0
    QWidget* closeFirst = nullptr; // the opener, when it gives way to the target
};

QWidget* openWindow(AppContext& context, const OpenRequest& request, QWidget* opener);

} // namespace pantrio
