#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>

namespace pantrio {

// A drop-down list as a user reaches it, by a click or the Tab key: it takes the focus, which fills
// a list that waits for it.
inline QComboBox* focused(QComboBox* list) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(list, &in);
    return list;
}

} // namespace pantrio
