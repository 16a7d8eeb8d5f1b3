#pragma once

#include <QString>
#include <QStringList>

namespace pantrio {

// Starts other programs (the programs associated with attached files). Never through a shell, so a
// file name is only ever an argument.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    virtual bool startDetached(const QString& program, const QStringList& arguments,
                               const QString& workingDir) = 0;
};

class QtProcessLauncher : public ProcessLauncher {
public:
    bool startDetached(const QString& program, const QStringList& arguments,
                       const QString& workingDir) override;
};

} // namespace pantrio
