#pragma once

#include "store/InsertRow.h"

#include <functional>
#include <optional>

namespace pantrio {

class Database;

struct PostOutcome {
    qint64 key = 0;
    bool dateRefused = false; // the date could not be stored; the rest was, and the old date stays
};

// Saves a record window's fields: edits the row with `key`, or adds one when there is no key. Every
// field but the date is written first; the date follows in a step of its own, so a date the table
// refuses costs only the date. Empty controls arrive as null values and are stored as Null.
// `alsoWrite` writes what goes with the row in the same transaction (a file beside the database,
// another table); its failure saves nothing.
// Throws StoreError when the row cannot be written (a text in a number field, a vanished row).
PostOutcome postRecord(Database& db, const QString& table, std::optional<qint64> key,
                       const FieldValues& fields, const QString& dateField = {}, const QVariant& date = {},
                       const std::function<void(qint64 key)>& alsoWrite = {});

} // namespace pantrio
