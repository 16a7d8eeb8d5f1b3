/*
 * Runs a command and turns a StoreError or standard exception that escapes it into a critical
 * message, after which control returns to the caller as usual.
 */
#include "app/CommandGuard.h"

#include "app/Prompter.h"
#include "store/StoreError.h"

namespace pantrio::CommandGuard {

void run(Prompter& prompter, const std::function<void()>& command) {
    try {
        command();
    } catch (const StoreError& error) {
        prompter.critical(QStringLiteral("The command could not be finished. ") + error.text());
    } catch (const std::exception& error) {
        prompter.critical(QStringLiteral("The command could not be finished. ") +
                          QString::fromLocal8Bit(error.what()));
    }
}

} // namespace pantrio::CommandGuard
