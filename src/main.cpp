// Pantrio: the kitchen's recipes, inventory, menus and food cost.

#include "Version.h"
#include "app/AppContext.h"
#include "app/HelpKey.h"
#include "app/ProgramLocation.h"
#include "app/QtPrompter.h"
#include "app/WindowManager.h"
#include "app/WindowPlacement.h"
#include "framework/CommonDialogs.h"
#include "framework/ProcessLauncher.h"
#include "rtf/FormattedTextReader.h"
#include "shell/ProgramStart.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

namespace {

// Without a desktop session Qt may pick an icon theme with almost no icons; Adwaita ships with the
// program's dependencies and has them all.
void chooseIconTheme() {
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

// The program directory beside the program, or with --user the user's own, laid out on first use.
QString chooseProgramDir(QApplication& app, pantrio::Prompter& prompter) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Recipes, inventory, menus and food cost for a restaurant kitchen."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption user(
        QStringLiteral("user"),
        QStringLiteral("Work in your own program directory (%1), laid out with a sample kitchen the first "
                       "time. Without it, Options.mdb is expected beside the program.")
            .arg(pantrio::ProgramLocation::userProgramDir()));
    parser.addOption(user);
    parser.process(app);
    if (!parser.isSet(user))
        return QApplication::applicationDirPath();
    const QString dir = pantrio::ProgramLocation::userProgramDir();
    const QString failure = pantrio::ProgramLocation::layOutUserProgramDir(
        QApplication::applicationDirPath() + QStringLiteral("/pantrio-cli"), dir);
    if (!failure.isEmpty()) {
        prompter.critical(failure);
        return {};
    }
    return dir;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(pantrio::version::productTitle));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(pantrio::version::major)
                                            .arg(pantrio::version::minor)
                                            .arg(pantrio::version::revision));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/pantrio.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.pantrio.pantrio"));
    chooseIconTheme();
    pantrio::FormattedTextReader::install();

    pantrio::QtPrompter prompter;
    const QString programDir = chooseProgramDir(app, prompter);
    if (programDir.isEmpty())
        return 1;
    pantrio::ProgramState state = pantrio::ProgramState::forProgramDir(programDir);
    state.helpDir = pantrio::ProgramLocation::helpDir(QApplication::applicationDirPath());
    pantrio::QtCommonDialogs dialogs;
    pantrio::QtProcessLauncher launcher;
    pantrio::WindowManager windows;
    pantrio::AppContext context{state, prompter, dialogs, launcher, windows};

    // The program ends when the last of its windows closes, not when a splash or wait window does.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&windows, &pantrio::WindowManager::lastWindowClosed, &app, &QApplication::quit);

    pantrio::WindowPlacement placement(state.optionsPath);
    app.installEventFilter(&placement);
    pantrio::HelpKey helpKey(context);
    app.installEventFilter(&helpKey);

    pantrio::registerProgramWindows(context);
    if (!pantrio::startProgram(context))
        return 1;
    return QApplication::exec();
}
