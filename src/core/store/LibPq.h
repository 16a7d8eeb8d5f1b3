#pragma once

#include <libpq-fe.h>

namespace pantrio {

// The PostgreSQL client library, loaded the first time a kitchen server is named (RuntimeLibrary).
struct LibPq {
    // The library once loaded; throws StoreError naming the library when it cannot be.
    static const LibPq& loaded();

    decltype(&::PQclear) clear;
    decltype(&::PQcmdStatus) cmdStatus;
    decltype(&::PQcmdTuples) cmdTuples;
    decltype(&::PQconnectdb) connectdb;
    decltype(&::PQconnectionNeedsPassword) connectionNeedsPassword;
    decltype(&::PQconninfoFree) conninfoFree;
    decltype(&::PQconninfoParse) conninfoParse;
    decltype(&::PQdescribePrepared) describePrepared;
    decltype(&::PQerrorMessage) errorMessage;
    decltype(&::PQexec) exec;
    decltype(&::PQexecParams) execParams;
    decltype(&::PQfinish) finish;
    decltype(&::PQfname) fname;
    decltype(&::PQfreemem) freemem;
    decltype(&::PQftype) ftype;
    decltype(&::PQgetisnull) getisnull;
    decltype(&::PQgetlength) getlength;
    decltype(&::PQgetvalue) getvalue;
    decltype(&::PQnfields) nfields;
    decltype(&::PQntuples) ntuples;
    decltype(&::PQprepare) prepare;
    decltype(&::PQresultErrorField) resultErrorField;
    decltype(&::PQresultErrorMessage) resultErrorMessage;
    decltype(&::PQresultStatus) resultStatus;
    decltype(&::PQsetClientEncoding) setClientEncoding;
    decltype(&::PQsetNoticeProcessor) setNoticeProcessor;
    decltype(&::PQstatus) status;
    decltype(&::PQtransactionStatus) transactionStatus;
    decltype(&::PQunescapeBytea) unescapeBytea;
};

} // namespace pantrio
