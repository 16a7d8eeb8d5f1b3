/*
 * Turns the three kitchen roles into PostgreSQL roles, grants and views, and reads a login's role
 * back from the server. `setUp` prepares a kitchen: it creates the roles, completes the tables and
 * runs the statements that `grants` builds from the lists of tables and columns at the top.
 * `grant` then puts a login into a role and refuses to start until the roles exist, so `setUp` has
 * to come first. Going the other way, `roleQuery` has the server name what the current login
 * holds, and `roleIn` reduces such a comma-separated answer to one role, for `logins` too.
 */
#include "store/ServerRoles.h"

#include "store/ChangeHistory.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace pantrio::ServerRoles {

namespace {

// From most rights to least: `roleIn` returns the first match, so this order decides which role a
// login in several is given.
const QList<KitchenRole> roles{KitchenRole::Manager, KitchenRole::Chef, KitchenRole::Cook};

// Serves as the list of grantees or roles in a statement; `logins` splits it again at the same ",
// ".
QString allRoles() {
    QStringList names;
    for (KitchenRole role : roles)
        names << KitchenRoles::serverRole(role);
    return names.join(QStringLiteral(", "));
}

// The tables a chef writes whole.
const QStringList chefWrites{"Recipe",     "FoodCost",    "Prep",     "Menu", "MenuCompile",
                             "MenuDetail", "Information", "Notes",    "Tip",  "InventoryAllergen",
                             "Allergen",   "CountLine",   "Purchase", "Sale", "CostState",
                             "PrepDone",   "SheetColumns"};
// What a chef may not change of the records it writes otherwise: their prices.
const QHash<QString, QStringList> priceColumns{
    {"Inventory", {"Price", "PriceDate", "Conversion_ID", "recipecost"}},
    {"Wine", {"Cost", "SellPrice"}},
};
// What a cook may read, and of it the money left out.
const QStringList cookReads{
    "Recipe",     "FoodCost",    "Prep",      "Menu",     "MenuCompile",       "MenuDetail",
    "Wine",       "Information", "Notes",     "Tip",      "Inventory",         "ConversionItem",
    "Conversion", "Purveyor",    "UnitAlias", "Allergen", "InventoryAllergen", "CostState",
    "ExeList",    "PrepDone"};
// `cookView` matches these names exactly, case included, against the schema's fields, and passes a
// field not listed here through with its value. A new money column in a table the cook reads must
// therefore be added here as well.
const QHash<QString, QStringList> moneyColumns{
    {"Recipe", {"SalesPrice", "TargetFoodCost", "FoodCost", "ServingCost", "TotalCost"}},
    {"FoodCost", {"Price_ID", "FCPrice", "PriceTotal"}},
    {"Inventory", {"Price", "PriceDate"}},
    {"Menu", {"SalesPrice"}},
    {"Wine", {"Cost", "SellPrice"}},
};
// Deleting more than one of these at a time is the data utilities' bulk delete: a manager's.
const QStringList deletedOneByOne{"Recipe", "Inventory", "Menu", "Wine", "Information"};
// The costing functions.
const QStringList costFunctions{"line_figure", "line_cost"};

// As the server names the kitchen's tables and columns (some, like Prep's "column", are words of SQL).
QString serverName(const QString& name) {
    // The schema's mixed-case names exist in lower case on the server, and a quoted name is taken
    // literally, so it has to be lowered first: `MenuDetail` becomes "menudetail".
    return '"' + name.toLower() + '"';
}

// Lists what is allowed rather than what is forbidden, because PostgreSQL cannot take single
// columns back out of a grant on the whole table.
QString columnsOf(const QString& table, const QStringList& leftOut) {
    QStringList columns;
    for (const Schema::Field& f : Schema::kitchenTable(table).fields)
        if (!leftOut.contains(f.name))
            columns << serverName(f.name);
    return columns.join(QStringLiteral(", "));
}

// The cook's view of a table: its columns in order, the money in it always empty. A view of one table
// and its columns passes writes on to the table, as far as its grants allow.
QString cookView(const QString& table) {
    const QStringList money = moneyColumns.value(table);
    QStringList columns;
    // Money columns keep their name, type and place and lose only their value, so queries that
    // name them still run. `SalesPrice` of `Menu` becomes CAST(NULL AS its type) AS "salesprice".
    for (const Schema::Field& f : Schema::kitchenTable(table).fields)
        columns << (money.contains(f.name) ? QStringLiteral("CAST(NULL AS %1) AS %2")
                                                 .arg(Schema::valueType(f, true), serverName(f.name))
                                           : serverName(f.name));
    // Dropped and made anew because CREATE OR REPLACE VIEW cannot remove or reorder columns. The
    // drop also discards the view's grants, so SELECT is granted again here and the cook's write
    // grants must follow later. The view reads the table with its owner's rights, which is why the
    // cook needs none on the table itself.
    return QStringLiteral(
               "DROP VIEW IF EXISTS pantrio_cook.%1; CREATE VIEW pantrio_cook.%1 AS SELECT %2 FROM "
               "public.%1; GRANT SELECT ON pantrio_cook.%1 TO pantrio_cook")
        .arg(serverName(table), columns.join(QStringLiteral(", ")));
}

// PostgreSQL has no CREATE ROLE IF NOT EXISTS, hence the block that looks first. The role cannot
// log in itself; logins become members of it.
QString createRole(KitchenRole role) {
    // Two kitchens of one server set up at once both find it missing; the second is content with the
    // first's.
    return QStringLiteral(
               "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') THEN "
               "CREATE ROLE %1 NOLOGIN; END IF; EXCEPTION WHEN duplicate_object OR unique_violation "
               "THEN NULL; END $$")
        .arg(KitchenRoles::serverRole(role));
}

// Runs once per DELETE statement and counts the rows it removed, in the transition table `gone`.
// One row passes; with two or more, anyone who is neither a manager nor a member of the table's
// owner gets an error, which undoes the whole statement. 42501 is the SQLSTATE for insufficient
// privilege.
const QString refuseBulkDelete =
    QStringLiteral(R"(CREATE OR REPLACE FUNCTION refuse_bulk_delete() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF (SELECT count(*) FROM gone) > 1 AND NOT pg_has_role('pantrio_manager', 'MEMBER')
       AND NOT pg_has_role((SELECT relowner FROM pg_class WHERE oid = TG_RELID), 'MEMBER') THEN
        RAISE EXCEPTION 'bulk delete refused for %', TG_TABLE_NAME USING ERRCODE = '42501';
    END IF;
    RETURN NULL;
END $$)");

// The order matters: old rights are revoked before new ones are given, and the manager's writes to
// `changehistory` are taken back only after the grant on all tables has included them.
QStringList grants() {
    const QString manager = KitchenRoles::serverRole(KitchenRole::Manager);
    const QString chef = KitchenRoles::serverRole(KitchenRole::Chef);
    QStringList sql{
        // Afresh: what an earlier setup granted and this one no longer does is gone.
        "REVOKE ALL ON ALL TABLES IN SCHEMA public FROM PUBLIC, " + allRoles(),
        "REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM PUBLIC, " + allRoles(),
        "GRANT USAGE ON SCHEMA public TO " + allRoles(),
        "GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO " + allRoles(),
        "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + manager,
        "REVOKE INSERT, UPDATE, DELETE ON changehistory FROM " + manager,
        "GRANT SELECT ON ALL TABLES IN SCHEMA public TO " + chef,
    };
    QStringList whole;
    for (const QString& table : chefWrites)
        whole << serverName(table);
    sql << "GRANT INSERT, UPDATE, DELETE ON " + whole.join(QStringLiteral(", ")) + " TO " + chef;
    // `Inventory` and `Wine` are absent from `chefWrites`, so these column grants are the chef's
    // only way to write them: an INSERT or UPDATE naming `Price` is refused. DELETE has no column
    // form and covers the whole row.
    for (auto it = priceColumns.begin(); it != priceColumns.end(); ++it) {
        const QString columns = columnsOf(it.key(), it.value());
        sql << QStringLiteral("GRANT INSERT (%1), UPDATE (%1), DELETE ON %2 TO %3")
                   .arg(columns, serverName(it.key()), chef);
    }
    // The costing functions reach the tables with the caller's rights, which a cook has not: they
    // are not the cook's to call at all.
    sql << QStringLiteral(
               "DO $$ DECLARE f regprocedure; BEGIN FOR f IN SELECT p.oid::regprocedure FROM pg_proc p "
               "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = 'public' AND p.proname "
               "IN ('%1') LOOP EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', f); EXECUTE "
               "format('GRANT EXECUTE ON FUNCTION %s TO %2, %3', f); END LOOP; END $$")
               .arg(costFunctions.join(QStringLiteral("', '")), manager, chef);
    sql << QStringLiteral("CREATE SCHEMA IF NOT EXISTS pantrio_cook")
        << QStringLiteral("GRANT USAGE ON SCHEMA pantrio_cook TO pantrio_cook");
    for (const QString& table : cookReads)
        sql << cookView(table);
    // These need the views made just above. A cook updates only the named column of `inventory`
    // and `tip`, but adds and deletes whole rows in `notes` and `prepdone`.
    sql << QStringLiteral("GRANT INSERT, UPDATE, DELETE ON pantrio_cook.notes TO pantrio_cook")
        << QStringLiteral("GRANT UPDATE (\"count\") ON pantrio_cook.inventory TO pantrio_cook")
        << QStringLiteral("GRANT UPDATE (\"show\") ON pantrio_cook.tip TO pantrio_cook")
        << QStringLiteral("GRANT INSERT, DELETE ON pantrio_cook.prepdone TO pantrio_cook");
    // The function must exist before the triggers that call it.
    sql << refuseBulkDelete;
    for (const QString& table : deletedOneByOne)
        sql << QStringLiteral(
                   "DROP TRIGGER IF EXISTS %2_one_at_a_time ON %1; CREATE TRIGGER %2_one_at_a_time AFTER "
                   "DELETE ON %1 REFERENCING OLD TABLE AS gone FOR EACH STATEMENT EXECUTE FUNCTION "
                   "refuse_bulk_delete()")
                   .arg(serverName(table), table.toLower());
    return sql;
}

bool isLoginName(const QString& login) {
    // PostgreSQL cuts names off after 63 bytes, and each character allowed here takes one byte.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_.@-]{1,63}$"));
    return name.match(login).hasMatch();
}

} // namespace

// Without a recipe table `to_regclass` gives Null, so the owner part is empty, and `concat_ws`
// leaves out Null parts along with their comma. A superuser counts as a member of every role and
// so is answered as owner.
QString roleQuery() {
    return QStringLiteral(
               "SELECT concat_ws(',', (SELECT 'owner' FROM pg_class WHERE oid = to_regclass('public.recipe') "
               "AND pg_has_role(relowner, 'MEMBER')), (SELECT string_agg(rolname, ',') FROM pg_roles WHERE "
               "rolname IN ('%1') AND pg_has_role(oid, 'MEMBER')))")
        .arg(QStringList{KitchenRoles::serverRole(KitchenRole::Manager),
                         KitchenRoles::serverRole(KitchenRole::Chef),
                         KitchenRoles::serverRole(KitchenRole::Cook)}
                 .join(QStringLiteral("', '")));
}

KitchenRole roleIn(const QString& answer) {
    const QStringList held = answer.split(u',');
    // Ownership outweighs any role: "owner,pantrio_chef" gives `Unrestricted`.
    if (held.contains(QLatin1String("owner")))
        return KitchenRole::Unrestricted;
    // The role of most rights: a login in several has them all.
    for (KitchenRole role : roles)
        if (held.contains(KitchenRoles::serverRole(role)))
            return role;
    return KitchenRole::Unrestricted;
}

void setUp(Database& db) {
    if (!db.isServer())
        throw StoreError(
            QStringLiteral("A kitchen file has no roles: it is one computer's, used by one person."));
    if (!db.hasTable(QStringLiteral("Recipe")))
        throw StoreError(
            QStringLiteral("%1 holds no kitchen yet: copy one there first (pantrio-cli migrate).")
                .arg(db.path()));
    // Roles belong to the whole server, not to one database, so another kitchen's setup may
    // already have made them. They must exist before the grants name them.
    for (KitchenRole role : roles)
        db.execAsWritten(createRole(role));
    Transaction change(db);
    // GRANT ON ALL TABLES reaches only the tables present at that moment, so missing ones are
    // added before `grants` runs.
    for (const Schema::Table& table : Schema::kitchenTables())
        if (!table.isWorkTable)
            Schema::addTableIfMissing(db, table.name);
    ChangeHistory::keep(db);
    for (const QString& sql : grants())
        db.execAsWritten(sql);
    change.commit();
}

QString grant(Database& db, const QString& login, KitchenRole role) {
    if (!db.isServer())
        throw StoreError(
            QStringLiteral("A kitchen file has no roles: it is one computer's, used by one person."));
    if (!isLoginName(login))
        throw StoreError(
            QStringLiteral("\"%1\" is no login name this program gives a role: use letters, digits and "
                           "_ . @ - only.")
                .arg(login));
    Statement known = db.prepare(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"));
    // `setUp` creates the cook's role last, so finding it stands for all three.
    known.bind(1, KitchenRoles::serverRole(KitchenRole::Cook));
    if (!known.step())
        throw StoreError(
            QStringLiteral("The server has no kitchen roles yet: run pantrio-cli roles DIR --setup "
                           "as the kitchen's owner first."));
    // Quoted, the name keeps its capitals and may hold characters such as . @ and - that a bare
    // SQL name may not.
    const QString who = '"' + login + '"';
    QString remark;
    Transaction change(db);
    Statement exists = db.prepare(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"));
    exists.bind(1, login);
    if (!exists.step()) {
        db.execAsWritten(QStringLiteral("CREATE ROLE %1 LOGIN").arg(who));
        remark +=
            QStringLiteral("Made the login %1 without a password: give it one (in psql: \\password %1).\n")
                .arg(login);
    }
    // Clears earlier memberships so that the login ends up in the new role alone: a chef made cook
    // would otherwise keep the chef's rights. Revoking a role the login does not hold only brings
    // a warning.
    db.execAsWritten(QStringLiteral("REVOKE %1 FROM %2").arg(allRoles(), who));
    // A manager hands the roles out in turn.
    db.execAsWritten(role == KitchenRole::Manager
                         ? QStringLiteral("GRANT %1 TO %2 WITH ADMIN OPTION").arg(allRoles(), who)
                         : QStringLiteral("GRANT %1 TO %2").arg(KitchenRoles::serverRole(role), who));
    // So that a cook's own tools (psql, a script) read the kitchen as the program does.
    try {
        // A transaction of its own, because after an error PostgreSQL refuses further commands
        // until a rollback. When the statement fails, `path` is destroyed before the handler runs,
        // and `change` can still commit the membership.
        Transaction path(db);
        db.execAsWritten(
            QStringLiteral(
                "DO $$ BEGIN EXECUTE format('ALTER ROLE %I IN DATABASE %I %s', '%1', current_database(), "
                "'%2'); END $$")
                .arg(login, role == KitchenRole::Cook
                                ? QStringLiteral("SET search_path = pantrio_cook, public")
                                : QStringLiteral("RESET search_path")));
        path.commit();
    } catch (const StoreError& e) {
        // Only this cause is tolerated, and only a cook's login gets a remark about it, since the
        // other roles need no special path. Any other error ends the whole grant.
        if (e.cause() != StoreError::Cause::ReadOnly)
            throw;
        if (role == KitchenRole::Cook)
            remark +=
                QStringLiteral("The search path of %1 could not be set (%2): outside Pantrio it reads the "
                               "kitchen after SET search_path = pantrio_cook, public.\n")
                    .arg(login, e.text());
    }
    change.commit();
    return remark;
}

QList<Login> logins(Database& db) {
    Statement rows = db.prepare(
        QStringLiteral(
            "SELECT m.rolname, string_agg(r.rolname, ',') FROM pg_auth_members a JOIN pg_roles r ON "
            "r.oid = a.roleid JOIN pg_roles m ON m.oid = a.member WHERE r.rolname IN ('%1') GROUP BY "
            "m.rolname ORDER BY m.rolname")
            .arg(allRoles().split(QStringLiteral(", ")).join(QStringLiteral("', '"))));
    QList<Login> found;
    // A manager is a member of all three roles, yet `roleIn` shows it once, as manager. The query
    // never yields "owner", so an owner is listed here only by a role it was given.
    while (rows.step())
        found.append({rows.text(0), roleIn(rows.text(1))});
    return found;
}

} // namespace pantrio::ServerRoles
