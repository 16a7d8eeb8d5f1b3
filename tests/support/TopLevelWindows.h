#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace pantrio {

// Ends a test's windows without their closing prompts: the context those would ask through ends
// with the test. Only windows of their own: a top-level widget with a parent (a combo box's popup, a
// dialog) goes with its parent, which may still reach it as it closes.
inline void deleteTopLevelWindows() {
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->parentWidget())
            windows << w;
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace pantrio
