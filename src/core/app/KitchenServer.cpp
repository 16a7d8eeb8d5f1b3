/*
 * Tries a kitchen server, asks what a login may do there, and records which server is used.
 * tryConnection and roleAt each open a connection of their own and turn a StoreError into an
 * answer, whereas choose lets it through to the caller. choose does not try the connection itself,
 * so a caller wanting that calls tryConnection first.
 */
#include "app/KitchenServer.h"

#include "app/DataPaths.h"
#include "app/ProgramState.h"
#include "store/Database.h"
#include "store/OptionsRecord.h"
#include "store/ServerConnection.h"
#include "store/Statement.h"
#include "store/StoreError.h"

namespace pantrio::KitchenServer {

Trial tryConnection(const QString& connection) {
    const QString server = connection.trimmed();
    if (server.isEmpty())
        return {false, QStringLiteral("Type the connection to the kitchen server first, such as "
                                      "host=office dbname=kitchen user=chef.")};
    if (!ServerConnection::namesServer(server))
        return {false, QStringLiteral("\"%1\" is not a connection to a server: write it as host=… dbname=… "
                                      "user=… or as a postgresql:// address.")
                           .arg(server)};
    // Refused before connecting, so a connection text with a password in it is never used.
    if (ServerConnection::holdsPassword(server))
        return {false, OptionsRecord::passwordRefusal()};
    try {
        Database db = Database::connect(server);
        if (!db.hasTable(QStringLiteral("Recipe")))
            return {false, QStringLiteral("The database %1 holds no kitchen: copy one there with pantrio-cli "
                                          "migrate first.")
                               .arg(db.path())};
        Statement recipes = db.prepare(QStringLiteral("SELECT count(*) FROM Recipe"));
        // A kitchen whose Recipe table is empty still counts as usable and is reported with 0
        // recipes.
        const qint64 count = recipes.step() ? recipes.integer(0) : 0;
        return {true, QStringLiteral("The kitchen on %1 answers: %2 recipes.").arg(db.path()).arg(count)};
    } catch (const StoreError& e) {
        return {false, e.text()};
    }
}

KitchenRole roleAt(const QString& kitchenPath) {
    if (!ServerConnection::namesServer(kitchenPath))
        return KitchenRole::Unrestricted;
    try {
        return Database::connect(kitchenPath).role();
    } catch (const StoreError&) {
        return KitchenRole::Unrestricted;
    }
}

void choose(ProgramState& state, const QString& connection) {
    // Written before find, which decides the kitchen from the settings; if the write throws, state
    // still points at the old kitchen.
    OptionsRecord(state.optionsPath).setKitchenServer(connection);
    DataPaths::find(state);
}

} // namespace pantrio::KitchenServer
