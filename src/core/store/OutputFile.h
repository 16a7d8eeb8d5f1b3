#pragma once

#include <QByteArrayView>
#include <QString>

#include <memory>

class QFile;
class QIODevice;
class QSaveFile;

namespace pantrio {

// A rename is only durable once the folder that holds the name is on disk too.
void syncFolder(const QString& folder);

// A file written under the name the user gave. A regular file, or a new one, is written whole or not
// at all: the bytes go to a temporary file beside it, reach the disk and replace it in one rename.
// Anything else by that name (a device, a FIFO) cannot be replaced and is opened and written where it
// is. Either way a write that fails is told, never taken for done. Throws StoreError naming the file.
class OutputFile {
public:
    explicit OutputFile(const QString& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // For writers that take a device; a write that failed there fails the commit.
    QIODevice& device();
    void write(QByteArrayView bytes);
    // Puts the whole file in place (or finishes writing in place); without it a regular file stays
    // as it was.
    void commit();

private:
    [[noreturn]] void fail() const;

    QString path_;
    std::unique_ptr<QSaveFile> replacing_;
    std::unique_ptr<QFile> inPlace_;
};

} // namespace pantrio
