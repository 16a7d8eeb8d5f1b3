/*
 * Writes, copies and reads whole files, turning failures into StoreError. Both writers hand their
 * bytes to an OutputFile and finish with its commit, so an error thrown on the way leaves the
 * target as it was. The reader works on its own and can stop at a size bound.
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
    // Opened before the target is made, so an unreadable source fails without touching the target.
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Cannot read %1: %2")
                             .arg(QDir::toNativeSeparators(sourcePath), source.errorString()));
    OutputFile target(targetPath);
    // In pieces, so that a large attachment never has to fit in memory.
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(piece.data(), piece.size());
        // A negative count is an error and zero is the end; taking the first for the second would
        // commit a cut-off copy.
        if (read < 0)
            throw StoreError(QStringLiteral("Cannot read %1: %2")
                                 .arg(QDir::toNativeSeparators(sourcePath), source.errorString()));
        if (read == 0)
            break;
        target.write(QByteArrayView(piece.constData(), read));
    }
    target.commit();
}

QByteArray readWholeFile(const QString& path, qint64 most) {
    QFile file(path);
    // Builds the error only when called, so it carries the reason for the failure just met.
    const auto failed = [&] {
        return StoreError(
            QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    };
    if (!file.open(QIODevice::ReadOnly))
        throw failed();
    if (most < 0) {
        QByteArray bytes = file.readAll();
        // readAll returns what it got even when it fails midway, so only the error state tells a
        // short result from a whole file.
        if (file.error() != QFile::NoError)
            throw failed();
        return bytes;
    }
    // In pieces up to the bound: a device tells no size, and a size told can grow while it is read.
    QByteArray bytes;
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = file.read(piece.data(), piece.size());
        if (read < 0)
            throw failed();
        if (read == 0)
            return bytes;
        // Tested before appending, so bytes never outgrows the bound: with most at 2097152, two
        // full pieces pass and one more byte throws.
        if (bytes.size() + read > most)
            throw StoreError(
                QStringLiteral("The file %1 is larger than %2 MB, more than any sheet a kitchen reads.")
                    .arg(QDir::toNativeSeparators(path))
                    .arg(most >> 20));
        bytes.append(piece.constData(), read);
    }
}

} // namespace pantrio
