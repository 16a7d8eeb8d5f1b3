#pragma once

#include <QString>

namespace pantrio {

class Database;

// Fills a new kitchen database with what a first run needs: the helpful tips, a standard set of
// conversion factors, and a small kitchen (purveyors, priced inventory, costed recipes with prep,
// a menu with a wine, an article and notes) so every window has something to open on. The menu and
// article bodies are written as .rtf files into writeDir; the records name them inside dataPath,
// where they will be in use.
void fillSampleKitchen(Database& db, const QString& dataPath, const QString& writeDir);

} // namespace pantrio
