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
    } moves[] = {{"go-first", "First record"},
                 {"go-previous", "Previous record"},
                 {"go-next", "Next record"},
                 {"go-last", "Last record"}};
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    for (int move = First; move <= Last; ++move) {
        auto* b = new QPushButton(QIcon::fromTheme(moves[move].icon), QString(), this);
        b->setObjectName("cmdButton1");
        b->setProperty("index", firstIndex + move);
        b->setToolTip(moves[move].toolTip);
        b->setAccessibleName(moves[move].toolTip);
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
    show(Navigation{});
}

} // namespace pantrio
