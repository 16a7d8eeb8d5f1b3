// Pantrio: the kitchen's recipes, inventory, menus and food cost.

#include "Version.h"
#include "app/AppContext.h"
#include "app/WindowManager.h"
#include "framework/CommonDialogs.h"
#include "framework/ProcessLauncher.h"
#include "framework/QtPrompter.h"
#include "shell/ProgramStart.h"

#include <QApplication>
#include <QIcon>

namespace {

// Without a desktop session Qt may pick an icon theme with almost no icons; Adwaita ships with the
// program's dependencies and has them all.
void chooseIconTheme() {
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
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
    chooseIconTheme();

    pantrio::ProgramState state = pantrio::ProgramState::forProgramDir(QApplication::applicationDirPath());
    pantrio::QtPrompter prompter;
    pantrio::QtCommonDialogs dialogs;
    pantrio::QtProcessLauncher launcher;
    pantrio::WindowManager windows;
    pantrio::AppContext context{state, prompter, dialogs, launcher, windows};

    // The program ends when the last of its windows closes, not when a splash or wait window does.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&windows, &pantrio::WindowManager::lastWindowClosed, &app, &QApplication::quit);

    pantrio::registerProgramWindows(context);
    if (!pantrio::startProgram(context))
        return 1;
    return QApplication::exec();
}
