#pragma once

#include <QStringList>

// `pantrio-cli report`: a report of the kitchen written as a PDF file, without a display.

namespace ReportCommand {

// The arguments after "report". Returns the exit status: 0 when the file was written, 1 on a
// failure (told on standard error), 2 for arguments it does not understand (with the usage).
int run(const QStringList& args);

} // namespace ReportCommand
