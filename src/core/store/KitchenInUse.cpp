#include "store/KitchenInUse.h"

#include "store/StoreError.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pantrio {

KitchenInUse::KitchenInUse(const QString& kitchenPath, Hold hold) {
    // flock, not fcntl: the engine's own locks are fcntl locks on the kitchen itself, which closing any
    // other descriptor of that file would drop.
    fd_ = ::open(QFile::encodeName(markOf(kitchenPath)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        if (hold == Hold::Alone)
            throw StoreError(QStringLiteral("The kitchen %1 cannot be held alone: %2")
                                 .arg(kitchenPath, QString::fromLocal8Bit(strerror(errno))));
        return;
    }
    if (::flock(fd_, (hold == Hold::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0)
        return;
    ::close(fd_);
    fd_ = -1;
    throw StoreError(
        hold == Hold::Shared
            ? QStringLiteral("The kitchen database %1 is being restored: open it again in a moment.")
                  .arg(kitchenPath)
            : QStringLiteral("Another program or terminal has the kitchen %1 open: close it there, "
                             "then restore.")
                  .arg(kitchenPath),
        StoreError::Cause::Busy);
}

KitchenInUse::~KitchenInUse() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace pantrio
