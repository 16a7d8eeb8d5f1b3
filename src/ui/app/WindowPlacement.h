#pragma once

#include <QObject>
#include <QSize>
#include <QString>

class QWidget;

namespace pantrio {

// Puts every window of the program on the screen when it first shows: where the user last left a
// window of its kind (kept in the settings file, and moved back onto a screen that is there), or else
// at its own size, grown to what its contents ask for and shrunk to the screen's free area. Watches the
// whole application, so a window needs nothing of its own; the splash and wait windows stay centred.
class WindowPlacement : public QObject {
    Q_OBJECT
public:
    explicit WindowPlacement(QString optionsPath, QObject* parent = nullptr);

    // `window` at `wanted`, no smaller than its contents ask for, no larger than its screen's free
    // area, and moved inside that area.
    static void fit(QWidget* window, QSize wanted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(QWidget* window);
    void remember(QWidget* window);

    const QString optionsPath_;
};

} // namespace pantrio
