/*
 * Puts a hidden text box over a drop-down list and turns what is typed there into a new entry. Key
 * events of the list open the box; the box's loss of focus closes it and passes the text to the
 * refill hook.
 */
#include "framework/PickListAdder.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace pantrio {

PickListAdder::PickListAdder(QComboBox* list, const QString& boxName, const QString& what, Hooks hooks)
    : QObject(list)
    , list_(list)
    , box_(new QLineEdit(list->parentWidget()))
    , what_(what)
    , hooks_(std::move(hooks)) {
    list_->setToolTip("Press Shift+Ctrl to add new item to dropdown list");
    box_->setObjectName(boxName);
    box_->setAccessibleName("New " + what);
    box_->hide();
    list_->installEventFilter(this);
    box_->installEventFilter(this);
}

void PickListAdder::open() {
    // Both widgets have the same parent, so the list's geometry fits the box unchanged.
    box_->setGeometry(list_->geometry());
    box_->show();
    box_->raise();
    box_->setFocus();
}

void PickListAdder::finish() {
    const QString typed = box_->text().trimmed();
    box_->clear();
    box_->hide();
    if (!typed.isEmpty()) {
        // Refill comes first: a list that is not editable can only select text it already holds.
        hooks_.refill(typed);
        list_->setCurrentText(typed);
    }
}

bool PickListAdder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::ControlModifier;
        // Either key may be pressed second; the press that completes the pair opens the box.
        if ((key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control) &&
            (key->modifiers() & both) == both) {
            open();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            list_->setCurrentIndex(-1);
            return true;
        }
        return false;
    }
    if (watched != box_)
        return false;
    if (event->type() == QEvent::FocusIn) {
        hooks_.showStatus("Add another " + what_ + " to the drop down list...");
    } else if (event->type() == QEvent::FocusOut) {
        // Every way of leaving ends here, a click elsewhere included.
        hooks_.restoreStatus();
        finish();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Emptied before the focus moves, so finish finds nothing to add. Return and Enter keep
        // the text and leave by the same path.
        if (key == Qt::Key_Escape)
            box_->clear();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            list_->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace pantrio
