#pragma once

#include "store/RecordKind.h"

#include <QString>

namespace pantrio {

class Database;

// A record as a command line names it.
struct NamedRecord {
    qint64 key = 0;
    QString name; // as the kitchen writes it
};

namespace RecordNames {

// The one record of `kind` whose name is `name` in any case ("CRÈME BRÛLÉE MENU" is the Crème Brûlée
// Menu), as every command that takes a record's name finds it. Throws StoreError naming it when no
// record has that name, and listing their keys when several have, since a name then says none of them.
NamedRecord find(Database& db, RecordKind kind, const QString& name);

} // namespace RecordNames
} // namespace pantrio
