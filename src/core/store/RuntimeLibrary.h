#pragma once

#include <QLibrary>
#include <QString>

namespace pantrio {

// A library loaded when a feature first needs it rather than at every start: a command-line verb
// that writes no spreadsheet and reaches no server starts without libxlsxwriter, libpq and what they
// bring (OpenSSL, Kerberos, LDAP), which would take longer to load than the whole verb on a small
// kitchen. It stays loaded to the end.
class RuntimeLibrary {
public:
    // By its file name and major version, "pq" and 5 for libpq.so.5. Throws StoreError saying what
    // cannot be done without it (`neededFor`) and why it could not be loaded.
    RuntimeLibrary(const QString& name, int version, const QString& neededFor);

    // The function named `symbol`, as the library's header declares it; throws StoreError when the
    // library lacks it.
    template <typename Function>
    void resolve(Function& function, const char* symbol) {
        function = reinterpret_cast<Function>(address(symbol));
    }

private:
    QFunctionPointer address(const char* symbol);

    QLibrary library_;
};

} // namespace pantrio
