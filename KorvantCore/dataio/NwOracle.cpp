/*
 * Defines the Oracle object that runs on orasql8.dll and registers the factory for the keyword
 * nw_oracle. The factory checks a setting and may build an NwOracle80 instead, so both classes use
 * the same block keyword. All NwOracle objects share one OracleClient, built from generation, and
 * the virtual client() hands it to code in DataBaseOra.
 */
#include "KorvantCore/dataio/NwOracle.h"

#include "KorvantCore/dataio/NwOracle80.h"
#include "KorvantCore/dataio/OracleClient.h"
#include "KorvantCore/startup/ProductRegistry.h"

XQHRuntimeClass NwOracle::myXQHRuntimeClass = {&DataBaseOra::myXQHRuntimeClass, 0, 0, "NwOracle",
                                               sizeof(NwOracle)};

namespace {

// Whether the product's settings ask for the 8.0 client, read once per process.
bool usesOracle80Client() {
    // Presence alone counts and the content is not looked at, so a stored 0 selects the 8.0 client
    // too.
    static const bool uses = readProductRegistryValue(u"UseOracle80Client").has_value();
    return uses;
}

} // namespace

const ClassFactory::Registration NwOracle::factory = {"nw_oracle", "NwOracle",
                                                      [](int mode) -> NwObj* {
                                                          if (usesOracle80Client())
                                                              return new NwOracle80(nullptr, mode);
                                                          return new NwOracle(nullptr, mode);
                                                      }};

const OracleGeneration NwOracle::generation = {
    .library = "orasql8.dll",
    .fallbackLibrary = nullptr,
    .loadFailureText = "orasql8.dll: ",
    .layout = OracleRuntime::Layout::v10,
    .errorTypeWord = 256,
    .consoleLines = true,
    .trimsMessageLineFeed = false,
    .statementCapacity = 32767,
    .tooLongText = "NwOracle: SQL string too long!",
};

OracleClient& NwOracle::sharedClient() {
    static OracleClient client(generation);
    return client;
}

NwOracle::NwOracle(NwOracle* templateObject, int mode) : DataBaseOra(templateObject, mode) {}

NwOracle::~NwOracle() {
    // Called here because virtual client() dispatches to this class only until this destructor
    // ends.
    releaseConnection();
}

const XQHRuntimeClass* NwOracle::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwOracle::cloneObject(int mode) {
    // A clone stays an NwOracle whatever the setting says; only the factory consults it.
    return new NwOracle(this, mode);
}

OracleClient& NwOracle::client() const {
    return sharedClient();
}

const char* NwOracle::blockKeyword() const {
    return "nw_oracle";
}
