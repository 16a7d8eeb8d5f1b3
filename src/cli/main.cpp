// pantrio-cli: tools that work on Pantrio's files without opening a window.

#include "CliOutput.h"
#include "CommandLine.h"
#include "ImportPricesCommand.h"
#include "KitchenCommands.h"
#include "ReportCommand.h"

#include <QGuiApplication>

#include <memory>

namespace {

const QString usage = QStringLiteral(
    "Usage: pantrio-cli COMMAND DIR [options]\n"
    "       pantrio-cli COMMAND --help | --help | --version\n"
    "Works on the kitchen of the program directory DIR as Pantrio would, without a display.\n"
    "\n"
    "Commands:\n"
    "  init DIR               lay out a ready program directory with a sample kitchen\n"
    "  costs DIR              every recipe's food cost, as CSV, JSON or a spreadsheet\n"
    "  menu-cost DIR          the a la carte and banquet costing of the menus\n"
    "  check DIR              what keeps the kitchen's food cost from being right\n"
    "  import-prices DIR FILE hold a purveyor's price list against the kitchen, and apply it\n"
    "  report DIR REPORT      write a printed report as PDF\n"
    "  compact DIR            compact the kitchen database in place\n"
    "  migrate DIR            copy the kitchen between its file and a PostgreSQL server\n"
    "pantrio-cli COMMAND --help tells a command's options.\n"
    "\n"
    "Options take their value as --option VALUE or --option=VALUE.\n"
    "Exit status: 0 done, 1 failed (standard error says what was and was not changed), 2 arguments\n"
    "not understood, 3 done with something to report (rows of a price list not used, findings of\n"
    "the check).\n");

// Standard error carries the command's own failures only: scripts take anything there as one. The
// toolkit's remarks about its surroundings (a missing runtime folder, fonts) are not failures.
void keepToolkitRemarksOffStderr(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        pantrio::cli::fail(message);
}

} // namespace

// The commands that lay out formatted text (a report's pages, the sample kitchen's notes) need fonts,
// which only a GUI application has; the others start without them, in a fraction of the time.
bool laysOutText(int argc, char* argv[]) {
    return argc > 1 && (qstrcmp(argv[1], "report") == 0 || qstrcmp(argv[1], "init") == 0);
}

int main(int argc, char* argv[]) {
    qInstallMessageHandler(keepToolkitRemarksOffStderr);
    std::unique_ptr<QCoreApplication> app;
    if (laysOutText(argc, argv)) {
        // No display is used.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    using namespace pantrio::cli;
    return run(kitchenCommands() << importPricesCommand() << reportCommand(), app->arguments().mid(1), usage);
}
