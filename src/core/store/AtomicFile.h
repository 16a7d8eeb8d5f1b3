#pragma once

#include <QByteArrayView>
#include <QString>

namespace pantrio {

// Writes the whole file or nothing: the bytes go to a temporary file beside it, reach the disk, and
// replace the old file in one rename, so a crash or a full disk never leaves half a file behind. A
// device or a FIFO by that name is written in place (OutputFile). Throws StoreError.
void writeFileAtomically(const QString& path, QByteArrayView bytes);

// Copies a file the same way: the target is the whole copy or stays as it was. Throws StoreError
// naming the file that could not be read or written.
void copyFileAtomically(const QString& sourcePath, const QString& targetPath);

// The whole file; throws StoreError when it cannot be read, or when it holds more than `most` bytes
// (none: any size), which a device such as /dev/zero or a FIFO would otherwise hold forever.
QByteArray readWholeFile(const QString& path, qint64 most = -1);

} // namespace pantrio
