#pragma once

#include <QString>

#include <optional>

namespace pantrio {

class Database;
struct ProgramState;

// Where the two database files are, decided at start-up and changed by the Data Directory commands.
namespace DataPaths {

inline const QString optionsFileName = QStringLiteral("Options.mdb");
inline const QString kitchenFileName = QStringLiteral("Pantrio.mdb");
inline const QString defaultDataFolder = QStringLiteral("Data");

QString withSeparator(const QString& path);

// The path of a file a record names in the data directory (a picture, an attached file), or nothing
// when the name reaches outside it: an absolute name, one that climbs out with "..", or one that leads
// out through a link. The names the kitchen keeps come from outside the program, so every one becomes
// a path only through here.
std::optional<QString> fileInside(const QString& dataPath, const QString& storedName);

// Start-up from the Options record to the kitchen database path: repairs a Null or vanished data
// directory (the folder Data beside the program, created when missing), then prefers Pantrio.mdb in
// the data directory and falls back to the one beside the program. A kitchen server named in the
// settings is the kitchen instead; the data directory still holds the files beside it. Throws
// StoreError.
void locate(ProgramState& state);
// The same decision without repairing anything, for tools that only read.
void find(ProgramState& state);

// The kitchen file of the data directory that locate() or find() chose, falling back to the one beside
// the program, whether or not the settings name a server.
QString kitchenFile(const ProgramState& state);

// Opens the kitchen database that locate() or find() chose; when there is none, the failure names
// both places it was looked for. Throws StoreError.
Database openKitchen(const ProgramState& state);

enum class ChangeResult { Changed, EmptyPath, MissingFolder };

// The Apply command: nothing is written unless the folder exists. Unlike start-up there is no
// fallback: the kitchen database is expected in the new folder. Throws StoreError when the Options
// record cannot be written.
ChangeResult change(ProgramState& state, const QString& typedPath);

} // namespace DataPaths
} // namespace pantrio
