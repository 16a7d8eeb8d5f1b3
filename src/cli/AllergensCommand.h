#pragma once

#include "CommandLine.h"

#include <functional>
#include <optional>

namespace pantrio {
class Database;
}

namespace pantrio::cli {

// Writes the Allergens by Dish grid of the menu (every recipe without one) to the PDF file `path`.
using AllergenGridWriter = std::function<void(Database& db, std::optional<qint64> menu, const QString& path)>;

// pantrio-cli allergens: what every recipe, or every dish of a menu, contains, as CSV, JSON or the
// printed grid. Only the program that lays out text is given `writeGrid`; pantrio-cli hands a PDF
// over to it (pantrio-cli wantsTheDocumentsProgram).
Command allergensCommand(AllergenGridWriter writeGrid);

// Whether the command line asks for the grid as PDF.
bool asksForAllergenGrid(const QStringList& args);

} // namespace pantrio::cli
