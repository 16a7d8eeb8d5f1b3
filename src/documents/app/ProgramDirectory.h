#pragma once

#include <QString>

namespace pantrio {

// Lays out a ready program directory: Options.mdb with its one record, and Data/Pantrio.mdb with every
// table, the helpful tips, standard conversion factors and a small sample kitchen. Refuses to replace
// any file that is already there, and leaves nothing behind when it fails; the scratch of a run that
// was killed is removed by the next. Throws StoreError.
void createProgramDirectory(const QString& dir);

} // namespace pantrio
