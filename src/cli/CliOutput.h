#pragma once

#include <QString>

namespace pantrio::cli {

// Text as a terminal may show it: control characters, which could move the cursor, change colours or
// retitle the window when they come from outside (a price list, an item's name), are written as
// escapes ("\x1b"). Line breaks are kept.
QString terminalText(const QString& text);

// What every pantrio-cli command writes on standard error when it fails: one line, its own.
void fail(const QString& text);

// Standard error carries the command's own failures only, since scripts take anything there as one:
// the toolkit's remarks about its surroundings (a missing runtime folder, fonts) are not failures.
void keepToolkitRemarksOffStderr();

// Writes the text on standard output; false when it did not all get there.
bool print(const QString& text);

// A report of a line a row, as the sheet commands print: written on standard output as it grows, a
// piece at a time, so that a long sheet's report is never held whole.
class LineWriter {
public:
    // The line as a terminal may show it, and its line break.
    void line(const QString& text);
    // Writes what is held; false when any of the report did not get there.
    bool flush();

private:
    QString pending_;
    bool ok_ = true;
};

// A --help: the usage on standard output, 0 once it was written whole.
int printUsage(const QString& usage);

} // namespace pantrio::cli
