#include "app/DataPaths.h"

#include "app/ProgramState.h"
#include "store/OptionsRecord.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFileInfo>

namespace pantrio::DataPaths {

QString withSeparator(const QString& path) {
    return path.endsWith('/') ? path : path + '/';
}

void repairDataPath(ProgramState& state) {
    const QString folder = state.programDir + defaultDataFolder;
    OptionsRecord(state.optionsPath).setDataPath(withSeparator(folder));
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        throw StoreError(QStringLiteral("The folder %1 cannot be created.").arg(folder));
}

QString kitchenPathFor(const QString& dataPath, const QString& programDir) {
    const QString inData = withSeparator(dataPath) + kitchenFileName;
    return QFileInfo(inData).isFile() ? inData : withSeparator(programDir) + kitchenFileName;
}

void locate(ProgramState& state) {
    const auto isFolder = [](const QString& path) { return QFileInfo(path).isDir(); };
    QString stored = OptionsRecord(state.optionsPath).dataPath();
    if (stored.isEmpty())
        repairDataPath(state);
    stored = OptionsRecord(state.optionsPath).dataPath();
    if (!isFolder(stored)) {
        repairDataPath(state);
        stored = OptionsRecord(state.optionsPath).dataPath();
    }
    state.dataPath = withSeparator(stored);
    state.kitchenPath = kitchenPathFor(state.dataPath, state.programDir);
}

ChangeResult change(ProgramState& state, const QString& typedPath) {
    if (typedPath.trimmed().isEmpty())
        return ChangeResult::EmptyPath;
    if (!QFileInfo(typedPath).isDir())
        return ChangeResult::MissingFolder;
    const QString dataPath = withSeparator(typedPath);
    OptionsRecord(state.optionsPath).setDataPath(dataPath);
    state.dataPath = dataPath;
    state.kitchenPath = dataPath + kitchenFileName;
    return ChangeResult::Changed;
}

} // namespace pantrio::DataPaths
