/*
 * Presses a record window's moves from a companion's menu and tool bar. Menu entries and buttons
 * both go through press(), so they obey the same test when triggered, while showOffered() only
 * greys out the buttons. The owner calls showOffered() whenever the offered moves may have
 * changed, after addButtons() has filled the list.
 */
#include "framework/CompanionMoves.h"

#include "framework/NavigationButtons.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolBar>

namespace pantrio {

CompanionMoves::CompanionMoves(std::function<Navigation()> offered, std::function<void(int move)> move,
                               QObject* parent)
    : QObject(parent)
    , offered_(std::move(offered))
    , move_(std::move(move)) {}

std::function<void()> CompanionMoves::press(int move) const {
    // Asks offered_() at the moment of the press, not when the entry is made. The menu entries are
    // not disabled by showOffered(), so this test is what makes them do nothing when the move is
    // not offered.
    return [this, move] {
        if (offered_().allows(move))
            move_(move);
    };
}

void CompanionMoves::addMenuEntries(QMenu* edit, const QString& record) {
    edit->addAction("&Next " + record, QKeySequence(Qt::CTRL | Qt::Key_F), this,
                    press(NavigationButtons::Next));
    edit->addAction("&Previous " + record, QKeySequence(Qt::CTRL | Qt::Key_R), this,
                    press(NavigationButtons::Previous));
}

void CompanionMoves::addButtons(QToolBar* bar) {
    const struct {
        const char* tip;
        const char* icon;
        int move;
    } moves[] = {{"First", ":/images/go-first.svg", NavigationButtons::First},
                 {"Previous", ":/images/go-previous.svg", NavigationButtons::Previous},
                 {"Next", ":/images/go-next.svg", NavigationButtons::Next},
                 {"Last", ":/images/go-last.svg", NavigationButtons::Last}};
    for (const auto& m : moves) {
        QAction* action = bar->addAction(QIcon(m.icon), m.tip, this, press(m.move));
        action->setToolTip(m.tip);
        buttons_ << action;
    }
}

void CompanionMoves::showOffered() {
    const Navigation can = offered_();
    // The list position doubles as the move number, so the table in addButtons() must keep the
    // order of those numbers.
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setEnabled(can.allows(i));
}

} // namespace pantrio
