#pragma once

#include <QString>

namespace pantrio {

// The condition of a filter by menu: the rows on the menus a text means, the menu picked from the
// list when the text names one exactly ("Lunch" is not also "Lunch Specials"), otherwise every menu
// whose name contains the text. The text is quoted into the condition, so that the filter is a
// statement of its own: kept, run again after a save, or run beside another terminal's filter by
// another menu, it keeps its rows.
namespace MenuConditions {

QString recipes(const QString& menuText);
// Through the menus' wine lines.
QString wines(const QString& menuText);
// Through the costed lines of the menus' recipes.
QString items(const QString& menuText);

} // namespace MenuConditions
} // namespace pantrio
