#pragma once

#include "store/InsertRow.h"

#include <QVariantMap>

#include <functional>
#include <optional>

namespace pantrio {

class Database;

// A record window's save: its fields for the row with `key`, or for a new row when there is no key.
struct PostRequest {
    QString table = {};
    std::optional<qint64> key = {};
    FieldValues fields = {}; // empty controls as null values, stored as Null
    QString dateField = {};  // written in a step of its own, so a date the table refuses costs only the date
    QVariant date = {};
    // The row as the window read it when it showed it. An edit is written only while every field it
    // writes is still stored as shown, so that a change made meanwhile at another terminal or in
    // another window is never overwritten unseen. Empty: written whatever is stored.
    QVariantMap shown = {};
    // Writes what goes with the row in the same transaction (a file beside the database, another
    // table); its failure saves nothing.
    std::function<void(qint64 key)> alsoWrite = {};
};

struct PostOutcome {
    enum class Result {
        Saved,
        Changed, // the stored row no longer holds what was shown; nothing was written
        Gone,    // no row has the key any more; nothing was written
    };
    Result result = Result::Saved;
    qint64 key = 0;
    bool dateRefused = false; // the date could not be stored; the rest was, and the old date stays
};

// Throws StoreError when the row cannot be written (a text in a number field, a field the table
// does not have); nothing is saved then.
PostOutcome postRecord(Database& db, const PostRequest& request);

} // namespace pantrio
