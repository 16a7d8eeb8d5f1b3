/*
 * Decides when the kitchen file gets an automatic copy and leaves the copying to KitchenBackup.
 * Both entry points ask keepsCopies first and return quietly when it says no, so the caller then
 * goes on without a copy.
 */
#include "app/SafetyBackup.h"

#include "app/ProgramState.h"
#include "store/KitchenBackup.h"
#include "store/OptionsRecord.h"
#include "store/ServerConnection.h"
#include "store/StoreError.h"

#include <QFileInfo>

namespace pantrio::SafetyBackup {

namespace {

// A kitchen on a server is kept by the server's own backups; a folder that may not be written holds none.
bool keepsCopies(const ProgramState& state) {
    return !ServerConnection::namesServer(state.kitchenPath) && QFileInfo(state.dataPath).isWritable();
}

} // namespace

void forTheDay(const ProgramState& state) {
    if (keepsCopies(state) && !KitchenBackup::hasAutomaticOn(state.dataPath, QDate::currentDate()))
        KitchenBackup::automatic(state.kitchenPath, state.dataPath, {},
                                 OptionsRecord(state.optionsPath).backupKeeping());
}

void before(const ProgramState& state, const QString& change) {
    if (!keepsCopies(state))
        return;
    try {
        // The change's name becomes part of the label: "compact" gives "before-compact". Reading
        // how many backups to keep sits inside the try too, so its failure also stops the change.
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
