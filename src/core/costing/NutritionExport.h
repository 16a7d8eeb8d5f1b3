#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

namespace pantrio {

class Database;

// Each recipe's nutrition per yield unit (NutritionBook), written as CSV or JSON (UTF-8) with plain
// numbers: its key, name and yield unit, the seven figures (nothing where the yield cannot divide),
// and incomplete_lines, the lines that could not be counted: 0 when the figures are complete.
namespace NutritionExport {

QStringList columns();
// Every recipe by name, or only the one of `recipeKey`. False when `out` stopped taking what was
// written. Throws StoreError.
bool write(Database& db, QIODevice& out, bool json, std::optional<qint64> recipeKey = {});

} // namespace NutritionExport
} // namespace pantrio
