#include "app/WindowPlacement.h"

#include "store/OptionsRecord.h"
#include "store/StoreError.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace pantrio {

namespace {

const char* const placedProperty = "pantrioPlaced";

// The windows placed: the program's own (they carry its names), not message boxes and the file
// dialogs of the toolkit, nor the splash and wait windows, which sit centred by design.
bool isPlaced(const QWidget* window) {
    const QString name = window->objectName();
    if (name.isEmpty() || name == QLatin1String("frmWait") || name == QLatin1String("frmSplash") ||
        qobject_cast<const QMessageBox*>(window))
        return false;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

QRect freeAreaFor(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The title bar and borders the window manager adds, once they are known; a usual allowance before.
QSize frameAround(const QWidget* window) {
    const QSize known = window->frameGeometry().size() - window->geometry().size();
    return window->isVisible() && !known.isEmpty() ? known : QSize(2, 32);
}

void moveInside(QWidget* window, const QRect& area) {
    const QSize frame = frameAround(window);
    const QSize outer = window->size() + frame;
    QPoint at = window->pos();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    window->move(at);
}

} // namespace

WindowPlacement::WindowPlacement(QString optionsPath, QObject* parent)
    : QObject(parent)
    , optionsPath_(std::move(optionsPath)) {}

void WindowPlacement::fit(QWidget* window, QSize wanted) {
    const QRect area = freeAreaFor(window);
    if (area.isEmpty())
        return;
    const QSize room = area.size() - frameAround(window);
    window->resize(wanted.expandedTo(window->sizeHint()).boundedTo(room));
    // A window not yet placed by anyone is left to be: a dialog centres itself over its parent as it
    // shows, and the window manager places the others.
    if (window->testAttribute(Qt::WA_Moved))
        moveInside(window, area);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
        return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow() || !isPlaced(window))
        return false;
    if (event->type() == QEvent::Show && !window->property(placedProperty).toBool()) {
        window->setProperty(placedProperty, true);
        place(window);
    } else if (event->type() == QEvent::Hide && window->property(placedProperty).toBool() &&
               !window->isMinimized()) {
        remember(window);
    }
    return false;
}

void WindowPlacement::place(QWidget* window) {
    QByteArray saved;
    try {
        saved = OptionsRecord(optionsPath_).windowPlace(window->objectName());
    } catch (const StoreError&) {
        // Without the settings file the window opens where it would have anyway.
    }
    // The toolkit's restore moves a window saved on a screen no longer there back onto one. A dialog
    // takes back its size only, and centres over the window it belongs to, wherever that is now.
    if (!saved.isEmpty() && window->restoreGeometry(saved)) {
        const QRect area = freeAreaFor(window);
        window->resize(window->size().boundedTo(area.size() - frameAround(window)));
        if (window->windowType() == Qt::Dialog && window->parentWidget())
            window->setAttribute(Qt::WA_Moved, false);
        else
            moveInside(window, area);
        return;
    }
    fit(window, window->size());
}

void WindowPlacement::remember(QWidget* window) {
    try {
        OptionsRecord(optionsPath_).setWindowPlace(window->objectName(), window->saveGeometry());
    } catch (const StoreError&) {
        // A place not kept loses nothing of the kitchen's: the window opens at its own size next time.
    }
}

} // namespace pantrio
