/*
 * Tells the window manager how to build each kind of window, and takes the program from finding
 * its data to an open switchboard. Registration stores factories and builds nothing itself; the
 * switchboard is then opened by its kind through the same manager. Start-up failures are thrown to
 * the handlers of startProgram, which close the splash, tell the user and return false, except a
 * failed daily backup, which is reported on the way.
 */
#include "shell/ProgramStart.h"

#include "app/AppContext.h"
#include "app/DataPaths.h"
#include "app/HelpWindow.h"
#include "app/Prompter.h"
#include "app/SafetyBackup.h"
#include "app/WindowManager.h"
#include "framework/RecordWindow.h"
#include "lists/RecordListWindow.h"
#include "notes/NoteWindow.h"
#include "shell/DataUtilityWindow.h"
#include "shell/SplashWindow.h"
#include "shell/SwitchboardWindow.h"
#include "store/StoreError.h"
#include "windows/conversion/ConversionWindow.h"
#include "windows/information/InformationWindow.h"
#include "windows/inventory/InventoryWindow.h"
#include "windows/menu/MenuWindow.h"
#include "windows/purveyor/PurveyorWindow.h"
#include "windows/recipe/RecipeWindow.h"
#include "windows/wine/WineWindow.h"

#include <QPointer>
#include <exception>

namespace pantrio {

// The factories keep a reference to the context, which must therefore live as long as the window
// manager can still create windows.
void registerProgramWindows(AppContext& context) {
    context.windows.registerKind(WindowKind::Switchboard,
                                 [&context] { return new SwitchboardWindow(context); });
    context.windows.registerKind(WindowKind::Conversion,
                                 [&context] { return new ConversionWindow(context); });
    context.windows.registerKind(WindowKind::Inventory, [&context] { return new InventoryWindow(context); });
    context.windows.registerKind(WindowKind::Menu, [&context] { return new MenuWindow(context); });
    context.windows.registerKind(WindowKind::Purveyor, [&context] { return new PurveyorWindow(context); });
    context.windows.registerKind(WindowKind::Recipe, [&context] { return new RecipeWindow(context); });
    context.windows.registerKind(WindowKind::Information,
                                 [&context] { return new InformationWindow(context); });
    context.windows.registerKind(WindowKind::Wine, [&context] { return new WineWindow(context); });
    context.windows.registerKind(WindowKind::Notes, [&context] { return new NoteWindow(context); });
    context.windows.registerKind(WindowKind::DataUtilities,
                                 [&context] { return new DataUtilityWindow(context); });
    context.windows.registerKind(WindowKind::Help, [&context] {
        return new HelpWindow(HelpWindow::indexFile(context.state.helpDir));
    });
    context.windows.registerCompanion(Companion::RecordList, [&context](QWidget* owner) {
        // The cast is unchecked, so a record list may be asked for only with a RecordWindow as its
        // owner. The owner supplies both the kind of record and the host of the list.
        auto* window = static_cast<RecordWindow*>(owner);
        return new RecordListWindow(context, RecordListKind::of(window->recordKind()), window->listHost(),
                                    window);
    });
}

namespace {

// A daily copy that fails is told, and the program starts all the same.
void backUpForTheDay(AppContext& context) {
    try {
        // The error has to be caught here: let through, it would reach the StoreError handler of
        // startProgram and end the start.
        SafetyBackup::forTheDay(context.state);
    } catch (const StoreError& error) {
        context.prompter.inform(QStringLiteral("The kitchen's daily backup could not be made: ") +
                                error.text());
    }
}

} // namespace

bool startProgram(AppContext& context) {
    // Null until the splash is made, and null again if the widget is deleted, so the handlers can
    // test it even when the data could not be located and no splash was ever shown.
    QPointer<SplashWindow> splash;
    try {
        DataPaths::locate(context.state);
        splash = new SplashWindow;
        splash->show();
        // Paints at once, since the steps that follow keep this thread busy before the event loop
        // gets a turn.
        splash->repaint();
        backUpForTheDay(context);
        // A window that does not open is turned into an exception, so that it leaves through the
        // handler that closes the splash and returns false.
        if (!context.windows.open(WindowKind::Switchboard))
            throw std::runtime_error("The switchboard cannot be shown.");
        splash->close();
        return true;
    } catch (const StoreError& error) {
        if (splash)
            splash->close();
        // A file that is there but may not be written, or a full disk, is said as it is; only a file
        // that cannot be found or opened gets the advice to put it in place.
        context.prompter.critical(
            error.reasonOr(QStringLiteral("Cannot find or open the database Options.mdb\n"
                                          "Please assure that the above file is in the program directory")));
        return false;
    } catch (const std::exception&) {
        if (splash)
            splash->close();
        context.prompter.critical(
            QStringLiteral("Cannot find or open the database Options.mdb\n"
                           "Please assure that the above file is in the program directory"));
        return false;
    }
}

} // namespace pantrio
