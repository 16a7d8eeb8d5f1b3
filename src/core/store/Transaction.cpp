#include "store/Transaction.h"

#include "store/Database.h"
#include "store/StoreError.h"

#include <QString>

namespace pantrio {

Transaction::Transaction(Database& db)
    : db_(db) {
    db_.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction() {
    if (open_) {
        try {
            db_.exec(QStringLiteral("ROLLBACK"));
        } catch (const StoreError&) {
            // The engine rolls back by itself after some failures; nothing is left to undo then.
        }
    }
}

void Transaction::commit() {
    db_.exec(QStringLiteral("COMMIT"));
    open_ = false;
}

} // namespace pantrio
