#pragma once

#include "app/AppContext.h"
#include "app/ProgramState.h"
#include "app/WindowManager.h"
#include "framework/ProcessLauncher.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompter.h"

#include <QTemporaryDir>

namespace pantrio {

// A program directory in a temporary folder, laid out as the command-line tool does, with the
// program-wide state pointing at it as start-up leaves it.
class TestProgramDir {
public:
    enum Content { Empty, Ready };
    explicit TestProgramDir(Content content = Ready);

    QString path() const; // ends with "/"
    QString dataPath() const { return path() + "Data/"; }
    QString kitchenPath() const { return dataPath() + "Pantrio.mdb"; }
    QString optionsPath() const { return path() + "Options.mdb"; }

    ProgramState state;

private:
    QTemporaryDir dir_;
};

// Records each program a test starts, and starts none. A launch the test did not allow fails it.
class RecordingLauncher : public ProcessLauncher {
public:
    struct Launch {
        QString program;
        QStringList arguments;
        QString workingDir;
    };
    bool startDetached(const QString& program, const QStringList& arguments,
                       const QString& workingDir) override;

    bool allowed = false;
    bool succeeds = true; // what the launch reports
    QList<Launch> launches;
};

// Everything a window needs, with the scripted prompter and dialogs.
struct TestContext {
    explicit TestContext(TestProgramDir::Content content = TestProgramDir::Ready);

    TestProgramDir dir;
    ScriptedPrompter prompter;
    ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    WindowManager windows;
    AppContext context;
};

} // namespace pantrio
