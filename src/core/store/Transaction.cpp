#include "store/Transaction.h"

#include "store/Database.h"
#include "store/StoreError.h"

#include <QString>

namespace pantrio {

Transaction::Transaction(Database& db)
    : db_(db)
    , nested_(db.inTransaction()) {
    db_.exec(nested_ ? QStringLiteral("SAVEPOINT part") : db.beginWriting());
}

Transaction::~Transaction() {
    if (open_) {
        try {
            db_.exec(nested_ ? QStringLiteral("ROLLBACK TO part; RELEASE part") : QStringLiteral("ROLLBACK"));
        } catch (const StoreError&) {
            // The engine rolls back by itself after some failures; nothing is left to undo then.
        }
    }
}

void Transaction::commit() {
    db_.exec(nested_ ? QStringLiteral("RELEASE part") : QStringLiteral("COMMIT"));
    open_ = false;
}

} // namespace pantrio
