#pragma once

#include <QObject>

#include <functional>

class QComboBox;
class QLineEdit;

namespace pantrio {

// Lets the user add an entry to a pick-only list: Shift+Ctrl in the list opens a box over it; what is
// typed there goes first in the list (and is chosen) once the box is left. Escape leaves it empty.
// Delete in the list clears its choice.
class PickListAdder : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(const QString& status)> showStatus; // while the box has the focus
        std::function<void()> restoreStatus;
        std::function<void(const QString& added)>
            refill; // refills the list (and its filter list) after `added`
    };

    PickListAdder(QComboBox* list, const QString& boxName, const QString& what, Hooks hooks);

    QLineEdit* box() const { return box_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();
    void finish();

    QComboBox* list_ = nullptr;
    QLineEdit* box_ = nullptr;
    QString what_;
    Hooks hooks_;
};

} // namespace pantrio
