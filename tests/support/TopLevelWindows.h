#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace pantrio {

// Ends a test's windows without their closing prompts: the context those would ask through ends
// with the test.
inline void deleteTopLevelWindows() {
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows << w;
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace pantrio
