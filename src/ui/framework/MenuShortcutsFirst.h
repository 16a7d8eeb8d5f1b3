#pragma once

#include <QObject>

class QWidget;

namespace pantrio {

// In a window whose menus give keys their meaning, those keys keep it in the window's text boxes
// too: Ctrl+Z is the record's Undo and Ctrl+A the window's Add, as the menus say, rather than the
// box's own undo and select-all. A key no enabled command of the window uses stays the box's.
class MenuShortcutsFirst : public QObject {
    Q_OBJECT
public:
    // Watches every text box `window` holds now.
    explicit MenuShortcutsFirst(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_ = nullptr;
};

} // namespace pantrio
