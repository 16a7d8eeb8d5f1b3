/*
 * Chooses once, in the constructor, between a QSaveFile and a plain QFile, and sends later calls
 * to whichever was made. The constructor, write() and commit() each clear errno before their Qt
 * calls, because fail() builds its StoreError from errno first and the device's own error second.
 */
#include "store/OutputFile.h"

#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace pantrio {

void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    // A folder that cannot be opened is passed over without an error: commit() calls this when the
    // rename is already done.
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

OutputFile::OutputFile(const QString& path)
    : path_(path) {
    const QFileInfo info(path);
    QFileDevice* file = nullptr;
    // A folder goes to QSaveFile too, whose open refuses it.
    if (info.exists() && !info.isFile() && !info.isDir()) {
        inPlace_ = std::make_unique<QFile>(path);
        file = inPlace_.get();
    } else {
        replacing_ = std::make_unique<QSaveFile>(path);
        file = replacing_.get();
    }
    errno = 0; // what a failure below sets, not an earlier call
    if (!file->open(QIODevice::WriteOnly))
        fail();
}

OutputFile::~OutputFile() = default;

QIODevice& OutputFile::device() {
    return replacing_ ? static_cast<QIODevice&>(*replacing_) : *inPlace_;
}

void OutputFile::write(QByteArrayView bytes) {
    errno = 0;
    // A short count is a failure as well as -1.
    if (device().write(bytes.data(), bytes.size()) != bytes.size())
        fail();
}

void OutputFile::commit() {
    errno = 0;
    if (replacing_) {
        if (!replacing_->commit())
            fail();
        syncFolder(QFileInfo(path_).absolutePath());
        return;
    }
    // Flushing before the close brings out errors in bytes still buffered; error() adds one left
    // by a writer that used device() directly.
    if (!inPlace_->flush() || inPlace_->error() != QFileDevice::NoError)
        fail();
    inPlace_->close();
}

void OutputFile::fail() const {
    // Read first: the system's own word for what failed, which Qt does not always pass on ("Unknown
    // error" for a commit that found the disk full).
    const int error = errno;
    const QFileDevice& file = replacing_ ? static_cast<const QFileDevice&>(*replacing_) : *inPlace_;
    const QString where = QDir::toNativeSeparators(path_);
    if (error == ENOSPC || error == EDQUOT)
        throw StoreError(QStringLiteral("Cannot write %1: the disk is full").arg(where),
                         StoreError::Cause::DiskFull);
    // With UnspecifiedError and errno EACCES the message ends in "Permission denied"; with errno
    // still 0, Qt's text is used.
    const QString said = file.error() == QFileDevice::UnspecifiedError && error != 0
                             ? QString::fromLocal8Bit(std::strerror(error))
                             : file.errorString();
    throw StoreError(QStringLiteral("Cannot write %1: %2").arg(where, said),
                     file.error() == QFileDevice::ResourceError ? StoreError::Cause::DiskFull
                                                                : StoreError::Cause::Failure);
}

} // namespace pantrio
