// pantrio-cli: tools that work on Pantrio's files without opening a window.

#include "app/DataPaths.h"
#include "app/ProgramDirectory.h"
#include "app/ProgramState.h"
#include "costing/CostExport.h"
#include "costing/RecipePricedItems.h"
#include "store/Database.h"
#include "store/OptionsRecord.h"
#include "store/StoreError.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace {

const char* usage =
    "Usage:\n"
    "  pantrio-cli init DIR   lay out a ready program directory in DIR:\n"
    "                         DIR/Options.mdb and DIR/Data/Pantrio.mdb with a sample kitchen\n"
    "  pantrio-cli costs DIR [--format csv|json] [--recalc]\n"
    "                         print every recipe's food cost from the kitchen of the program\n"
    "                         directory DIR; --recalc first reprices the items priced from recipes\n";

void fail(const QString& text) {
    QTextStream(stderr) << "pantrio-cli: " << text << "\n";
}

// Standard error carries the command's own failures only: scripts take anything there as one. The
// toolkit's remarks about its surroundings (a missing runtime folder, fonts) are not failures.
void keepToolkitRemarksOffStderr(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fail(message);
}

// Reads the kitchen the program directory's options point to, as the program would, and writes
// nothing unless asked to recalculate. Only a complete output is a success.
int printCosts(const QString& programDir, pantrio::CostExport::Format format, bool recalculate) {
    pantrio::ProgramState state = pantrio::ProgramState::forProgramDir(programDir);
    pantrio::DataPaths::find(state);
    pantrio::Database db = pantrio::DataPaths::openKitchen(state);
    if (recalculate) {
        pantrio::OptionsRecord options(state.optionsPath);
        pantrio::RecipePricedItems::recalculate(db, options, 2);
    }
    QFile output;
    if (!output.open(STDOUT_FILENO, QIODevice::WriteOnly)) {
        fail("cannot write to standard output: " + output.errorString());
        return 1;
    }
    if (pantrio::CostExport::write(db, output, format) && output.flush())
        return 0;
    const QString reason = output.error() != QFileDevice::NoError
                               ? output.errorString()
                               : QStringLiteral("the output was not taken");
    fail((recalculate ? QStringLiteral("the kitchen was recalculated, but the costs could not be written: ")
                      : QStringLiteral("the costs could not be written: ")) +
         reason);
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(keepToolkitRemarksOffStderr);
    // Formatted texts are laid out with fonts, which only a GUI application has; no display is used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);

    if (args.size() == 2 && args[0] == QLatin1String("init")) {
        try {
            pantrio::createProgramDirectory(args[1]);
            QTextStream out(stdout);
            out << "Created a program directory in " << args[1] << "\n";
            out.flush();
            if (out.status() != QTextStream::Ok || std::fflush(stdout) != 0) {
                fail("the program directory was created, but this could not be reported on standard output");
                return 1;
            }
            return 0;
        } catch (const pantrio::StoreError& e) {
            fail(e.text());
            return 1;
        }
    }
    if (args.size() >= 2 && args[0] == QLatin1String("costs")) {
        auto format = pantrio::CostExport::Format::Csv;
        bool recalculate = false;
        for (qsizetype i = 2; i < args.size(); ++i) {
            if (args[i] == QLatin1String("--recalc")) {
                recalculate = true;
            } else if (args[i] == QLatin1String("--format") && i + 1 < args.size() &&
                       (args[i + 1] == QLatin1String("csv") || args[i + 1] == QLatin1String("json"))) {
                format = args[++i] == QLatin1String("json") ? pantrio::CostExport::Format::Json
                                                            : pantrio::CostExport::Format::Csv;
            } else {
                QTextStream(stderr) << usage;
                return 2;
            }
        }
        try {
            return printCosts(args[1], format, recalculate);
        } catch (const pantrio::StoreError& e) {
            fail(e.text());
            return 1;
        }
    }
    QTextStream(stderr) << usage;
    return 2;
}
