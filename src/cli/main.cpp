// pantrio-cli: tools that work on Pantrio's files without opening a window.

#include "CliOutput.h"
#include "ImportPricesCommand.h"
#include "ReportCommand.h"
#include "app/DataPaths.h"
#include "app/ProgramDirectory.h"
#include "app/ProgramState.h"
#include "costing/CostExport.h"
#include "costing/CostSpreadsheet.h"
#include "costing/KitchenCheck.h"
#include "costing/MenuCostExport.h"
#include "costing/RecipePricedItems.h"
#include "store/Database.h"
#include "store/KitchenCopy.h"
#include "store/OptionsRecord.h"
#include "store/ServerConnection.h"
#include "store/StoreError.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

const char* usage =
    "Usage:\n"
    "  pantrio-cli init DIR   lay out a ready program directory in DIR:\n"
    "                         DIR/Options.mdb and DIR/Data/Pantrio.mdb with a sample kitchen\n"
    "  pantrio-cli costs DIR [--format csv|json|xlsx] [--output FILE] [--recalc]\n"
    "                         print every recipe's food cost from the kitchen of the program\n"
    "                         directory DIR, or write it to FILE (a spreadsheet needs one);\n"
    "                         --recalc first reprices the items priced from recipes\n"
    "  pantrio-cli menu-cost DIR [--menu NAME] [--format csv|json] [--output FILE] [--recalc]\n"
    "                         print the a la carte and banquet costing of every menu, or of the\n"
    "                         menus named NAME\n"
    "  pantrio-cli check DIR [--older-than DAYS]\n"
    "                         list what keeps the kitchen's food cost from being right, a line per\n"
    "                         finding (and prices older than DAYS when asked); exits 0 when there\n"
    "                         is nothing to report and 2 when there is\n"
    "  pantrio-cli import-prices DIR FILE --purveyor NAME [options] [--apply]\n"
    "                         hold a purveyor's price list against the kitchen, and apply it when\n"
    "                         asked; pantrio-cli import-prices --help tells the options\n"
    "  pantrio-cli compact DIR\n"
    "                         compact the kitchen database of the program directory DIR in place\n"
    "  pantrio-cli migrate DIR --to SERVER\n"
    "                         copy the kitchen file of the program directory DIR into the empty\n"
    "                         PostgreSQL database SERVER (a connection string or URI, without a\n"
    "                         password: ~/.pgpass holds that) and check every table's rows\n"
    "  pantrio-cli migrate DIR --from SERVER [--output FILE]\n"
    "                         copy the kitchen on SERVER into a new kitchen file: FILE, or\n"
    "                         Pantrio.mdb in the data directory of DIR\n"
    "  pantrio-cli report DIR REPORT --pdf FILE [options]\n"
    "                         write a report of the kitchen as PDF; pantrio-cli report --help\n"
    "                         lists the reports and their options\n";

// Standard error carries the command's own failures only: scripts take anything there as one. The
// toolkit's remarks about its surroundings (a missing runtime folder, fonts) are not failures.
void keepToolkitRemarksOffStderr(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fail(message);
}

struct ExportOptions {
    pantrio::CostExport::Format format = pantrio::CostExport::Format::Csv;
    bool spreadsheet = false; // xlsx instead of the format
    bool recalculate = false;
    QString menu;   // null: every menu
    QString output; // empty: standard output
};

// The options after VERB DIR; nothing for one the verb does not take.
std::optional<ExportOptions> exportOptions(const QStringList& args, bool takesMenu) {
    ExportOptions options;
    for (qsizetype i = 2; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--recalc")) {
            options.recalculate = true;
        } else if (args[i] == QLatin1String("--format") && i + 1 < args.size() &&
                   (args[i + 1] == QLatin1String("csv") || args[i + 1] == QLatin1String("json") ||
                    (!takesMenu && args[i + 1] == QLatin1String("xlsx")))) {
            const QString format = args[++i];
            options.spreadsheet = format == QLatin1String("xlsx");
            options.format = format == QLatin1String("json") ? pantrio::CostExport::Format::Json
                                                             : pantrio::CostExport::Format::Csv;
        } else if (args[i] == QLatin1String("--output") && i + 1 < args.size() && !args[i + 1].isEmpty()) {
            options.output = args[++i];
        } else if (takesMenu && args[i] == QLatin1String("--menu") && i + 1 < args.size()) {
            options.menu = args[++i];
        } else {
            return std::nullopt;
        }
    }
    // A spreadsheet is no text for a terminal or a pipe.
    if (options.spreadsheet && options.output.isEmpty())
        return std::nullopt;
    return options;
}

// Reads the kitchen the program directory's options point to, as the program would, and writes
// nothing unless asked to recalculate. Only a complete output is a success.
int printCosts(const QString& verb, const QString& programDir, const ExportOptions& options) {
    pantrio::ProgramState state = pantrio::ProgramState::forProgramDir(programDir);
    pantrio::DataPaths::find(state);
    pantrio::Database db = pantrio::DataPaths::openKitchen(state);
    const bool menus = verb == QLatin1String("menu-cost");
    if (menus && !options.menu.isNull() && !pantrio::MenuCostExport::hasMenuNamed(db, options.menu)) {
        fail("there is no menu named \"" + options.menu + "\"");
        return 1;
    }
    if (options.recalculate)
        pantrio::RecipePricedItems::recalculate(db);
    const QString failed =
        options.recalculate
            ? QStringLiteral("the kitchen was recalculated, but the costs could not be written: ")
            : QStringLiteral("the costs could not be written: ");
    if (options.spreadsheet) {
        try {
            pantrio::CostSpreadsheet::write(db, options.output);
            return 0;
        } catch (const pantrio::StoreError& error) {
            fail(failed + error.text());
            return 1;
        }
    }
    // A file is written whole or not at all; standard output takes the rows as they come.
    QFile standardOutput;
    QSaveFile file(options.output);
    QFileDevice& output = options.output.isEmpty() ? static_cast<QFileDevice&>(standardOutput) : file;
    const bool opened = options.output.isEmpty() ? standardOutput.open(STDOUT_FILENO, QIODevice::WriteOnly)
                                                 : file.open(QIODevice::WriteOnly);
    if (!opened) {
        fail(failed + output.errorString());
        return 1;
    }
    const bool written = menus ? pantrio::MenuCostExport::write(db, output, options.format, options.menu)
                               : pantrio::CostExport::write(db, output, options.format);
    if (written && (options.output.isEmpty() ? standardOutput.flush() : file.commit()))
        return 0;
    fail(failed + (output.error() != QFileDevice::NoError ? output.errorString()
                                                          : QStringLiteral("the output was not taken")));
    return 1;
}

// Safe to stop at any point: the kitchen is either as it was or compacted.
int compactKitchen(const QString& programDir) {
    pantrio::ProgramState state = pantrio::ProgramState::forProgramDir(programDir);
    pantrio::DataPaths::find(state);
    pantrio::Database db = pantrio::DataPaths::openKitchen(state);
    db.compact();
    QTextStream out(stdout);
    out << (db.isServer() ? "Vacuumed the kitchen on " : "Compacted ") << db.path() << "\n";
    out.flush();
    if (out.status() != QTextStream::Ok || std::fflush(stdout) != 0) {
        fail("the kitchen was compacted, but this could not be reported on standard output");
        return 1;
    }
    return 0;
}

// For a nightly job: silent and 0 on a clean kitchen, a line per finding and 2 otherwise.
int checkKitchen(const QString& programDir, const pantrio::KitchenCheckOptions& options) {
    pantrio::ProgramState state = pantrio::ProgramState::forProgramDir(programDir);
    pantrio::DataPaths::find(state);
    pantrio::Database db = pantrio::DataPaths::openKitchen(state);
    const QList<pantrio::KitchenFinding> found = pantrio::KitchenCheck::run(db, options);
    QTextStream out(stdout);
    for (const pantrio::KitchenFinding& finding : found)
        out << finding.text << "\n";
    out.flush();
    if (out.status() != QTextStream::Ok || std::fflush(stdout) != 0) {
        fail("the findings could not be written to standard output");
        return 1;
    }
    return found.isEmpty() ? 0 : 2;
}

// The options after check DIR; nothing for one it does not take.
std::optional<pantrio::KitchenCheckOptions> checkOptions(const QStringList& args) {
    pantrio::KitchenCheckOptions options;
    for (qsizetype i = 2; i < args.size(); ++i) {
        bool number = false;
        const int days = args.value(i + 1).toInt(&number);
        if (args[i] != QLatin1String("--older-than") || !number || days < 0)
            return std::nullopt;
        options.olderThanDays = days;
        ++i;
    }
    return options;
}

int initialize(const QString& dir) {
    pantrio::createProgramDirectory(dir);
    QTextStream out(stdout);
    out << "Created a program directory in " << dir << "\n";
    out.flush();
    if (out.status() != QTextStream::Ok || std::fflush(stdout) != 0) {
        fail("the program directory was created, but this could not be reported on standard output");
        return 1;
    }
    return 0;
}

// Copies a kitchen between its file and a server; the source is only read, and the new file is whole
// or not there.
int migrate(const QStringList& args) {
    const QString direction = args.value(2);
    const QString server = args.value(3);
    const bool toServer = direction == QLatin1String("--to");
    if (args.size() != 4 &&
        !(direction == QLatin1String("--from") && args.size() == 6 && args[4] == QLatin1String("--output")))
        return 2;
    if ((!toServer && direction != QLatin1String("--from")) ||
        !pantrio::ServerConnection::namesServer(server))
        return 2;
    pantrio::ProgramState state = pantrio::ProgramState::forProgramDir(args[1]);
    pantrio::DataPaths::find(state);
    const QString file = toServer           ? pantrio::DataPaths::kitchenFile(state)
                         : args.size() == 6 ? args[5]
                                            : state.dataPath + pantrio::DataPaths::kitchenFileName;
    QList<pantrio::KitchenCopy::TableRows> counts;
    if (toServer) {
        pantrio::Database from = pantrio::Database::open(file);
        pantrio::Database to = pantrio::Database::connect(server);
        counts = pantrio::KitchenCopy::copy(from, to);
    } else {
        if (QFileInfo::exists(file))
            throw pantrio::StoreError(QStringLiteral("The file %1 already exists.").arg(file));
        // Written beside its place and moved there whole.
        const QString part = file + QStringLiteral(".part");
        QFile::remove(part);
        try {
            pantrio::Database from = pantrio::Database::connect(server);
            pantrio::Database to = pantrio::Database::create(part);
            counts = pantrio::KitchenCopy::copy(from, to);
        } catch (const pantrio::StoreError&) {
            QFile::remove(part);
            throw;
        }
        if (!QFile::rename(part, file)) {
            QFile::remove(part);
            throw pantrio::StoreError(QStringLiteral("The file %1 cannot be written.").arg(file));
        }
    }
    QTextStream out(stdout);
    for (const pantrio::KitchenCopy::TableRows& table : counts)
        out << table.table << ": " << table.rows << " rows\n";
    out << "Copied the kitchen " << (toServer ? file : pantrio::ServerConnection::described(server)) << " to "
        << (toServer ? pantrio::ServerConnection::described(server) : file) << "\n";
    out.flush();
    if (out.status() != QTextStream::Ok || std::fflush(stdout) != 0) {
        fail("the kitchen was copied, but this could not be reported on standard output");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(keepToolkitRemarksOffStderr);
    // Formatted texts are laid out with fonts, which only a GUI application has; no display is used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString verb = args.value(0);
    try {
        if (verb == QLatin1String("report"))
            return ReportCommand::run(args.mid(1));
        if (verb == QLatin1String("import-prices"))
            return ImportPricesCommand::run(args.mid(1));
        if (args.size() == 2 && verb == QLatin1String("init"))
            return initialize(args[1]);
        if (args.size() >= 2 && verb == QLatin1String("check")) {
            if (const std::optional<pantrio::KitchenCheckOptions> options = checkOptions(args))
                return checkKitchen(args[1], *options);
        }
        if (verb == QLatin1String("migrate") && args.size() >= 4) {
            if (const int status = migrate(args); status != 2)
                return status;
        }
        if (args.size() == 2 && verb == QLatin1String("compact"))
            return compactKitchen(args[1]);
        if (args.size() >= 2 && (verb == QLatin1String("costs") || verb == QLatin1String("menu-cost"))) {
            if (const std::optional<ExportOptions> options =
                    exportOptions(args, verb == QLatin1String("menu-cost")))
                return printCosts(verb, args[1], *options);
        }
    } catch (const pantrio::StoreError& e) {
        fail(e.text());
        return 1;
    }
    QTextStream(stderr) << usage;
    return 2;
}
