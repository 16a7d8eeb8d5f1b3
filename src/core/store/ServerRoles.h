#pragma once

#include "store/KitchenRole.h"

#include <QList>
#include <QString>

namespace pantrio {

class Database;

// The kitchen roles as the server keeps them: three PostgreSQL roles (pantrio_manager, pantrio_chef,
// pantrio_cook) that the kitchen's logins are members of, and the grants that make each role's rights
// the server's own. A cook is granted no table of the kitchen: it reads views of its own schema,
// pantrio_cook, that leave every price and cost out, and writes notes and counts through them.
namespace ServerRoles {

// One row, one text column: what the server says of this login ("owner,pantrio_chef").
QString roleQuery();
KitchenRole roleIn(const QString& answer);

// Creates the roles when the server has none yet, and grants each its rights on this kitchen, afresh:
// run again after an update of the program. For the kitchen's owner, who must be allowed to create
// roles. Throws StoreError.
void setUp(Database& db);

// Makes `login` a member of that role alone, creating it (without a password) when the server has
// no such login. The login's name is letters, digits and _ . @ - only. Returns what else the user
// should know, such as a search path that could not be set. Throws StoreError.
QString grant(Database& db, const QString& login, KitchenRole role);

struct Login {
    QString name;
    KitchenRole role;
};
// The logins in the roles, by name, each with the role of most rights it is in.
QList<Login> logins(Database& db);

} // namespace ServerRoles
} // namespace pantrio
