// pantrio-cli: tools that work on Pantrio's files without opening a window.

#include "AllergensCommand.h"
#include "CliOutput.h"
#include "CommandLine.h"
#include "ImportItemFactsCommand.h"
#include "ImportPricesCommand.h"
#include "ImportSalesCommand.h"
#include "KitchenCommands.h"
#include "RolesCommands.h"
#include "StockCommands.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <unistd.h>

namespace {

// The list is written by hand, so a verb added to the chain in main needs its line here as well.
const QString usage = QStringLiteral(
    "Usage: pantrio-cli COMMAND DIR [options]\n"
    "       pantrio-cli COMMAND --help | --help | --version\n"
    "Works on the kitchen of the program directory DIR as Pantrio would, without a display.\n"
    "\n"
    "Commands:\n"
    "  init DIR               lay out a ready program directory with a sample kitchen\n"
    "  costs DIR              every recipe's food cost, as CSV, JSON or a spreadsheet\n"
    "  menu-cost DIR          the a la carte and banquet costing of the menus\n"
    "  allergens DIR          the allergens every recipe, or every dish of a menu, contains\n"
    "  nutrition DIR          every recipe's nutrition per yield unit, as CSV or JSON\n"
    "  check DIR              what keeps the kitchen's food cost from being right\n"
    "  import-prices DIR FILE hold a purveyor's price list against the kitchen, and apply it\n"
    "  import-item-facts DIR FILE  hold a sheet of item yields, allergens and nutrition, and apply it\n"
    "  import-sales DIR FILE  hold the point of sale's export of dishes sold, and apply it\n"
    "  import-count DIR FILE --date D  hold a count sheet, and keep it as the count of the day D\n"
    "  import-purchases DIR FILE  hold an invoice list of what was received, and apply it\n"
    "  variance DIR --from D --to D  the food cost between two counts, in theory and in fact\n"
    "  menu-engineering DIR --menu NAME --from D --to D  a menu's stars, plowhorses, puzzles and dogs\n"
    "  report DIR REPORT      write a printed report as PDF\n"
    "  compact DIR            compact the kitchen database in place\n"
    "  backup DIR             a consistent copy of the kitchen, taken while it is in use\n"
    "  restore DIR --from FILE  put a backup in place of the kitchen, keeping the kitchen as it was\n"
    "  migrate DIR            copy the kitchen between its file and a PostgreSQL server\n"
    "  roles DIR              who may do what on a kitchen server: set up, grant and list roles\n"
    "  history DIR            who changed what, and when\n"
    "  serve DIR              serve recipes, prep, menus and counts to the kitchen tablets\n"
    "pantrio-cli COMMAND --help tells a command's options.\n"
    "\n"
    "Options take their value as --option VALUE or --option=VALUE.\n"
    "Exit status: 0 done, 1 failed (standard error says what was and was not changed), 2 arguments\n"
    "not understood, 3 done with something to report (rows of a price list not used, findings of\n"
    "the check).\n");

// The verbs that lay out formatted text (a report's pages, the sample kitchen's notes) need QtGui and
// its fonts, whose loading alone takes longer than a whole verb on a small kitchen: a program of their
// own, beside this one, takes over the whole command line.
bool laysOutText(const char* verb) {
    // The comparison is exact and case-sensitive, and looks at the verb alone: "report --help"
    // leaves for the other program too, while a bare "--help" is answered here.
    return qstrcmp(verb, "report") == 0 || qstrcmp(verb, "init") == 0 || qstrcmp(verb, "serve") == 0;
}

// Comes back only on failure: a successful execv replaces this process, so the other program's
// exit status becomes the one the shell sees. It passes argv on whole, verb included, and the
// other program parses it afresh.
int handOverToTheDocumentsProgram(char* argv[]) {
    // applicationDirPath needs a living QCoreApplication, so main builds one before calling this.
    // The path follows this executable, not the working directory or PATH.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/pantrio-cli-documents");
    execv(QFile::encodeName(program).constData(), argv);
    // Reached only once execv has failed. The three texts go in through one arg call, so a percent
    // sign in the directory's name is not taken for a place marker.
    pantrio::cli::fail(QStringLiteral("%1 cannot be run, which the command %2 needs: %3")
                           .arg(program, QString::fromLocal8Bit(argv[1]), qt_error_string(errno)));
    return pantrio::cli::Failed;
}

} // namespace

// The order matters: stderr is arranged, then the application object made, then the hand-over
// decided, and only after that are the commands built and run.
int main(int argc, char* argv[]) {
    using namespace pantrio::cli;
    // Stands before the application object so that it is already in force while that is
    // constructed.
    keepToolkitRemarksOffStderr();
    QCoreApplication app(argc, argv);
    // argc is tested first because argv[1] is a null pointer when no verb was typed. The verb
    // settles the first case; the allergen grid is asked of the whole argument list, with the
    // program's name cut off by mid(1).
    if ((argc > 1 && laysOutText(argv[1])) || asksForAllergenGrid(app.arguments().mid(1)))
        return handOverToTheDocumentsProgram(argv);
    // Each << appends one command to the list kitchenCommands returns, and what run returns
    // becomes the exit status.
    return run(kitchenCommands() << importPricesCommand() << importItemFactsCommand() << importSalesCommand() << importCountCommand() << importPurchasesCommand() << varianceCommand() << menuEngineeringCommand() << allergensCommand({}) << rolesCommand() << historyCommand(),
               app.arguments().mid(1), usage);
}
