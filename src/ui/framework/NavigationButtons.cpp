/*
 * Makes a row of four arrow buttons that report a wanted move and show which moves are possible. A
 * click only emits moveRequested; the buttons change when show is called with a new Navigation.
 */
#include "framework/NavigationButtons.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>

namespace pantrio {

NavigationButtons::NavigationButtons(int firstIndex, QWidget* parent)
    : QWidget(parent) {
    const struct {
        const char* icon;
        const char* toolTip;
    } moves[] = {{":/images/go-first.svg", "First record"},
                 {":/images/go-previous.svg", "Previous record"},
                 {":/images/go-next.svg", "Next record"},
                 {":/images/go-last.svg", "Last record"}};
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    // A Move value indexes both `moves` and `buttons_`, so the table must keep the order of the
    // enum.
    for (int move = First; move <= Last; ++move) {
        // The program's own arrows: the desktop's grey ones looked disabled when they were not.
        auto* b = new QPushButton(QIcon(moves[move].icon), QString(), this);
        b->setObjectName("cmdButton1");
        // With a firstIndex of 4, Next (2) carries index 6.
        b->setProperty("index", firstIndex + move);
        b->setToolTip(moves[move].toolTip);
        b->setAccessibleName(moves[move].toolTip);
        // Nothing can be clicked until show has been told the position.
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, [this, move] { Q_EMIT moveRequested(Move(move)); });
        layout->addWidget(b);
        buttons_[move] = b;
    }
    layout->addStretch();
}

void NavigationButtons::show(const Navigation& navigation) {
    buttons_[First]->setEnabled(navigation.first);
    buttons_[Previous]->setEnabled(navigation.previous);
    buttons_[Next]->setEnabled(navigation.next);
    buttons_[Last]->setEnabled(navigation.last);
}

void NavigationButtons::disableAll() {
    // Relies on a default Navigation having all four flags false.
    show(Navigation{});
}

} // namespace pantrio
