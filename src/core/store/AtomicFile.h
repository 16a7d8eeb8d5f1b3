#pragma once

#include <QByteArrayView>
#include <QString>

namespace pantrio {

// Writes the whole file or nothing: the bytes go to a temporary file beside it, reach the disk, and
// replace the old file in one rename, so a crash or a full disk never leaves half a file behind.
// Throws StoreError.
void writeFileAtomically(const QString& path, QByteArrayView bytes);

// The whole file; throws StoreError when it cannot be read.
QByteArray readWholeFile(const QString& path);

} // namespace pantrio
