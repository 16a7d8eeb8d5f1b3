#pragma once

#include "app/WindowKind.h"

#include <QHash>
#include <QKeySequence>
#include <QObject>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;

namespace pantrio {

struct AppContext;
struct RecordWindowTraits;

// The menus and tool bar of a record window, built once from its traits. The window says what each
// command does and, as its mode and position change, which of them are on.
class RecordCommands : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void()> newRecord, save, saveAsNew, undo, next, previous, deleteRecord, showOptions,
            closeAll;
        std::function<void(WindowKind)> open;
        std::function<void()> openList;
    };

    RecordCommands(QMainWindow* window, AppContext& context, const RecordWindowTraits& traits,
                   const Handlers& does);

    // Browse mode offers New (and Delete for a named record); the other modes Save and Undo.
    void showMode(bool browse, bool canDelete);
    void showNavigation(bool next, bool previous);
    // The login's role may not add, change or delete this kind of record: those commands stay off,
    // their tool tips saying who may.
    void refuseChanges(const QString& whoMay);
    // Where a window adds its own tools.
    QMenu* toolsMenu() const { return tools_; }
    // The Tools menu ends with the kitchen tablets, the data utilities and the options; a window's own
    // tools go before.
    QAction* toolsTail() const { return toolsTail_; }
    QAction* dataUtilities() const { return dataUtilities_; }
    QMenu* fileMenu() const { return file_; }
    QMenu* editMenu() const { return edit_; }
    QMenu* viewMenu() const { return view_; }

private:
    QAction* command(QMenu* menu, const QString& id, const QString& text, const char* icon, QKeySequence key,
                     std::function<void()> slot);

    QHash<QString, QAction*> actions_;
    QString refusal_; // who may change the records, when this login may not
    QMenu* tools_ = nullptr;
    QAction* toolsTail_ = nullptr;
    QAction* dataUtilities_ = nullptr;
    QMenu* file_ = nullptr;
    QMenu* edit_ = nullptr;
    QMenu* view_ = nullptr;
};

} // namespace pantrio
