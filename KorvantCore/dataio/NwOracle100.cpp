/*
 * Defines the Oracle object that names orasql10.dll as its library and oci.dll as the fallback.
 * The factory and cloneObject() build the objects, which all share one OracleClient set up from
 * generation.
 */
#include "KorvantCore/dataio/NwOracle100.h"

#include "KorvantCore/dataio/OracleClient.h"

XQHRuntimeClass NwOracle100::myXQHRuntimeClass = {&DataBaseOra::myXQHRuntimeClass, 0, 0,
                                                  "NwOracle100", sizeof(NwOracle100)};

const ClassFactory::Registration NwOracle100::factory = {
    "NwOracle100", "NwOracle100",
    [](int mode) -> NwObj* { return new NwOracle100(nullptr, mode); }};

const OracleGeneration NwOracle100::generation = {
    .library = "orasql10.dll",
    .fallbackLibrary = "oci.dll",
    .loadFailureText = "LoadLibrary(\"orasql10.dll/oci.dll\"): ",
    .layout = OracleRuntime::Layout::v12,
    .errorTypeWord = 256,
    .consoleLines = false,
    .trimsMessageLineFeed = false,
    .statementCapacity = 32767,
    .tooLongText = "NwOracle100: SQL string too long!",
};

OracleClient& NwOracle100::sharedClient() {
    // Built at the first call, so a process that never asks for this client never constructs it.
    static OracleClient client(generation);
    return client;
}

NwOracle100::NwOracle100(NwOracle100* templateObject, int mode)
    : DataBaseOra(templateObject, mode) {}

NwOracle100::~NwOracle100() {
    // Must run in this destructor: in the base destructor, client() would no longer reach the
    // override below.
    releaseConnection();
}

const XQHRuntimeClass* NwOracle100::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwOracle100::cloneObject(int mode) {
    return new NwOracle100(this, mode);
}

OracleClient& NwOracle100::client() const {
    return sharedClient();
}

const char* NwOracle100::blockKeyword() const {
    return "NwOracle100";
}
