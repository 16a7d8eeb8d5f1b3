#pragma once

struct sqlite3;

namespace pantrio {

// The functions our SQL relies on beyond the engine's own:
//   first(x)  aggregate: the value of the first row of the group, as grouped reports expect;
//   mdy(d)    the m/d/yyyy text of a stored ISO date, so filters can match dates as the user sees them;
//   x LIKE p [ESCAPE e]  the engine's LIKE, but case-insensitive for every letter ("BRÛLÉE" finds
//             "Crème Brûlée"), where the engine's folds A-Z only;
//   COLLATE FOLDED  the same folding for "=" where a query asks for it (unit names).
// A text kept formatted (RTF) is read to its words by the program (FormattedText), never by SQL.
// Nothing of this is stored in the file: the schema keeps the engine's NOCASE, so the file and its
// indexes stay as any SQLite shell reads them.
void registerSqlFunctions(sqlite3* db);

} // namespace pantrio
