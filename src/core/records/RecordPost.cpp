#include "records/RecordPost.h"

#include "store/Database.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

namespace pantrio {

PostOutcome postRecord(Database& db, const QString& table, std::optional<qint64> key,
                       const FieldValues& fields, const QString& dateField, const QVariant& date,
                       const std::function<void(qint64 key)>& alsoWrite) {
    Transaction transaction(db);
    PostOutcome outcome;
    if (key) {
        if (!updateRow(db, table, *key, fields))
            throw StoreError(QStringLiteral("The record is no longer in the database."));
        outcome.key = *key;
    } else {
        outcome.key = insertRow(db, table, fields);
    }
    if (!dateField.isEmpty()) {
        try {
            updateRow(db, table, outcome.key, {{dateField, date}});
        } catch (const StoreError&) {
            // A refused statement leaves the transaction and the other fields as they were.
            outcome.dateRefused = true;
        }
    }
    if (alsoWrite)
        alsoWrite(outcome.key);
    transaction.commit();
    return outcome;
}

} // namespace pantrio
