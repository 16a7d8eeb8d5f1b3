#pragma once

#include <QString>

namespace pantrio {

struct ProgramState;

// A copy of the kitchen file before a change that is hard to take back (compacting it, applying a
// price list), among the program's own backups. Throws StoreError when it cannot be made, and the
// change should then not be made either. A kitchen on a server, or in a folder that may not be
// written, has none.
namespace SafetyBackup {
void before(const ProgramState& state, const QString& change);
// The program's daily copy, made at its first start of a day when there is none for the day yet.
// Throws StoreError when it cannot be made.
void forTheDay(const ProgramState& state);
} // namespace SafetyBackup

} // namespace pantrio
