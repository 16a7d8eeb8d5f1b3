#pragma once

#include <QDirIterator>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pantrio {

// Makes a file or folder read-only for as long as it lives. Root writes whatever the modes say, so
// a test running as root (CI does) becomes an unprivileged user meanwhile, owning the test's tree so
// it can still read it, and root again at the end.
class ReadOnlyFiles {
public:
    // `tree` is the test's temporary folder; `readOnly` the file or folder within it to protect.
    ReadOnlyFiles(const QString& tree, const QString& readOnly)
        : path_(QFile::encodeName(readOnly))
        , wasRoot_(geteuid() == 0) {
        struct stat info {};
        ::stat(path_.constData(), &info);
        mode_ = info.st_mode & 07777;
        ::chmod(path_.constData(), S_ISDIR(info.st_mode) ? 0555 : 0444);
        if (!wasRoot_)
            return;
        bool owned = own(tree);
        QDirIterator all(tree, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
        while (all.hasNext())
            owned = own(all.next()) && owned;
        if (!owned)
            return;
        // The saved ids stay root's, so that root can be taken back. Where the sandbox forbids it,
        // effective() says so and the test skips.
        dropped_ = setresgid(nobody, nobody, -1) == 0 && setresuid(nobody, nobody, -1) == 0;
    }

    // Whether writing to the protected file or folder is really refused now.
    bool effective() const {
        struct stat info {};
        if (::stat(path_.constData(), &info) != 0)
            return false;
        if (!S_ISDIR(info.st_mode))
            return faccessat(AT_FDCWD, path_.constData(), W_OK, AT_EACCESS) != 0;
        const QByteArray probe = path_ + "/.pantrio-write-probe";
        const int fd = ::open(probe.constData(), O_CREAT | O_WRONLY, 0600);
        if (fd < 0)
            return true;
        ::close(fd);
        ::unlink(probe.constData());
        return false;
    }
    ~ReadOnlyFiles() {
        if (dropped_ && (setresuid(0, 0, -1) != 0 || setresgid(0, 0, -1) != 0))
            std::abort(); // the rest of the run would not be root any more
        ::chmod(path_.constData(), mode_);
    }
    ReadOnlyFiles(const ReadOnlyFiles&) = delete;
    ReadOnlyFiles& operator=(const ReadOnlyFiles&) = delete;

private:
    static constexpr uid_t nobody = 65534;
    static bool own(const QString& path) {
        return ::chown(QFile::encodeName(path).constData(), nobody, nobody) == 0;
    }

    QByteArray path_;
    bool wasRoot_;
    bool dropped_ = false;
    mode_t mode_ = 0;
};

} // namespace pantrio
