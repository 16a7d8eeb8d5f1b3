#pragma once

#include <QStringList>

namespace pantrio {

// What a kitchen server needs beyond its tables, as the file engine has it built in or registered on
// each connection: the case-insensitive text type, the functions our SQL calls (first, mdy,
// line_cost, line_figure), the check of stored dates, and the triggers that keep the
// conversion factors and units an item uses. Laid into the kitchen's database with its tables.
namespace ServerFunctions {

// Before the tables: the text type and the functions their checks and our queries use.
QStringList definitions();
// After the tables: the triggers on them.
QStringList triggers();

} // namespace ServerFunctions
} // namespace pantrio
