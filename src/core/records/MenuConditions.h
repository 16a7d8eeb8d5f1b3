#pragma once

#include <QString>

namespace pantrio {

// The condition of a filter by menu: the rows on the menus a text means. A menu picked from the list
// is that menu only ("Lunch" is not also "Lunch Specials"); a text typed means every menu whose name
// contains it. The text is quoted into the condition, so that the filter is a statement of its own:
// kept, run again after a save, or run beside another terminal's filter by another menu, it keeps its
// rows.
namespace MenuConditions {

QString recipes(const QString& menuText, bool picked);
// Through the menus' wine lines.
QString wines(const QString& menuText, bool picked);
// Through the costed lines of the menus' recipes.
QString items(const QString& menuText, bool picked);

} // namespace MenuConditions
} // namespace pantrio
