#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

namespace pantrio {

class Database;

// Each recipe's nutrition per yield unit (NutritionBook), written as CSV or JSON (UTF-8) with plain
// numbers: its key, name and yield unit, the seven figures (nothing where the yield cannot divide),
// and incomplete_lines, the lines that could not be counted: 0 when the figures are complete.
namespace NutritionExport {

QStringList columns();
// Every recipe by name when `recipeName` is null, else the recipes of that name. False when `out`
// stopped taking what was written. Throws StoreError.
bool write(Database& db, QIODevice& out, bool json, const QString& recipeName = {});

} // namespace NutritionExport
} // namespace pantrio
