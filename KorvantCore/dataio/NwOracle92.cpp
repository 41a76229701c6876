/*
 * Defines the Oracle object that names orasql9.dll as its library, with no fallback. The factory
 * creates it under its own keyword, and its objects share one OracleClient configured by
 * generation.
 */
#include "KorvantCore/dataio/NwOracle92.h"

#include "KorvantCore/dataio/OracleClient.h"

XQHRuntimeClass NwOracle92::myXQHRuntimeClass = {&DataBaseOra::myXQHRuntimeClass, 0, 0,
                                                 "NwOracle92", sizeof(NwOracle92)};

const ClassFactory::Registration NwOracle92::factory = {
    "NwOracle92", "NwOracle92", [](int mode) -> NwObj* { return new NwOracle92(nullptr, mode); }};

// Uses the same layout, v12, as the 10 and 11 generations, but has no second library to turn to.
const OracleGeneration NwOracle92::generation = {
    .library = "orasql9.dll",
    .fallbackLibrary = nullptr,
    .loadFailureText = "LoadLibrary(\"orasql9.dll\"): ",
    .layout = OracleRuntime::Layout::v12,
    .errorTypeWord = 256,
    .consoleLines = false,
    .trimsMessageLineFeed = false,
    .statementCapacity = 32767,
    .tooLongText = "NwOracle92: SQL string too long!",
};

OracleClient& NwOracle92::sharedClient() {
    // The local static keeps one client for all objects and lasts until the process ends.
    static OracleClient client(generation);
    return client;
}

NwOracle92::NwOracle92(NwOracle92* templateObject, int mode) : DataBaseOra(templateObject, mode) {}

NwOracle92::~NwOracle92() {
    // Placed here since client() resolves to this class only while this destructor is running.
    releaseConnection();
}

const XQHRuntimeClass* NwOracle92::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwOracle92::cloneObject(int mode) {
    return new NwOracle92(this, mode);
}

OracleClient& NwOracle92::client() const {
    return sharedClient();
}

const char* NwOracle92::blockKeyword() const {
    return "NwOracle92";
}
