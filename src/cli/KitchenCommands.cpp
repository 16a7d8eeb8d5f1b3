/*
 * Builds the commands that export, check, compact, copy, back up and restore a kitchen. Each
 * Command joins its usage text, operands and options to a handler, and kitchenCommands hands out
 * the list. The handlers check their own option rules before they open or change a kitchen, then
 * leave the work to the store and costing classes and report the result. Bad arguments leave as
 * UsageError and failed work as StoreError. Where a change was made but could not be reported, the
 * message says that it was made.
 */
#include "KitchenCommands.h"

#include "CliOutput.h"
#include "KitchenOutput.h"
#include "app/DataPaths.h"
#include "app/ProgramState.h"
#include "app/SafetyBackup.h"
#include "costing/CostExport.h"
#include "costing/CostSpreadsheet.h"
#include "costing/KitchenCheck.h"
#include "costing/MenuCostExport.h"
#include "costing/NutritionExport.h"
#include "costing/RecipePricedItems.h"
#include "format/NumberText.h"
#include "records/RecordNames.h"
#include "store/Database.h"
#include "store/KitchenBackup.h"
#include "store/KitchenCopy.h"
#include "store/KitchenRole.h"
#include "store/OptionsRecord.h"
#include "store/ServerConnection.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <QFile>
#include <QFileInfo>

namespace pantrio::cli {

namespace {

// Shared by costs and menu-cost; menus picks the exporter and whether --menu is looked at.
int exportCosts(const Arguments& args, bool menus) {
    const QString format = args.value(QStringLiteral("format"), QStringLiteral("csv"));
    const QString output = args.value(QStringLiteral("output"));
    // Refused before the kitchen is opened, because opening it may already recalculate prices.
    if (format == QLatin1String("xlsx") && output.isEmpty())
        throw UsageError{QStringLiteral("a spreadsheet needs --output FILE")};
    // Set by costedKitchenOf. It matters only for the failure text below, which must not hide that
    // prices in the kitchen have changed.
    bool recalculated = false;
    Database db = costedKitchenOf(args.operands[0], args.has(QStringLiteral("recalc")), &recalculated);
    // Stays empty without --menu, and the export then covers every menu.
    std::optional<qint64> menu;
    if (menus && args.has(QStringLiteral("menu")))
        menu = RecordNames::find(db, RecordKind::Menu, args.value(QStringLiteral("menu"))).key;
    const QString failed =
        recalculated ? QStringLiteral("the kitchen was recalculated, but the costs could not be written: ")
                     : QStringLiteral("the costs could not be written: ");
    // For xlsx this yields Csv, but the value goes unused then, as the spreadsheet has its own
    // writer below.
    const CostExport::Format as =
        format == QLatin1String("json") ? CostExport::Format::Json : CostExport::Format::Csv;
    // Captures by reference, so it must run before this function returns; writeOut below does
    // that.
    const auto write = [&](QIODevice& out) {
        return menus ? MenuCostExport::write(db, out, as, menu) : CostExport::write(db, out, as);
    };
    // Only the writing is wrapped. A failure to open the kitchen or to find the menu happens
    // earlier and keeps its own text, without the prefix about costs.
    try {
        // This branch does not look at menus and writes recipe costs. The option list of menu-cost
        // must therefore go on leaving xlsx out of its choices.
        if (format == QLatin1String("xlsx"))
            CostSpreadsheet::write(db, output);
        else
            writeOut(output, write);
    } catch (const StoreError& error) {
        throw StoreError(failed + error.text());
    }
    return Done;
}

// The handler passes false for menus, so exportCosts writes recipe costs. xlsx is a choice here
// but not in menu-cost.
Command costs() {
    return {
        QStringLiteral("costs"),
        QStringLiteral(
            "Usage: pantrio-cli costs DIR [--format csv|json|xlsx] [--output FILE] [--recalc]\n"
            "  Prints every recipe's food cost from the kitchen of the program directory DIR, or writes\n"
            "  it to FILE, whole or not at all (a spreadsheet needs one). The costs are those the Costing\n"
            "  tab shows: the items priced from recipes are recalculated first when the kitchen says\n"
            "  they wait for it (a read-only kitchen is costed from its prices as they stand);\n"
            "  --recalc recalculates them whatever the kitchen says. incomplete_lines counts a recipe's\n"
            "  lines without a true cost (an item with no price, no unit, or a unit that cannot be\n"
            "  converted): a cost built on them is incomplete.\n") +
            statuses,
        {QStringLiteral("DIR")},
        1,
        {{QStringLiteral("format"), true, {"csv", "json", "xlsx"}},
         {QStringLiteral("output")},
         {QStringLiteral("recalc"), false}},
        [](const Arguments& args) { return exportCosts(args, false); }};
}

// The handler passes true for menus. The format choices stop at csv and json because exportCosts
// has no spreadsheet of menus.
Command menuCost() {
    return {
        QStringLiteral("menu-cost"),
        QStringLiteral(
            "Usage: pantrio-cli menu-cost DIR [--menu NAME] [--format csv|json] [--output FILE] [--recalc]\n"
            "  Prints the a la carte and banquet costing of every menu of the kitchen of the program\n"
            "  directory DIR, or of the menus named NAME, or writes it to FILE. The costs are those the\n"
            "  Menu Detail window shows; --recalc recalculates the items priced from recipes first\n"
            "  whatever the kitchen says. incomplete_lines counts the lines without a true cost of a\n"
            "  dish's recipe, and of all a menu's dishes.\n") +
            statuses,
        {QStringLiteral("DIR")},
        1,
        {{QStringLiteral("menu")},
         {QStringLiteral("format"), true, {"csv", "json"}},
         {QStringLiteral("output")},
         {QStringLiteral("recalc"), false}},
        [](const Arguments& args) { return exportCosts(args, true); }};
}

Command nutrition() {
    return {QStringLiteral("nutrition"),
            QStringLiteral(
                "Usage: pantrio-cli nutrition DIR [--name RECIPE] [--format csv|json] [--output FILE]\n"
                "  Prints every recipe's nutrition per yield unit from the kitchen of the program directory\n"
                "  DIR, or that of the recipes named RECIPE, or writes it to FILE, whole or not at all. A\n"
                "  line counts its item's figures per 100 g, weighed through the conversion factor of its\n"
                "  unit; an item priced from a recipe brings that recipe's. incomplete_lines counts the\n"
                "  lines that could not be counted (no figures, or a unit that cannot be weighed): figures\n"
                "  built without them are incomplete.\n") +
                statuses,
            {QStringLiteral("DIR")},
            1,
            {{QStringLiteral("name")},
             {QStringLiteral("format"), true, {"csv", "json"}},
             {QStringLiteral("output")}},
            [](const Arguments& args) {
                // Opened with kitchenOf, where costs and check use costedKitchenOf: no
                // recalculation is asked for, since the output is nutrition figures and not
                // prices.
                Database db = kitchenOf(args.operands[0]);
                // Empty means every recipe; --name narrows the export.
                std::optional<qint64> recipe;
                if (args.has(QStringLiteral("name")))
                    recipe =
                        RecordNames::find(db, RecordKind::Recipe, args.value(QStringLiteral("name"))).key;
                // Without --format the value is not "json", so CSV is the default.
                const bool json = args.value(QStringLiteral("format")) == QLatin1String("json");
                // As in exportCosts, the prefix is added to failures of the writing alone; a
                // failed lookup of the recipe has already left by then.
                try {
                    writeOut(args.value(QStringLiteral("output")),
                             [&](QIODevice& out) { return NutritionExport::write(db, out, json, recipe); });
                } catch (const StoreError& error) {
                    throw StoreError(QStringLiteral("the nutrition could not be written: ") + error.text());
                }
                return int(Done);
            }};
}

Command check() {
    return {QStringLiteral("check"),
            QStringLiteral(
                "Usage: pantrio-cli check DIR [--older-than DAYS]\n"
                "  Lists what keeps the food cost of the kitchen of the program directory DIR from being\n"
                "  right, a line per finding, and prices older than DAYS when asked. Silent on a clean\n"
                "  kitchen, for a nightly job.\n"
                "Exit status: 0 nothing to report, 3 findings listed, 1 failed, 2 arguments not\n"
                "understood.\n"),
            {QStringLiteral("DIR")},
            1,
            {{QStringLiteral("older-than")}},
            [](const Arguments& args) {
                KitchenCheckOptions options;
                if (args.has(QStringLiteral("older-than"))) {
                    bool number = false;
                    const int days = args.value(QStringLiteral("older-than")).toInt(&number);
                    // toInt clears number for text that is no integer and for one too large for an
                    // int, so "ten", "-1" and "99999999999" are all refused, while 0 is accepted.
                    // This comes before the kitchen is opened, so a typing error costs no
                    // recalculation.
                    if (!number || days < 0)
                        throw UsageError{QStringLiteral("--older-than takes a number of days, not \"%1\"")
                                             .arg(args.value(QStringLiteral("older-than")))};
                    options.olderThanDays = days;
                }
                // Opened as for costs, so that items priced from recipes are brought up to date
                // before the check judges them.
                Database db = costedKitchenOf(args.operands[0]);
                // Written as they are found, a few thousand at a time, never all held at once.
                QString text;
                // Counted apart from text, which is emptied at each flush and cannot tell at the
                // end whether there were findings.
                qint64 found = 0;
                bool written = true;
                // After a failed print the && skips later prints, so no block follows a gap in the
                // output. The text is cleared all the same, which keeps memory bounded while the
                // check runs to its end.
                const auto flush = [&] {
                    written = written && print(text);
                    text.clear();
                };
                KitchenCheck::run(db, options, [&](const KitchenFinding& finding) {
                    // The line break is added after terminalText has handled the finding, so it is
                    // not part of what that function sees.
                    text += terminalText(finding.text) + u'\n';
                    ++found;
                    // Measured in UTF-16 units after the append, so a block can exceed 65536 by
                    // part of a line. With lines of 60 units including the break, 1092 make 65520
                    // and the 1093rd triggers the flush.
                    if (text.size() > 64 * 1024)
                        flush();
                });
                // Writes the remainder, which is everything when the findings stayed under the
                // limit. It must come before written is tested.
                flush();
                // Takes precedence over the status below: a list that was cut short must not pass
                // for a complete one.
                if (!written)
                    throw StoreError(QStringLiteral("the findings could not be written to standard output"));
                return found == 0 ? Done : ToReport;
            }};
}

// Safe to stop at any point: the kitchen is either as it was or compacted.
Command compact() {
    return {
        QStringLiteral("compact"),
        QStringLiteral("Usage: pantrio-cli compact DIR\n"
                       "  Compacts the kitchen database of the program directory DIR in place (on a server:\n"
                       "  vacuums the kitchen's tables). Safe to stop at any point.\n") +
            statuses,
        {QStringLiteral("DIR")},
        1,
        {},
        [](const Arguments& args) {
            ProgramState state = ProgramState::forProgramDir(args.operands[0]);
            // Comes first because the backup and the opening below both work from this state.
            DataPaths::find(state);
            // Runs before the database is opened for compacting; if it throws, the kitchen is not
            // compacted.
            SafetyBackup::before(state, QStringLiteral("compacting"));
            Database db = DataPaths::openKitchen(state);
            db.compact();
            // The same call to compact serves a file and a server, so only the wording differs.
            if (!print((db.isServer() ? QStringLiteral("Vacuumed the kitchen on ")
                                      : QStringLiteral("Compacted ")) +
                       db.path() + u'\n'))
                throw StoreError(QStringLiteral(
                    "the kitchen was compacted, but this could not be reported on standard output"));
            return Done;
        }};
}

// Copies a kitchen between its file and a server; the source is only read, and the new file is whole
// or not there.
int migrate(const Arguments& args) {
    const bool toServer = args.has(QStringLiteral("to"));
    // Equal values mean both options or neither: true == true and false == false are refused, and
    // exactly one of them passes.
    if (toServer == args.has(QStringLiteral("from")))
        throw UsageError{QStringLiteral("give either --to SERVER or --from SERVER")};
    // With --to the kitchen file is the source and its place is given by DIR, so an output name
    // would have no meaning.
    if (toServer && args.has(QStringLiteral("output")))
        throw UsageError{QStringLiteral("--output goes with --from only")};
    const QString server = args.value(toServer ? QStringLiteral("to") : QStringLiteral("from"));
    // All checks of the arguments end before the program directory is read or a server is
    // contacted.
    if (!ServerConnection::namesServer(server))
        throw UsageError{QStringLiteral("\"%1\" is no connection to a server").arg(server)};
    // A password on the command line shows in the process list to every user of the machine.
    if (ServerConnection::holdsPassword(server))
        throw UsageError{OptionsRecord::passwordRefusal()};
    ProgramState state = ProgramState::forProgramDir(args.operands[0]);
    DataPaths::find(state);
    // The source with --to, the target with --from. The default name is joined to dataPath without
    // a separator, so dataPath has to end with one.
    const QString file =
        toServer ? DataPaths::kitchenFile(state)
                 : args.value(QStringLiteral("output"), state.dataPath + DataPaths::kitchenFileName);
    QList<KitchenCopy::TableRows> counts;
    // The file is opened before the server is contacted, so a kitchen that cannot be opened fails
    // without a connection.
    if (toServer) {
        Database from = Database::open(file);
        Database to = Database::connect(server);
        counts = KitchenCopy::copy(from, to);
    } else {
        // Tested before connecting, so an existing kitchen is refused at once and not after a long
        // copy.
        if (QFileInfo::exists(file))
            throw StoreError(QStringLiteral("The file %1 already exists; nothing was changed.").arg(file));
        // Written beside its place and moved there whole.
        const QString part = file + QStringLiteral(".part");
        // Clears what an interrupted run may have left. The result is ignored because usually
        // there is no such file.
        QFile::remove(part);
        // Both databases live inside this block, so they are destroyed before the part file is
        // removed or renamed. Moving them out would keep the file in use during the rename, which
        // Windows refuses.
        try {
            Database from = Database::connect(server);
            Database to = Database::create(part);
            counts = KitchenCopy::copy(from, to);
        } catch (const StoreError&) {
            // Drops the incomplete copy, then passes the original error on unchanged.
            QFile::remove(part);
            throw;
        }
        // QFile::rename does not overwrite. If a file has appeared under the target name since the
        // test above, the rename fails, that file stays and the copy is removed.
        if (!QFile::rename(part, file)) {
            QFile::remove(part);
            throw StoreError(QStringLiteral("The file %1 cannot be written; nothing was changed.").arg(file));
        }
    }
    QString text;
    for (const KitchenCopy::TableRows& table : counts)
        text += QStringLiteral("%1: %2 rows\n").arg(table.table).arg(table.rows);
    // Source first, then target, so both choices turn on toServer in opposite ways. The server is
    // shown through described, not as the string that was typed.
    text += QStringLiteral("Copied the kitchen %1 to %2\n")
                .arg(toServer ? file : ServerConnection::described(server),
                     toServer ? ServerConnection::described(server) : file);
    if (!print(text))
        throw StoreError(
            QStringLiteral("the kitchen was copied, but this could not be reported on standard output"));
    return Done;
}

// The option list cannot express that --to and --from exclude each other or that --output needs
// --from; migrate checks both itself.
Command migrateCommand() {
    return {QStringLiteral("migrate"),
            QStringLiteral(
                "Usage: pantrio-cli migrate DIR --to SERVER\n"
                "       pantrio-cli migrate DIR --from SERVER [--output FILE]\n"
                "  --to copies the kitchen file of the program directory DIR into the empty PostgreSQL\n"
                "  database SERVER (a connection string or URI) and checks every table's rows; the file is\n"
                "  left as it was. --from copies the kitchen on SERVER into a new kitchen file: FILE, or\n"
                "  Pantrio.mdb in the data directory of DIR. SERVER holds no password: ~/.pgpass does.\n") +
                statuses,
            {QStringLiteral("DIR")},
            1,
            {{QStringLiteral("to")}, {QStringLiteral("from")}, {QStringLiteral("output")}},
            migrate};
}

// A consistent copy of the kitchen, taken while it is in use.
int backup(const Arguments& args) {
    ProgramState state = ProgramState::forProgramDir(args.operands[0]);
    DataPaths::find(state);
    // Only paths are handed over, and no Database is opened here. Without --to the third argument
    // is empty, and the backup gets its dated name under Backups.
    const KitchenBackup::Made made =
        KitchenBackup::byHand(state.kitchenPath, state.dataPath, args.value(QStringLiteral("to")));
    QString text = QStringLiteral("Backed up the kitchen to %1 (%2 bytes)\n").arg(made.path).arg(made.bytes);
    // Empty when no folder of files came with the backup; the second line of the report is then
    // left out.
    if (!made.filesFolder.isEmpty())
        text += QStringLiteral("and its %1 to %2\n")
                    .arg(NumberText::counted(made.files, "file", "files"), made.filesFolder);
    if (!print(text))
        throw StoreError(
            QStringLiteral("the backup was made, but this could not be reported on standard output"));
    return Done;
}

// --to is optional here, unlike --from in restore, because a backup has a default place.
Command backupCommand() {
    return {QStringLiteral("backup"),
            QStringLiteral(
                "Usage: pantrio-cli backup DIR [--to FILE]\n"
                "  Writes a consistent copy of the kitchen of the program directory DIR while it is in\n"
                "  use: FILE, or Backups/Pantrio-YYYY-MM-DD-HHMM.mdb in its data directory, with the\n"
                "  data directory's files (menu cards, articles, pictures, attached files) in a folder\n"
                "  beside it (.files). The copy is checked and only then given its name. A kitchen on\n"
                "  a server is dumped with pg_dump in its custom format (.dump).\n") +
                statuses,
            {QStringLiteral("DIR")},
            1,
            {{QStringLiteral("to")}},
            backup};
}

int restore(const Arguments& args) {
    // Declaring the option does not make it compulsory, so its absence is caught here, before the
    // program directory is looked at.
    if (!args.has(QStringLiteral("from")))
        throw UsageError{QStringLiteral("--from FILE is missing: the backup to restore")};
    ProgramState state = ProgramState::forProgramDir(args.operands[0]);
    DataPaths::find(state);
    // Restoring replaces a kitchen file, which a kitchen on a server does not have. Refused before
    // anything is touched, as the message promises.
    if (ServerConnection::namesServer(state.kitchenPath))
        throw StoreError(
            QStringLiteral("The kitchen is on a server: restore its dump there with pg_restore. Nothing was "
                           "changed."));
    const QString from = args.value(QStringLiteral("from"));
    // The returned value describes the copy kept of the kitchen as it was, not the backup that was
    // restored. Its path is reported below because restoring that copy is the way back.
    const KitchenBackup::Made before = KitchenBackup::restore(state.kitchenPath, state.dataPath, from);
    if (!print(QStringLiteral("Restored the kitchen %1 from %2\nThe kitchen as it was is kept as %3\n")
                   .arg(state.kitchenPath, from, before.path)))
        throw StoreError(
            QStringLiteral("the kitchen was restored, but this could not be reported on standard output"));
    return Done;
}

Command restoreCommand() {
    return {QStringLiteral("restore"),
            QStringLiteral(
                "Usage: pantrio-cli restore DIR --from FILE\n"
                "  Puts the backup FILE in place of the kitchen of the program directory DIR, with the\n"
                "  files of its .files folder. It refuses a file that is no kitchen or fails its\n"
                "  integrity check, and a kitchen that a program has open. The kitchen as it was is\n"
                "  kept first as Backups/Pantrio-before-restore-....mdb: restoring that undoes it.\n") +
                statuses,
            {QStringLiteral("DIR")},
            1,
            {{QStringLiteral("from")}},
            restore};
}

} // namespace

// The place where these commands become known outside the unnamed namespace; a new one has to be
// added to this list to be reachable.
QList<Command> kitchenCommands() {
    return {costs(),   menuCost(),       nutrition(),     check(),
            compact(), migrateCommand(), backupCommand(), restoreCommand()};
}

} // namespace pantrio::cli
