/*
 * Finds libpq at run time and fills one shared table of pointers to its functions, built by the
 * first successful call to loaded() and reused by later ones.
 */
#include "store/LibPq.h"

#include "store/RuntimeLibrary.h"

namespace pantrio {

namespace {

LibPq load() {
    // The pointers outlive this local object: a QLibrary that goes out of scope does not unload
    // what it loaded.
    RuntimeLibrary library(QStringLiteral("pq"), 5, QStringLiteral("A kitchen server cannot be reached"));
    LibPq pq{};
// For clear this looks up "PQclear" and stores it in pq.clear. A field added to the struct needs
// its own line here, or it stays null from the zeroed start.
#define PANTRIO_RESOLVE(name) library.resolve(pq.name, "PQ" #name)
    PANTRIO_RESOLVE(clear);
    PANTRIO_RESOLVE(cmdStatus);
    PANTRIO_RESOLVE(cmdTuples);
    PANTRIO_RESOLVE(connectdb);
    PANTRIO_RESOLVE(connectionNeedsPassword);
    PANTRIO_RESOLVE(conninfoFree);
    PANTRIO_RESOLVE(conninfoParse);
    PANTRIO_RESOLVE(describePrepared);
    PANTRIO_RESOLVE(errorMessage);
    PANTRIO_RESOLVE(exec);
    PANTRIO_RESOLVE(execParams);
    PANTRIO_RESOLVE(finish);
    PANTRIO_RESOLVE(fname);
    PANTRIO_RESOLVE(freemem);
    PANTRIO_RESOLVE(ftype);
    PANTRIO_RESOLVE(getisnull);
    PANTRIO_RESOLVE(getlength);
    PANTRIO_RESOLVE(getvalue);
    PANTRIO_RESOLVE(nfields);
    PANTRIO_RESOLVE(ntuples);
    PANTRIO_RESOLVE(prepare);
    PANTRIO_RESOLVE(resultErrorField);
    PANTRIO_RESOLVE(resultErrorMessage);
    PANTRIO_RESOLVE(resultStatus);
    PANTRIO_RESOLVE(setClientEncoding);
    PANTRIO_RESOLVE(setNoticeProcessor);
    PANTRIO_RESOLVE(status);
    PANTRIO_RESOLVE(transactionStatus);
    PANTRIO_RESOLVE(unescapeBytea);
#undef PANTRIO_RESOLVE
    return pq;
}

} // namespace

const LibPq& LibPq::loaded() {
    // A load that failed throws, and is tried again the next time a server is named.
    static const LibPq pq = load();
    return pq;
}

} // namespace pantrio
