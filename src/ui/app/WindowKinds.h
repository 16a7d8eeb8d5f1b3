#pragma once

#include "app/WindowKind.h"

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QString>

namespace pantrio {

// What the program says of each kind of window wherever it offers the way there: the switchboard,
// the View menus and tool bars of the record windows, and the wait window while it opens. The
// record-window framework and the shell read this one table.
struct WindowKindInfo {
    WindowKind kind;
    QString name;     // as the switchboard labels it: "Recipes"
    QString icon;     // a resource (":/images/recipe.svg") or a theme icon name
    QString menuText; // in the record windows' View menus: "&Recipe"; empty where none leads
    QString toolTip;  // their tool bar button: "Recipes"
    QKeySequence shortcut;
    QString waitText;   // while it opens: "Loading Recipes... Please Be Patient!"
    int switchboardTip; // the helpful tip the switchboard offers before opening it; 0 for none
};

namespace WindowKinds {

const QList<WindowKindInfo>& all();
// Null for a kind the table does not list (the switchboard, the help).
const WindowKindInfo* of(WindowKind kind);
QIcon iconOf(WindowKind kind);
QString waitTextOf(WindowKind kind);

} // namespace WindowKinds
} // namespace pantrio
