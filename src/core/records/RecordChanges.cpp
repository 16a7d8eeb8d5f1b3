/*
 * Lets go of the purveyor's items before deleting its row, so no item points at a missing
 * purveyor.
 */
#include "records/RecordChanges.h"

#include "store/Database.h"
#include "store/Statement.h"
#include "store/Transaction.h"

namespace pantrio::RecordChanges {

bool deletePurveyor(Database& db, qint64 key) {
    Transaction transaction(db);
    db.prepare("UPDATE Inventory SET Purveyor_ID = NULL WHERE Purveyor_ID = ?").bindAll({key}).execute();
    db.prepare("DELETE FROM Purveyor WHERE ID_Purveyor = ?").bindAll({key}).execute();
    // Read right after the DELETE, to count purveyors, not items.
    const bool deleted = db.changes() > 0;
    transaction.commit();
    return deleted;
}

} // namespace pantrio::RecordChanges
