#pragma once

#include "records/Navigation.h"

#include <QList>
#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QToolBar;

namespace pantrio {

// The navigation of a companion window (menu detail, prep list): it presses its record window's
// First, Previous, Next and Last, and only those that window offers at the moment.
class CompanionMoves : public QObject {
    Q_OBJECT
public:
    CompanionMoves(std::function<Navigation()> offered, std::function<void(int move)> move, QObject* parent);

    // Edit "&Next <record>" (Ctrl+F) and "&Previous <record>" (Ctrl+R).
    void addMenuEntries(QMenu* edit, const QString& record);
    // The First, Previous, Next and Last buttons.
    void addButtons(QToolBar* bar);
    // Enables the buttons as the record window offers its moves now.
    void showOffered();

private:
    std::function<void()> press(int move) const;

    std::function<Navigation()> offered_;
    std::function<void(int move)> move_;
    QList<QAction*> buttons_;
};

} // namespace pantrio
