/*
 * Defines the Oracle object that names sqllib80.dll as its library, with no fallback. It has no
 * factory of its own: NwOracle's factory creates it when the setting asks for the 8.0 client.
 */
#include "KorvantCore/dataio/NwOracle80.h"

#include "KorvantCore/dataio/OracleClient.h"

XQHRuntimeClass NwOracle80::myXQHRuntimeClass = {&DataBaseOra::myXQHRuntimeClass, 0, 0,
                                                 "NwOracle80", sizeof(NwOracle80)};

// The statement capacity is 2048 here against 32767 in the other generations.
const OracleGeneration NwOracle80::generation = {
    .library = "sqllib80.dll",
    .fallbackLibrary = nullptr,
    .loadFailureText = "LoadLibrary(\"sqllib80.dll\"): ",
    .layout = OracleRuntime::Layout::v80,
    .errorTypeWord = 0,
    .consoleLines = true,
    .trimsMessageLineFeed = false,
    .statementCapacity = 2048,
    .tooLongText = "NwOracle: SQL string too long!",
};

OracleClient& NwOracle80::sharedClient() {
    static OracleClient client(generation);
    return client;
}

NwOracle80::NwOracle80(NwOracle80* templateObject, int mode) : DataBaseOra(templateObject, mode) {}

NwOracle80::~NwOracle80() {
    // Released before the base destructor runs, while client() still yields this class's client.
    releaseConnection();
}

const XQHRuntimeClass* NwOracle80::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwOracle80::cloneObject(int mode) {
    return new NwOracle80(this, mode);
}

OracleClient& NwOracle80::client() const {
    return sharedClient();
}

const char* NwOracle80::blockKeyword() const {
    // The keyword NwOracle's factory is registered under, so the setting decides the class for
    // such a block.
    return "nw_oracle";
}
