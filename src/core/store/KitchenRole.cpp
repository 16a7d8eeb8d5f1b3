/*
 * Turns a kitchen role into what it may do and into the sentences shown when it may not. The
 * predicates and the sentences are separate switches and tests, so a change to a rule has to be
 * made in both. For a statement the server refused, refusal() takes the table name out of the
 * server's message, subjectOf() turns it into a word the user knows, and mayNot() puts that into a
 * sentence with the role's own name. Nothing here asks the server or keeps state beyond constant
 * tables built on first use.
 */
#include "store/KitchenRole.h"

#include <QHash>
#include <QRegularExpression>

namespace pantrio::KitchenRoles {

// These words are also parsed by named() and form the end of serverRole(), so changing one changes
// which server role is meant.
QString name(KitchenRole role) {
    switch (role) {
    case KitchenRole::Manager:
        return QStringLiteral("manager");
    case KitchenRole::Chef:
        return QStringLiteral("chef");
    case KitchenRole::Cook:
        return QStringLiteral("cook");
    case KitchenRole::Unrestricted:
        break;
    }
    return QStringLiteral("owner");
}

// The match is exact and case-sensitive. Unrestricted is left out of the list, so "owner" gives
// nullopt like an unknown word.
std::optional<KitchenRole> named(const QString& text) {
    for (KitchenRole role : {KitchenRole::Manager, KitchenRole::Chef, KitchenRole::Cook})
        if (text == name(role))
            return role;
    return std::nullopt;
}

QString serverRole(KitchenRole role) {
    return QStringLiteral("pantrio_") + name(role);
}

bool seesCosts(KitchenRole role) {
    return role != KitchenRole::Cook;
}

bool managesPrices(KitchenRole role) {
    return role == KitchenRole::Unrestricted || role == KitchenRole::Manager;
}

// A chef changes every kind but purveyors. The sentences in whoMay() follow the same division and
// must be kept in step with it.
bool changesRecords(KitchenRole role, RecordKind kind) {
    switch (role) {
    case KitchenRole::Unrestricted:
    case KitchenRole::Manager:
        return true;
    case KitchenRole::Chef:
        return kind != RecordKind::Purveyor;
    case KitchenRole::Cook:
        return false;
    }
    // Reached only by a value outside the enumeration, which is refused.
    return false;
}

bool readsHistory(KitchenRole role) {
    return role != KitchenRole::Cook;
}

QString whoMay(RecordKind kind) {
    switch (kind) {
    case RecordKind::Recipe:
        return QStringLiteral("A chef or a manager may change recipes.");
    case RecordKind::Inventory:
        return QStringLiteral("A chef or a manager may change inventory items.");
    case RecordKind::Menu:
        return QStringLiteral("A chef or a manager may change menus.");
    case RecordKind::Wine:
        return QStringLiteral("A chef or a manager may change wines.");
    case RecordKind::Information:
        return QStringLiteral("A chef or a manager may change articles.");
    case RecordKind::Purveyor:
        // Purveyor leaves the switch for the last sentence, the one that names the manager alone.
        break;
    }
    return QStringLiteral("A manager may change purveyors.");
}

QString whoManagesPrices() {
    return QStringLiteral("A manager may change prices.");
}

QString whoSeesCosts() {
    return QStringLiteral("A chef or a manager may see prices and costs.");
}

QString whoManagesFactors() {
    return QStringLiteral("A manager may change conversion factors and unit aliases.");
}

QString whoOrders() {
    return QStringLiteral("A chef or a manager may order, close counts and mark deliveries.");
}

QString whoUsesDataUtilities() {
    return QStringLiteral("A manager may use the data utilities.");
}

QString whoReadsHistory() {
    return QStringLiteral("A chef or a manager may see the history of changes.");
}

namespace {

// What the kitchen's tables hold, as a refusal names them.
QString subjectOf(const QString& table, KitchenRole role) {
    // Keys are lower case and the lookup is case-sensitive. Inventory and wine are missing because
    // their word depends on the role as well as on the table.
    static const QHash<QString, QString> subjects{
        {"recipe", "recipes"},
        {"foodcost", "recipes"},
        {"prep", "prep lists"},
        {"menu", "menus"},
        {"menucompile", "menus"},
        {"menudetail", "menus"},
        {"information", "articles"},
        {"notes", "notes"},
        {"price", "prices"},
        {"pricelistcolumns", "prices"},
        {"pricelistapply", "prices"},
        {"unitalias", "prices"},
        {"purveyor", "purveyors"},
        {"conversion", "conversion factors"},
        {"conversionitem", "conversion factors"},
        {"countline", "counts"},
        {"purchase", "deliveries"},
        {"sale", "sales"},
        {"allergen", "allergens"},
        {"inventoryallergen", "allergens"},
        {"changehistory", "the history of changes"},
        {"exelist", "the list of programs"},
        {"batch_cost", "costs"},
        {"line_cost", "costs"},
        {"line_figure", "costs"},
    };
    // A chef is refused an item's or a wine's prices only; a cook the whole record.
    if (table == QLatin1String("inventory"))
        return role == KitchenRole::Chef ? QStringLiteral("prices") : QStringLiteral("inventory items");
    if (table == QLatin1String("wine"))
        return role == KitchenRole::Chef ? QStringLiteral("prices") : QStringLiteral("wines");
    // A table without an entry still gives a whole sentence: "may not change this".
    return subjects.value(table, QStringLiteral("this"));
}

} // namespace

// The two-argument arg() fills both places in one pass, so a percent sign and digit inside `what`
// are not taken for a placeholder.
QString mayNot(KitchenRole role, const QString& what) {
    return QStringLiteral("Your role (%1) may not %2").arg(name(role), what);
}

// For "permission denied for table inventory" on a write, a cook reads "Your role (cook) may not
// change inventory items" and a chef "Your role (chef) may not change prices".
QString refusal(KitchenRole role, bool reading, const QString& serverMessage) {
    static const QRegularExpression denied(
        QStringLiteral("permission denied for (?:table|view|relation|function|sequence) \"?(\\w+)"));
    // Anchored to the start of the message, while the pattern above may match after a prefix.
    static const QRegularExpression bulk(QStringLiteral("^bulk delete refused for (\\w+)"));
    // Tried first because it needs its own wording: "bulk delete refused for recipe" becomes
    // "delete several recipes at once".
    if (const auto m = bulk.match(serverMessage); m.hasMatch())
        return mayNot(role, QStringLiteral("delete several %1 at once").arg(subjectOf(m.captured(1), role)));
    // A message that matches neither pattern leaves the table name empty, and the refusal is then
    // worded without naming a table.
    const auto m = denied.match(serverMessage);
    const QString table = m.hasMatch() ? m.captured(1).toLower() : QString();
    // A cook refused the read of a record it may see was refused the money in it.
    static const QStringList withMoney{"recipe",     "foodcost",  "inventory",   "menu",
                                       "wine",       "countline", "purchase",    "sale",
                                       "batch_cost", "line_cost", "line_figure", ""};
    if (reading && role == KitchenRole::Cook && withMoney.contains(table))
        return mayNot(role, QStringLiteral("see prices or costs"));
    return mayNot(role,
                  (reading ? QStringLiteral("see ") : QStringLiteral("change ")) + subjectOf(table, role));
}

} // namespace pantrio::KitchenRoles
