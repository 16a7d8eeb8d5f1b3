#pragma once

#include "records/Navigation.h"

#include <QWidget>

class QPushButton;

namespace pantrio {

// One set of First, Previous, Next and Last buttons. A record window has one set on each record tab;
// the buttons of all sets share the name cmdButton1 and carry their index (0 to 3 in the first set,
// 4 to 7 in the second, ...) in the property "index".
class NavigationButtons : public QWidget {
    Q_OBJECT
public:
    enum Move { First, Previous, Next, Last };

    NavigationButtons(int firstIndex, QWidget* parent = nullptr);

    void show(const Navigation& navigation);
    void disableAll();
    QPushButton* button(Move move) const { return buttons_[move]; }

Q_SIGNALS:
    void moveRequested(NavigationButtons::Move move);

private:
    QPushButton* buttons_[4];
};

} // namespace pantrio
