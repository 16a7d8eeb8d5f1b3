#pragma once

#include <QString>
#include <QTemporaryDir>

namespace pantrio {

// A folder for files made before they are put in place, removed with everything in it when it goes.
// It is named after the process making it (`prefix`, the process id, a random tail), so that making
// one first removes the folders of runs that were killed, and leaves those of runs still at work.
// Throws StoreError when it cannot be made.
class ScratchFolder {
public:
    ScratchFolder(const QString& parent, const QString& prefix);

    // With a separator at the end.
    QString path() const;
    QString filePath(const QString& name) const;

private:
    QTemporaryDir dir_;
};

} // namespace pantrio
