/*
 * Creates windows on demand from registered factories and tracks them by kind through guarded
 * pointers. Whether made here or elsewhere, a window passes through adopt(), which ties its
 * deletion to this object. Its destruction leads to forget(), which queues the check for the last
 * window, and the event filter postpones deletion during a modal run.
 */
#include "app/WindowManager.h"

#include "app/AccessibleNames.h"
#include "app/ModalLoop.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace pantrio {

namespace {
// Set once open() has shown a window. It tells a closed window awaiting deletion from one that
// create() made and nobody has shown yet, as both are hidden.
constexpr const char* shownProperty = "pantrioShown";
}

void WindowManager::registerKind(WindowKind kind, Factory factory) {
    factories_[kind] = std::move(factory);
}

void WindowManager::registerCompanion(Companion companion, CompanionFactory factory) {
    companions_.insert(companion, std::move(factory));
}

QWidget* WindowManager::createCompanion(Companion companion, QWidget* owner) const {
    const auto factory = companions_.constFind(companion);
    return factory == companions_.cend() ? nullptr : (*factory)(owner);
}

bool WindowManager::canOpen(WindowKind kind) const {
    return factories_.contains(kind);
}

QWidget* WindowManager::find(WindowKind kind) const {
    return windows_.value(kind);
}

QWidget* WindowManager::create(WindowKind kind) {
    Q_ASSERT(!find(kind));
    const Factory factory = factories_.value(kind);
    if (!factory)
        return nullptr;
    QWidget* window = factory();
    adopt(kind, window);
    return window;
}

QList<QWidget*> WindowManager::windows() const {
    QList<QWidget*> list;
    for (const auto& w : windows_)
        if (w)
            list.append(w);
    return list;
}

QWidget* WindowManager::open(WindowKind kind) {
    QWidget* window = find(kind);
    if (window && window->property(shownProperty).toBool() && window->isHidden()) {
        // Closed and waiting to be deleted: the next opening makes the window afresh.
        windows_.remove(kind);
        window = nullptr;
    }
    if (!window)
        window = create(kind);
    if (!window)
        return nullptr;
    window->setProperty(shownProperty, true);
    window->show();
    // Only the minimized bit is cleared, so a maximized window comes back maximized.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->raise();
    window->activateWindow();
    return window;
}

void WindowManager::adopt(WindowKind kind, QWidget* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->installEventFilter(this);
    AccessibleNames::complete(window);
    windows_[kind] = window;
    lastClosedAnnounced_ = false;
    connect(window, &QObject::destroyed, this, [this, kind] { forget(kind); });
}

int WindowManager::openCount() const {
    int count = 0;
    for (const auto& w : windows_)
        count += w ? 1 : 0;
    return count;
}

bool WindowManager::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::DeferredDelete || !ModalLoop::isRunning())
        return QObject::eventFilter(watched, event);
    // The deletion event is swallowed here and posted again once the modal runs are over.
    ModalLoop::afterRuns(watched, [watched] { watched->deleteLater(); });
    return true;
}

void WindowManager::forget(WindowKind kind) {
    // An old window may be destroyed after open() has stored its replacement under the same kind.
    // The pointer is then not null, and the entry must stay.
    if (!windows_.value(kind))
        windows_.remove(kind);
    // Several windows destroyed together each queue a check; the flag lets only the first one
    // emit, until adopt() resets it.
    QTimer::singleShot(0, this, [this] {
        if (openCount() == 0 && !lastClosedAnnounced_) {
            lastClosedAnnounced_ = true;
            Q_EMIT lastWindowClosed();
        }
    });
}

} // namespace pantrio
