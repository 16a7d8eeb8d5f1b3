#pragma once

#include "store/OptionsRecord.h"
#include "store/RecordKind.h"

#include <QHash>
#include <QString>

namespace pantrio {

// The few values the whole program shares. One instance lives for the run and is handed to every
// window; windows exchange nothing else in memory.
struct ProgramState {
    QString programDir;  // holds Options.mdb, and the program file unless it is installed for the desktop
    QString optionsPath; // programDir + "Options.mdb"
    QString helpDir;     // the bundled help; programDir + "help/" unless the program is installed
    QString dataPath;    // the data directory, always ending with "/"
    QString kitchenPath; // the Pantrio.mdb every window opens, or the kitchen server's connection

    WindowOption windowOption = WindowOption::Leave;
    // Per kind of record: its filter statement (a complete SELECT with its WHERE clause, no ORDER BY)
    // and its sort order.
    QHash<RecordKind, QString> filterStatement;
    QHash<RecordKind, QString> sortOrder;

    bool proceed = false;         // the save prompt's answer: may the caller go on?
    bool filterRecovered = false; // a broken remembered filter has been cleared once this run
    bool finderActive = false;    // the ingredient finder is open
    QString soughtName;           // display name of the record findRecord looks for
    QString dialogMode;           // "Add" or "Change", set by the button that opens a small dialog
    QString returnMode;           // "Return", "Return2", "Return3": who opened the Conversion window
    QString returnLock;           // "Disable" or "Enable": the Inventory window was opened by the finder

    static ProgramState forProgramDir(const QString& programDir);
};

} // namespace pantrio
