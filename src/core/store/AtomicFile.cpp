#include "store/AtomicFile.h"

#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace pantrio {

namespace {

// The rename is only durable once the folder that holds the name is on disk too.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void writeFileAtomically(const QString& path, QByteArrayView bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw StoreError(
            QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.commit())
        throw StoreError(
            QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    syncFolder(QFileInfo(path).absolutePath());
}

void copyFileAtomically(const QString& sourcePath, const QString& targetPath) {
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Cannot read %1: %2")
                             .arg(QDir::toNativeSeparators(sourcePath), source.errorString()));
    QSaveFile target(targetPath);
    const auto cannotWrite = [&target, &targetPath] {
        return StoreError(QStringLiteral("Cannot write %1: %2")
                              .arg(QDir::toNativeSeparators(targetPath), target.errorString()),
                          target.error() == QFileDevice::ResourceError ? StoreError::Cause::DiskFull
                                                                       : StoreError::Cause::Failure);
    };
    if (!target.open(QIODevice::WriteOnly))
        throw cannotWrite();
    // In pieces, so that a large attachment never has to fit in memory.
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(piece.data(), piece.size());
        if (read < 0)
            throw StoreError(QStringLiteral("Cannot read %1: %2")
                                 .arg(QDir::toNativeSeparators(sourcePath), source.errorString()));
        if (read == 0)
            break;
        if (target.write(piece.constData(), read) != read)
            throw cannotWrite();
    }
    if (!target.commit())
        throw cannotWrite();
    syncFolder(QFileInfo(targetPath).absolutePath());
}

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(
            QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError)
        throw StoreError(
            QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return bytes;
}

} // namespace pantrio
