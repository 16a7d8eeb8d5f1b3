#pragma once

#include "store/RecordKind.h"

#include <QString>

#include <optional>

namespace pantrio {

// What a login of a shared kitchen may do. The server enforces it; the program only shows it, so
// that nobody is offered what the server will refuse. A kitchen file has no roles: its one user,
// like a server kitchen's owner or a login in none of the roles, is Unrestricted, and the server
// alone says what such a login may not do.
enum class KitchenRole { Unrestricted, Manager, Chef, Cook };

namespace KitchenRoles {

// "manager", "chef", "cook"; "owner" for Unrestricted.
QString name(KitchenRole role);
std::optional<KitchenRole> named(const QString& name);
// The server's role a login of that kitchen role is a member of: "pantrio_chef".
QString serverRole(KitchenRole role);

// A cook sees no price and no cost.
bool seesCosts(KitchenRole role);
// Prices of items, purveyors, conversion factors, price lists and the data utilities.
bool managesPrices(KitchenRole role);
// Adds, changes and deletes records of that kind; Inventory: the items, not their prices.
bool changesRecords(KitchenRole role, RecordKind kind);
// The history of changes holds prices: a cook reads none of it.
bool readsHistory(KitchenRole role);

// For a command a role may not use: "A chef or a manager may change recipes."
QString whoMay(RecordKind kind);
QString whoManagesPrices();
QString whoSeesCosts();
QString whoUsesDataUtilities();
QString whoOrders();
QString whoManagesFactors();
QString whoReadsHistory();

// "Your role (cook) may not " and what: "change prices".
QString mayNot(KitchenRole role, const QString& what);

// What the server's refusal of a statement means to the user: "Your role (cook) may not change
// prices". `reading` the refused statement only read; `serverMessage` is the server's own ("permission
// denied for table inventory"), which names what was refused.
QString refusal(KitchenRole role, bool reading, const QString& serverMessage);

} // namespace KitchenRoles
} // namespace pantrio
