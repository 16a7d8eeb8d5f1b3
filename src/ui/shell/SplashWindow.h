#pragma once

#include <QWidget>

namespace pantrio {

// Shown while start-up builds the switchboard: fixed, centred, no title bar or task-bar button.
class SplashWindow : public QWidget {
    Q_OBJECT

public:
    SplashWindow();
};

} // namespace pantrio
