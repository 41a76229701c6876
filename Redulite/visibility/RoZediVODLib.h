// The start and end of the simplifier library, counted: the first init starts the libraries it
// builds on and registers its creatable types with the toolkit's factory; the fini that balances
// it takes them out and ends those libraries in reverse. Also the version, build and status that
// the release process stamps into the library.
#pragma once

#include "Redulite/ReduliteExport.h"
#include "platform/jt/JtBuildInfo.h"

class REDULITE_API RoZediVODLib {
public:
    static void init();
    // A fini without its init does nothing.
    static void fini();
    // Calls of init not yet matched by fini.
    static int refCount();

    // Empty in an unstamped library.
    static const char* version();
    static const char* build();
    static JtBuildInfo::JtBuildStatus status();
};
