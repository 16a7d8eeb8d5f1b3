#pragma once

#include "app/WindowKind.h"

#include <QWidget>

namespace pantrio {

struct AppContext;

// The switchboard shown once at start-up: one picture button for each place the user can go.
// A button whose window this build cannot open yet stays disabled.
class SwitchboardWindow : public QWidget {
    Q_OBJECT

public:
    explicit SwitchboardWindow(AppContext& context);

    // A button: its name, icon and wait text are those of its kind of window (WindowKinds).
    struct Destination {
        QString objectName;
        QString toolTip;
        WindowKind kind;
        bool closesSwitchboard;
    };
    static const QList<Destination>& destinations();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool canOpenARecordWindow() const;
    void go(const Destination& destination);

    AppContext& context_;
};

} // namespace pantrio
