/*
 * Decides where the data directory and the kitchen are, and opens the kitchen found. locate() or
 * find() fills dataPath and kitchenPath in the ProgramState from the Options record, and
 * openKitchen() then relies on them. kitchenPath holds either a file path or a server connection,
 * and dataPath ends in a separator so that file names can be appended directly.
 */
#include "app/DataPaths.h"

#include "app/ProgramState.h"
#include "store/Database.h"
#include "store/OptionsRecord.h"
#include "store/ServerConnection.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFileInfo>

namespace pantrio::DataPaths {

QString withSeparator(const QString& path) {
    return path.endsWith('/') ? path : path + '/';
}

std::optional<QString> fileInside(const QString& dataPath, const QString& storedName) {
    if (storedName.isEmpty() || QDir::isAbsolutePath(storedName))
        return std::nullopt;
    const QString folder = QDir::cleanPath(QFileInfo(dataPath).absoluteFilePath());
    // cleanPath() resolves ".." before the comparison: in /data, "a/../b.png" becomes /data/b.png
    // and passes, while "../b.png" becomes /b.png and does not. The slash after the folder keeps
    // /data-old from counting as inside /data.
    const QString path = QDir::cleanPath(folder + u'/' + storedName);
    if (!path.startsWith(folder + u'/'))
        return std::nullopt;
    // A link inside may point anywhere; what it leads to must be inside too.
    const QString real = QFileInfo(path).canonicalFilePath();
    // The data directory may itself be reached through a link, so both sides are resolved before
    // they are compared.
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    if (!real.isEmpty() && !realFolder.isEmpty() && !real.startsWith(realFolder + u'/'))
        return std::nullopt;
    return path;
}

QString kitchenFile(const ProgramState& state) {
    const QString inData = state.dataPath + kitchenFileName;
    // The fallback is returned without a test; openKitchen() reports it when it is missing too.
    return QFileInfo(inData).isFile() ? inData : state.programDir + kitchenFileName;
}

namespace {

// The kitchen server when the settings name one, else the file.
QString kitchenLocation(OptionsRecord& options, const ProgramState& state) {
    const QString server = options.kitchenServer();
    return server.isEmpty() ? kitchenFile(state) : server;
}

} // namespace

void locate(ProgramState& state) {
    OptionsRecord options(state.optionsPath);
    QString stored = options.dataPath();
    // A data directory never set, or one that has gone, falls back to the Data folder beside the program.
    if (stored.isEmpty() || !QFileInfo(stored).isDir()) {
        const QString folder = state.programDir + defaultDataFolder;
        options.setDataPath(withSeparator(folder));
        if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
            throw StoreError(QStringLiteral("The folder %1 cannot be created.").arg(folder));
        stored = options.dataPath();
    }
    state.dataPath = withSeparator(stored);
    state.kitchenPath = kitchenLocation(options, state);
}

void find(ProgramState& state) {
    OptionsRecord options(state.optionsPath);
    QString stored = options.dataPath();
    if (stored.isEmpty() || !QFileInfo(stored).isDir())
        stored = state.programDir + defaultDataFolder;
    state.dataPath = withSeparator(stored);
    state.kitchenPath = kitchenLocation(options, state);
}

Database openKitchen(const ProgramState& state) {
    if (ServerConnection::namesServer(state.kitchenPath))
        return Database::connect(state.kitchenPath);
    const QString first = state.dataPath + kitchenFileName;
    // After change() the path can be the one in the data directory itself. Naming two places would
    // then be wrong, so that case is left to Database::open().
    if (!QFileInfo::exists(state.kitchenPath) && state.kitchenPath != first)
        throw StoreError(
            QStringLiteral("The file %1 does not exist, and neither does %2.").arg(first, state.kitchenPath));
    return Database::open(state.kitchenPath);
}

ChangeResult change(ProgramState& state, const QString& typedPath) {
    if (typedPath.trimmed().isEmpty())
        return ChangeResult::EmptyPath;
    if (!QFileInfo(typedPath).isDir())
        return ChangeResult::MissingFolder;
    const QString dataPath = withSeparator(typedPath);
    OptionsRecord options(state.optionsPath);
    // Stored before the state is touched: if this throws, the running program keeps its former
    // directory and kitchen.
    options.setDataPath(dataPath);
    state.dataPath = dataPath;
    const QString server = options.kitchenServer();
    state.kitchenPath = server.isEmpty() ? dataPath + kitchenFileName : server;
    return ChangeResult::Changed;
}

} // namespace pantrio::DataPaths
