#pragma once

#include "store/KitchenRole.h"

#include <QString>

namespace pantrio {

struct ProgramState;

// The kitchen on a server, as the settings name it: tried before it is chosen, and chosen for this
// run and the next.
namespace KitchenServer {

struct Trial {
    bool usable = false;
    QString message; // what the user is told, either way
};

// Connects and looks for the kitchen's tables. Never throws: a server that cannot be reached, a
// refused login, a password in the connection or a database without a kitchen are told as such.
Trial tryConnection(const QString& connection);

// What the login `kitchenPath` names may do on its kitchen, for a window that keeps no connection of its
// own: Unrestricted on a kitchen file, or when the server cannot be asked (the window tells that failure
// as it reads the kitchen).
KitchenRole roleAt(const QString& kitchenPath);

// Names the server in the settings (an empty connection goes back to the kitchen file) and points
// `state` at the kitchen. Throws StoreError when the settings cannot be written or the connection
// holds a password.
void choose(ProgramState& state, const QString& connection);

} // namespace KitchenServer
} // namespace pantrio
