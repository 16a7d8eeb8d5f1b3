#include "records/RecordPost.h"

#include "store/Database.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QStringList>

namespace pantrio {

namespace {

// The names of the fields the save writes that were shown; their stored values must still be the
// shown ones.
QStringList checkedFields(const PostRequest& request) {
    QStringList names;
    for (const auto& field : request.fields)
        if (request.shown.contains(field.first))
            names << field.first;
    if (!request.dateField.isEmpty() && request.shown.contains(request.dateField))
        names << request.dateField;
    return names;
}

} // namespace

PostOutcome postRecord(Database& db, const PostRequest& request) {
    // The check and the writes are one transaction, and writers take turns: nobody's save can land
    // between the two.
    Transaction transaction(db);
    PostOutcome outcome;
    if (request.key) {
        outcome.key = *request.key;
        const std::optional<QVariantMap> stored =
            readFields(db, request.table, *request.key, checkedFields(request));
        if (!stored) {
            outcome.result = PostOutcome::Result::Gone;
            return outcome;
        }
        for (auto field = stored->cbegin(); field != stored->cend(); ++field)
            if (field.value() != request.shown.value(field.key())) {
                outcome.result = PostOutcome::Result::Changed;
                return outcome;
            }
        if (!updateRow(db, request.table, *request.key, request.fields)) {
            outcome.result = PostOutcome::Result::Gone; // deleted by a writer that did not wait its turn
            return outcome;
        }
    } else {
        outcome.key = insertRow(db, request.table, request.fields);
    }
    if (!request.dateField.isEmpty()) {
        try {
            // A part of its own: its refusal rolls back the date alone, on either engine.
            Transaction datePart(db);
            updateRow(db, request.table, outcome.key, {{request.dateField, request.date}});
            datePart.commit();
        } catch (const StoreError&) {
            outcome.dateRefused = true;
        }
    }
    if (request.alsoWrite)
        request.alsoWrite(outcome.key);
    transaction.commit();
    return outcome;
}

} // namespace pantrio
