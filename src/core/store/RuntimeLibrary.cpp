/*
 * Loads a shared library by name and major version and looks up its functions, turning either
 * failure into a StoreError.
 */
#include "store/RuntimeLibrary.h"

#include "store/StoreError.h"

namespace pantrio {

RuntimeLibrary::RuntimeLibrary(const QString& name, int version, const QString& neededFor)
    : library_(name, version) {
    // For pq and 5 the message reads "A kitchen server cannot be reached without libpq.so.5:",
    // followed by the loader's reason.
    if (!library_.load())
        throw StoreError(QStringLiteral("%1 without lib%2.so.%3: %4")
                             .arg(neededFor, name)
                             .arg(version)
                             .arg(library_.errorString()));
}

QFunctionPointer RuntimeLibrary::address(const char* symbol) {
    const QFunctionPointer found = library_.resolve(symbol);
    if (!found)
        throw StoreError(QStringLiteral("%1 lacks %2: it is older than the version the program needs.")
                             .arg(library_.fileName(), QString::fromLatin1(symbol)));
    return found;
}

} // namespace pantrio
