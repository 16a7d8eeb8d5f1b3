#pragma once

#include <QDirIterator>
#include <QFile>
#include <QString>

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
        own(tree);
        QDirIterator all(tree, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
        while (all.hasNext())
            own(all.next());
        // The saved ids stay root's, so that root can be taken back.
        if (setresgid(nobody, nobody, -1) != 0 || setresuid(nobody, nobody, -1) != 0)
            throw std::runtime_error("cannot become an unprivileged user");
    }
    ~ReadOnlyFiles() {
        if (wasRoot_ && (setresuid(0, 0, -1) != 0 || setresgid(0, 0, -1) != 0))
            std::abort(); // the rest of the run would not be root any more
        ::chmod(path_.constData(), mode_);
    }
    ReadOnlyFiles(const ReadOnlyFiles&) = delete;
    ReadOnlyFiles& operator=(const ReadOnlyFiles&) = delete;

private:
    static constexpr uid_t nobody = 65534;
    static void own(const QString& path) {
        if (::chown(QFile::encodeName(path).constData(), nobody, nobody) != 0)
            throw std::runtime_error("cannot hand the test's files over");
    }

    QByteArray path_;
    bool wasRoot_;
    mode_t mode_ = 0;
};

} // namespace pantrio
