/*
 * Defines the init verb, which takes one directory, has a program directory laid out there and
 * then reports its path on standard output.
 */
#include "InitCommand.h"

#include "CliOutput.h"
#include "app/ProgramDirectory.h"
#include "store/StoreError.h"

namespace pantrio::cli {

Command initCommand() {
    return {
        QStringLiteral("init"),
        QStringLiteral(
            "Usage: pantrio-cli init DIR\n"
            "  Lays out a ready program directory in DIR: DIR/Options.mdb and DIR/Data/Pantrio.mdb\n"
            "  with a sample kitchen. A directory that holds either is left as it is.\n") +
            statuses,
        {QStringLiteral("DIR")},
        1,
        {},
        [](const Arguments& args) {
            createProgramDirectory(args.operands[0]);
            // The directory has already been laid out here, so the error says what was done as
            // well as what failed.
            if (!print(QStringLiteral("Created a program directory in %1\n").arg(args.operands[0])))
                throw StoreError(QStringLiteral(
                    "the program directory was created, but this could not be reported on standard output"));
            return Done;
        }};
}

} // namespace pantrio::cli
