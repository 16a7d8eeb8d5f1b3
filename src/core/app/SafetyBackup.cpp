#include "app/SafetyBackup.h"

#include "app/ProgramState.h"
#include "store/KitchenBackup.h"
#include "store/OptionsRecord.h"
#include "store/ServerConnection.h"
#include "store/StoreError.h"

#include <QFileInfo>

namespace pantrio::SafetyBackup {

void before(const ProgramState& state, const QString& change) {
    if (ServerConnection::namesServer(state.kitchenPath) || !QFileInfo(state.dataPath).isWritable())
        return;
    try {
        KitchenBackup::automatic(state.kitchenPath, state.dataPath, QStringLiteral("before-") + change,
                                 OptionsRecord(state.optionsPath).backupKeeping());
    } catch (const StoreError& e) {
        throw StoreError(
            QStringLiteral("No backup of the kitchen could be made first, so nothing was changed: ") +
                e.text(),
            e.cause());
    }
}

} // namespace pantrio::SafetyBackup
