/*
 * Handles two commands: one sets up, grants and lists the roles of a kitchen on a server, the
 * other prints the recorded changes. Both handlers settle their arguments first, throwing
 * UsageError for what does not fit, and only then open the kitchen through kitchenOf and leave the
 * work to ServerRoles or ChangeHistory. The two functions at the end describe the commands, and
 * the handlers count on the option values listed there.
 */
#include "RolesCommands.h"

#include "CliOutput.h"
#include "KitchenOutput.h"
#include "costing/PriceListDates.h"
#include "store/ChangeHistory.h"
#include "store/Database.h"
#include "store/ServerRoles.h"
#include "store/StoreError.h"

#include <QIODevice>

#include <algorithm>

namespace pantrio::cli {

namespace {

int roles(const Arguments& args) {
    // Each switch counts as 0 or 1, so a sum of exactly 1 rules out both no action and several.
    // `--setup --list` adds up to 2 and is refused.
    const int actions = int(args.has(QStringLiteral("setup"))) + int(args.has(QStringLiteral("grant"))) +
                        int(args.has(QStringLiteral("list")));
    if (actions != 1)
        throw UsageError{QStringLiteral("give one of --setup, --grant LOGIN --role ROLE and --list")};
    // Catches half a pair in either direction. `--list --role cook` passes the count above with 1,
    // but has a role without a grant and is refused here.
    if (args.has(QStringLiteral("grant")) != args.has(QStringLiteral("role")))
        throw UsageError{QStringLiteral("--grant LOGIN goes with --role manager|chef|cook")};
    Database db = kitchenOf(args.operands[0]);
    if (!db.isServer())
        throw StoreError(QStringLiteral("The kitchen %1 is a file, which has no roles: it is one computer's, "
                                        "used by one person. Roles are for a kitchen on a server.")
                             .arg(db.path()));
    // The three actions fill one text that is printed once at the end, so a failing standard
    // output is dealt with in one place.
    QString text;
    if (args.has(QStringLiteral("setup"))) {
        ServerRoles::setUp(db);
        text = QStringLiteral("Set up the roles manager, chef and cook on the kitchen %1\n").arg(db.path());
    } else if (args.has(QStringLiteral("grant"))) {
        const QString login = args.value(QStringLiteral("grant"));
        // The result is dereferenced without a test, so each value that rolesCommand lists for
        // --role must be a name KitchenRoles::named knows. Add a role in both places.
        const KitchenRole role = *KitchenRoles::named(args.value(QStringLiteral("role")));
        text =
            ServerRoles::grant(db, login, role) +
            QStringLiteral("%1 is a %2 of the kitchen %3\n").arg(login, KitchenRoles::name(role), db.path());
    } else {
        for (const ServerRoles::Login& login : ServerRoles::logins(db))
            text += login.name + QStringLiteral("  ") + KitchenRoles::name(login.role) + u'\n';
    }
    // A setup or a grant has already taken effect here, so the error says that it was done; the
    // failure does not mean that the server is unchanged.
    if (!print(terminalText(text)))
        throw StoreError(QStringLiteral("it was done, but this could not be reported on standard output"));
    return Done;
}

// Builds a filter from the options given and leaves the rest of it at its defaults. The table has
// to be settled before the key, because a key is accepted only when the filter already names a
// table.
int history(const Arguments& args) {
    ChangeHistory::Filter filter;
    if (args.has(QStringLiteral("table"))) {
        const QString table = args.value(QStringLiteral("table"));
        // The iterators compared here come from separate calls, so recordedTables() has to return
        // a reference to one and the same list.
        const auto known =
            std::find_if(ChangeHistory::recordedTables().begin(), ChangeHistory::recordedTables().end(),
                         [&](const QString& t) { return t.compare(table, Qt::CaseInsensitive) == 0; });
        if (known == ChangeHistory::recordedTables().end())
            throw UsageError{QStringLiteral("--table takes one of %1, not \"%2\"")
                                 .arg(ChangeHistory::recordedTables().join(QStringLiteral(", ")), table)};
        // Keeps the recorded spelling, not the typed one: `--table foodcost` sets FoodCost.
        filter.table = *known;
    }
    if (args.has(QStringLiteral("key"))) {
        // A number alone would not tell recipe 12 from menu 12.
        if (filter.table.isEmpty())
            throw UsageError{QStringLiteral("--key K goes with --table T")};
        bool whole = false;
        // toLongLong clears `whole` for text such as `12a` or `1.5` and for a number beyond 64
        // bits, so a half-read value never becomes the key.
        filter.key = args.value(QStringLiteral("key")).toLongLong(&whole);
        if (!whole)
            throw UsageError{
                QStringLiteral("--key takes a record's number, not \"%1\"").arg(args.value("key"))};
    }
    if (args.has(QStringLiteral("since"))) {
        // MonthDay settles dates with slashes: 12/7/2026 is the seventh of December, the same day
        // as 2026-12-07.
        filter.since = PriceListDates::read(args.value(QStringLiteral("since")), DateOrder::MonthDay);
        if (!filter.since.isValid())
            throw UsageError{QStringLiteral("--since takes a day, as 2026-12-07 or 12/7/2026, not \"%1\"")
                                 .arg(args.value(QStringLiteral("since")))};
    }
    Database db = kitchenOf(args.operands[0]);
    const QList<ChangeHistory::Change> changes = ChangeHistory::changes(db, filter);
    // Without --format the comparison fails and text is chosen. Only the text goes through
    // terminalText; the JSON keeps the bytes it was built with.
    const QByteArray bytes = args.value(QStringLiteral("format")) == QLatin1String("json")
                                 ? ChangeHistory::json(changes)
                                 : terminalText(ChangeHistory::text(changes)).toUtf8();
    // An empty output name makes writeOut use standard output. Comparing with the full size turns
    // a short write into a failure.
    writeOut(args.value(QStringLiteral("output")),
             [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); });
    return Done;
}

} // namespace

Command rolesCommand() {
    return {
        QStringLiteral("roles"),
        QStringLiteral(
            "Usage: pantrio-cli roles DIR --setup\n"
            "       pantrio-cli roles DIR --grant LOGIN --role manager|chef|cook\n"
            "       pantrio-cli roles DIR --list\n"
            "  Who may do what on the kitchen server of the program directory DIR; the server enforces it.\n"
            "  --setup (by the kitchen's owner, who may create roles; again after an update) makes the\n"
            "  server's roles pantrio_manager, pantrio_chef and pantrio_cook and grants each its rights.\n"
            "  --grant makes LOGIN a member of that role alone (a login the server lacks is made, without\n"
            "  a password). --list shows each login in a role, with its role.\n"
            "  manager: everything. chef: recipes, prep lists, menus, wines, articles, notes, counts and\n"
            "  orders; reads prices and costs, changes no price, purveyor or conversion factor, and\n"
            "  deletes one record at a time. cook: reads recipes, prep lists, menus, articles and notes,\n"
            "  writes notes and counts, and sees no price or cost.\n") +
            statuses,
        {QStringLiteral("DIR")},
        1,
        {{QStringLiteral("setup"), false},
         {QStringLiteral("grant")},
         {QStringLiteral("role"),
          true,
          {QStringLiteral("manager"), QStringLiteral("chef"), QStringLiteral("cook")}},
         {QStringLiteral("list"), false}},
        roles};
}

// The help writes the table names out by hand, whereas history checks against recordedTables(). A
// newly recorded table is accepted at once but has to be added here to be mentioned.
Command historyCommand() {
    return {QStringLiteral("history"),
            QStringLiteral(
                "Usage: pantrio-cli history DIR [--table T] [--key K] [--since DATE] [--format text|json]\n"
                "                           [--output FILE]\n"
                "  The changes to the kitchen's prices, recipes, menus, inventory items and purveyors,\n"
                "  newest first: when (UTC), who, which record, which field, before and after. --table\n"
                "  keeps one table's (Recipe, FoodCost, Prep, Menu, MenuCompile, MenuDetail, Inventory,\n"
                "  InventoryAllergen, Price, Purveyor, Wine, Information); with --key, that record's and\n"
                "  its parts' (a recipe's lines and prep items, a menu's dishes, an item's prices).\n"
                "  --since keeps those from that day (2026-12-07 or 12/7/2026) on. JSON is a list of\n"
                "  {\"at\", \"who\", \"table\", \"key\", \"field\", \"before\", \"after\"}.\n") +
                statuses,
            {QStringLiteral("DIR")},
            1,
            {{QStringLiteral("table")},
             {QStringLiteral("key")},
             {QStringLiteral("since")},
             {QStringLiteral("format"), true, {QStringLiteral("text"), QStringLiteral("json")}},
             {QStringLiteral("output")}},
            history};
}

} // namespace pantrio::cli
