// pantrio-cli-documents: the verbs of pantrio-cli that lay out formatted text, which pantrio-cli hands
// over to it (see there).

#include "AllergensCommand.h"
#include "CliOutput.h"
#include "CommandLine.h"
#include "InitCommand.h"
#include "ReportCommand.h"
#include "ServeCommand.h"
#include "reports/AllergenReports.h"
#include "rtf/FormattedTextReader.h"

#include <QGuiApplication>

namespace {

const QString usage = QStringLiteral(
    "Usage: pantrio-cli init DIR | pantrio-cli report DIR REPORT --pdf FILE [options]\n"
    "       pantrio-cli allergens DIR --format pdf --output FILE [--menu NAME]\n"
    "       pantrio-cli serve DIR [--bind ADDR] [--port N]\n"
    "The commands of pantrio-cli that lay out formatted text; pantrio-cli --help tells the others.\n");

} // namespace

int main(int argc, char* argv[]) {
    using namespace pantrio::cli;
    // Comes before QGuiApplication is built, so that what the toolkit says while starting is
    // filtered too.
    keepToolkitRemarksOffStderr();
    // Fonts without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt reads QT_QPA_PLATFORM while this is constructed, so the variable has to be set by now.
    QGuiApplication app(argc, argv);
    pantrio::FormattedTextReader::install();
    // With this writer allergens can serve --format pdf: it receives the menu already resolved to
    // its key, fills the grid from the database and lays it out to the path.
    const auto writeGrid = [](pantrio::Database& db, std::optional<qint64> menu, const QString& path) {
        pantrio::AllergenReports::fillByDish(db, menu).writePdf(db, path);
    };
    // mid(1) drops the program's name, since run expects the verb first.
    return run({initCommand(), reportCommand(), allergensCommand(writeGrid), serveCommand()},
               app.arguments().mid(1), usage);
}
