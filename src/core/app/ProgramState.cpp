/*
 * Builds a state whose options file and help folder hang from one program directory, leaving the
 * data and kitchen paths empty.
 */
#include "app/ProgramState.h"

#include "app/DataPaths.h"

namespace pantrio {

ProgramState ProgramState::forProgramDir(const QString& programDir) {
    ProgramState state;
    state.programDir = DataPaths::withSeparator(programDir);
    state.optionsPath = state.programDir + DataPaths::optionsFileName;
    state.helpDir = state.programDir + QStringLiteral("help/");
    return state;
}

} // namespace pantrio
