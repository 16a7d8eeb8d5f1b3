#pragma once

#include "reports/ReportDefinition.h"

#include <QFont>

namespace pantrio {

// The font of a report's text in a space of twips: its pixel size is its size in twips, so text
// measured while laying out is the text painted at any resolution.
QFont reportFont(const QString& family, const TextStyle& style);

} // namespace pantrio
