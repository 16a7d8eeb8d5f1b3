/*
 * Opens a program directory's kitchen for the commands and delivers what they produce.
 * costedKitchenOf builds on kitchenOf and adds the role check and the price recalculation.
 * writeOut takes a callback, so a command only produces its bytes while the choice between
 * standard output and a file is made here.
 */
#include "KitchenOutput.h"

#include "app/DataPaths.h"
#include "app/ProgramState.h"
#include "costing/RecipePricedItems.h"
#include "store/Database.h"
#include "store/KitchenRole.h"
#include "store/OutputFile.h"
#include "store/StoreError.h"

#include <QFile>

#include <unistd.h>

namespace pantrio::cli {

Database kitchenOf(const QString& programDir) {
    ProgramState state = ProgramState::forProgramDir(programDir);
    DataPaths::find(state);
    return DataPaths::openKitchen(state);
}

Database costedKitchenOf(const QString& programDir, bool recalcAlways, bool* recalculated) {
    Database db = kitchenOf(programDir);
    if (!KitchenRoles::seesCosts(db.role()))
        throw StoreError(KitchenRoles::mayNot(db.role(), QStringLiteral("see prices or costs")));
    // A kitchen that may not be written is costed from its prices as they stand, as the windows do.
    if (recalcAlways) {
        // Both refusals come before markStale, so a refused recalculation has marked nothing in
        // the kitchen.
        if (db.isReadOnly())
            throw StoreError(QStringLiteral("the kitchen %1 is read-only, so it cannot be recalculated; "
                                            "nothing was written")
                                 .arg(db.path()));
        if (!KitchenRoles::managesPrices(db.role()))
            throw StoreError(KitchenRoles::mayNot(db.role(), QStringLiteral("change prices")) +
                             QStringLiteral(", so it cannot recalculate; nothing was written"));
        // recalculate works on a kitchen that says its items wait; marking them first is what
        // forces it to run.
        RecipePricedItems::markStale(db);
    }
    const bool ran = RecipePricedItems::recalculate(db);
    if (recalculated)
        *recalculated = ran;
    return db;
}

void writeOut(const QString& output, const std::function<bool(QIODevice&)>& write) {
    if (output.isEmpty()) {
        QFile out;
        // The flush belongs to the test because QFile buffers: a full disk or a closed pipe may
        // show only there.
        if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly) || !write(out) || !out.flush())
            throw StoreError(out.error() != QFileDevice::NoError
                                 ? out.errorString()
                                 : QStringLiteral("the output was not taken"));
        return;
    }
    OutputFile out(output);
    // When the callback gives false, the exception leaves before commit, so no partial file is put
    // in place.
    if (!write(out.device()))
        throw StoreError(QStringLiteral("Cannot write %1: the output was not taken").arg(output));
    out.commit();
}

} // namespace pantrio::cli
