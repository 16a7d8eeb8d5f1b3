#pragma once

#include <QIcon>

#include "app/WindowOpener.h"

#include <QWidget>

namespace pantrio {

struct AppContext;

// The switchboard shown once at start-up: one picture button for each place the user can go.
// A button whose window this build cannot open yet stays disabled.
class SwitchboardWindow : public QWidget {
    Q_OBJECT

public:
    explicit SwitchboardWindow(AppContext& context);

    struct Destination {
        QString objectName;
        QString toolTip;
        QString label;
        QString icon;
        OpenRequest request;
        bool closesSwitchboard;
    };
    static const QList<Destination>& destinations();
    // The destination that opens a kind of window, or null; its icon and wait text serve every
    // window that opens that kind.
    static const Destination* destinationOf(WindowKind kind);
    static QIcon iconOf(WindowKind kind);

private:
    void go(const Destination& destination);

    AppContext& context_;
};

} // namespace pantrio
