#pragma once

#include "app/WindowKind.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace pantrio {

// Holds at most one window of each kind: a window is created on first opening, reused while it
// exists, and forgotten when it closes, so the next opening creates it afresh. When the last window
// it holds has closed, it says so once control returns to the event loop (a window that closes while
// it opens another is replaced before that check). A window closed while a modal run is going on is
// deleted once the runs have ended (ModalLoop).
class WindowManager : public QObject {
    Q_OBJECT

public:
    using Factory = std::function<QWidget*()>;

    void registerKind(WindowKind kind, Factory factory);
    // How a companion is made for the window it belongs to, which becomes its parent.
    using CompanionFactory = std::function<QWidget*(QWidget* owner)>;
    void registerCompanion(Companion companion, CompanionFactory factory);
    QWidget* createCompanion(Companion companion, QWidget* owner) const;
    bool canOpen(WindowKind kind) const;

    QWidget* find(WindowKind kind) const;
    // Creates the window if needed, then shows it in the normal state and brings it to the front.
    QWidget* open(WindowKind kind);
    // Creates a new window of a kind none of which is open, without showing it, for a caller that
    // shows it modally.
    QWidget* create(WindowKind kind);
    // Every window the manager holds.
    QList<QWidget*> windows() const;
    // Takes a window made elsewhere (the switchboard at start-up) into the manager's keeping.
    void adopt(WindowKind kind, QWidget* window);
    int openCount() const;

Q_SIGNALS:
    void lastWindowClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void forget(WindowKind kind);

    QHash<WindowKind, Factory> factories_;
    QHash<Companion, CompanionFactory> companions_;
    QHash<WindowKind, QPointer<QWidget>> windows_;
    bool lastClosedAnnounced_ = false;
};

} // namespace pantrio
