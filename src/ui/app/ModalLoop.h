#pragma once

#include <functional>

class QDialog;
class QEventLoop;
class QObject;
class QWidget;

namespace pantrio {

// Every modal run of the program (a dialog's exec, a window driven until it closes) goes through
// here. While one runs, the code that started it waits on the stack; a window closed meanwhile (Ctrl
// on Exit closes them all) is therefore kept until the outermost run has ended, and only then
// deleted, so nothing is freed under the code that still works on it.
namespace ModalLoop {

int exec(QDialog& dialog);
void exec(QEventLoop& loop);
bool isRunning();
// For a window that closes: the dialogs it runs modally end with it (rejected), so that the code
// waiting on them can unwind.
void endDialogsOf(QWidget* window);
// Runs `then` at once when no modal run is going on, else when the outermost one has ended, unless
// `context` has been destroyed by then.
void afterRuns(QObject* context, std::function<void()> then);

} // namespace ModalLoop
} // namespace pantrio
