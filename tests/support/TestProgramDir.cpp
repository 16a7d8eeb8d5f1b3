/*
 * Sets up the temporary program directory and the context that tests run windows in, and stands in
 * for process launches.
 */
#include "support/TestProgramDir.h"

#include "app/DataPaths.h"
#include "app/ProgramDirectory.h"

#include <gtest/gtest.h>

namespace pantrio {

TestProgramDir::TestProgramDir(Content content) {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    // The directory is filled before the state is taken from it; Empty leaves the folder bare.
    if (content == Ready)
        createProgramDirectory(dir_.path());
    state = ProgramState::forProgramDir(dir_.path());
    if (content == Ready)
        DataPaths::locate(state);
}

QString TestProgramDir::path() const {
    return DataPaths::withSeparator(dir_.path());
}

bool RecordingLauncher::startDetached(const QString& program, const QStringList& arguments,
                                      const QString& workingDir) {
    if (!allowed) {
        ADD_FAILURE() << "unexpected process launch";
        return false;
    }
    // Recorded even when succeeds is false, so a test can check a launch that failed.
    launches.append({program, arguments, workingDir});
    return succeeds;
}

TestContext::TestContext(TestProgramDir::Content content)
    : dir(content)
    , context{dir.state, prompter, dialogs, launcher, windows} {}

} // namespace pantrio
