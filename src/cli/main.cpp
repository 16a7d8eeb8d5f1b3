// pantrio-cli: tools that work on Pantrio's files without opening a window.

#include "app/DataPaths.h"
#include "app/ProgramDirectory.h"
#include "app/ProgramState.h"
#include "costing/CostExport.h"
#include "costing/RecipePricedItems.h"
#include "store/Database.h"
#include "store/OptionsRecord.h"
#include "store/StoreError.h"

#include <QGuiApplication>
#include <QTextStream>

namespace {

const char* usage =
    "Usage:\n"
    "  pantrio-cli init DIR   lay out a ready program directory in DIR:\n"
    "                         DIR/Options.mdb and DIR/Data/Pantrio.mdb with a sample kitchen\n"
    "  pantrio-cli costs DIR [--format csv|json] [--recalc]\n"
    "                         print every recipe's food cost from the kitchen of the program\n"
    "                         directory DIR; --recalc first reprices the items priced from recipes\n";

// Reads the kitchen the program directory's options point to, as the program would, and writes
// nothing unless asked to recalculate.
int printCosts(const QString& programDir, bool json, bool recalculate, QTextStream& out) {
    pantrio::ProgramState state = pantrio::ProgramState::forProgramDir(programDir);
    pantrio::DataPaths::find(state);
    pantrio::Database db = pantrio::Database::open(state.kitchenPath);
    if (recalculate) {
        pantrio::OptionsRecord options(state.optionsPath);
        pantrio::RecipePricedItems::recalculate(db, options, 2);
    }
    const QList<pantrio::RecipeCostRow> rows = pantrio::CostExport::costEveryRecipe(db);
    if (json)
        pantrio::CostExport::writeJson(out, rows);
    else
        pantrio::CostExport::writeCsv(out, rows);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Formatted texts are laid out with fonts, which only a GUI application has; no display is used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);

    if (args.size() == 2 && args[0] == QLatin1String("init")) {
        try {
            pantrio::createProgramDirectory(args[1]);
            out << "Created a program directory in " << args[1] << "\n";
            return 0;
        } catch (const pantrio::StoreError& e) {
            err << "pantrio-cli: " << e.text() << "\n";
            return 1;
        }
    }
    if (args.size() >= 2 && args[0] == QLatin1String("costs")) {
        bool json = false;
        bool recalculate = false;
        for (qsizetype i = 2; i < args.size(); ++i) {
            if (args[i] == QLatin1String("--recalc")) {
                recalculate = true;
            } else if (args[i] == QLatin1String("--format") && i + 1 < args.size() &&
                       (args[i + 1] == QLatin1String("csv") || args[i + 1] == QLatin1String("json"))) {
                json = args[++i] == QLatin1String("json");
            } else {
                err << usage;
                return 2;
            }
        }
        try {
            return printCosts(args[1], json, recalculate, out);
        } catch (const pantrio::StoreError& e) {
            err << "pantrio-cli: " << e.text() << "\n";
            return 1;
        }
    }
    err << usage;
    return 2;
}
