#pragma once

#include "store/InsertRow.h"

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
// Throws StoreError when the row cannot be written (a text in a number field, a vanished row).
PostOutcome postRecord(Database& db, const QString& table, std::optional<qint64> key,
                       const FieldValues& fields, const QString& dateField = {}, const QVariant& date = {});

} // namespace pantrio
