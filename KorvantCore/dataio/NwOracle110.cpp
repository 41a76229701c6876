/*
 * Defines the Oracle object that names orasql11.dll as its library and oci.dll as the fallback.
 * Its objects share a single OracleClient, which differs from those of the sibling classes through
 * the values in generation.
 */
#include "KorvantCore/dataio/NwOracle110.h"

#include "KorvantCore/dataio/OracleClient.h"

XQHRuntimeClass NwOracle110::myXQHRuntimeClass = {&DataBaseOra::myXQHRuntimeClass, 0, 0,
                                                  "NwOracle110", sizeof(NwOracle110)};

const ClassFactory::Registration NwOracle110::factory = {
    "NwOracle110", "NwOracle110",
    [](int mode) -> NwObj* { return new NwOracle110(nullptr, mode); }};

// Of the generations defined here, this is the only one that asks for the line feed of messages to
// be trimmed.
const OracleGeneration NwOracle110::generation = {
    .library = "orasql11.dll",
    .fallbackLibrary = "oci.dll",
    .loadFailureText = "LoadLibrary(\"orasql11.dll\"): ",
    .layout = OracleRuntime::Layout::v12,
    .errorTypeWord = 4352,
    .consoleLines = false,
    .trimsMessageLineFeed = true,
    .statementCapacity = 32767,
    .tooLongText = "NwOracle: SQL string too long!",
};

OracleClient& NwOracle110::sharedClient() {
    static OracleClient client(generation);
    return client;
}

NwOracle110::NwOracle110(NwOracle110* templateObject, int mode)
    : DataBaseOra(templateObject, mode) {}

NwOracle110::~NwOracle110() {
    // The connection is released while the object still counts as an NwOracle110 for virtual
    // calls.
    releaseConnection();
}

const XQHRuntimeClass* NwOracle110::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwOracle110::cloneObject(int mode) {
    return new NwOracle110(this, mode);
}

OracleClient& NwOracle110::client() const {
    return sharedClient();
}

const char* NwOracle110::blockKeyword() const {
    return "NwOracle110";
}
