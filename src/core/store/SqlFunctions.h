#pragma once

struct sqlite3;

namespace pantrio {

// The functions our SQL relies on beyond the engine's own:
//   first(x)  aggregate: the value of the first row of the group, as grouped reports expect;
//   mdy(d)    the m/d/yyyy text of a stored ISO date, so filters can match dates as the user sees them.
void registerSqlFunctions(sqlite3* db);

} // namespace pantrio
