/*
 * Reads whole files, and writes or copies them so that the target changes only at the end. Both
 * writers fill an OutputFile and commit it last; an exception on the way leaves before the commit,
 * which is what keeps the old target.
 */
#include "store/AtomicFile.h"

#include "store/OutputFile.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>

namespace pantrio {

void writeFileAtomically(const QString& path, QByteArrayView bytes) {
    OutputFile file(path);
    file.write(bytes);
    file.commit();
}

void copyFileAtomically(const QString& sourcePath, const QString& targetPath) {
    // The source is opened before the target is touched, so an unreadable source fails with
    // nothing begun.
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Cannot read %1: %2")
                             .arg(QDir::toNativeSeparators(sourcePath), source.errorString()));
    OutputFile target(targetPath);
    // In pieces, so that a large attachment never has to fit in memory.
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(piece.data(), piece.size());
        if (read < 0)
            throw StoreError(QStringLiteral("Cannot read %1: %2")
                                 .arg(QDir::toNativeSeparators(sourcePath), source.errorString()));
        // Zero bytes is the end of the file and a negative count a failure; only the first may
        // lead to the commit.
        if (read == 0)
            break;
        target.write(QByteArrayView(piece.constData(), read));
    }
    target.commit();
}

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(
            QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll has no failure result of its own: a read that breaks off just returns fewer bytes,
    // so the error state is asked afterwards.
    if (file.error() != QFile::NoError)
        throw StoreError(
            QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return bytes;
}

} // namespace pantrio
