// pantrio-cli: tools that work on Pantrio's files without opening a window.

#include "app/ProgramDirectory.h"
#include "store/StoreError.h"

#include <QGuiApplication>
#include <QTextStream>

namespace {

const char* usage =
    "Usage:\n"
    "  pantrio-cli init DIR   lay out a ready program directory in DIR:\n"
    "                         DIR/Options.mdb and DIR/Data/Pantrio.mdb with a sample kitchen\n";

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
    err << usage;
    return 2;
}
