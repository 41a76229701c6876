// The start and end of the OpenGL render context library, counted: the first init starts the
// toolkit and registers the render context's type, the fini that balances it undoes both. Also
// the version, build and status that the release process stamps into the library.
#pragma once

#include "Glavern/GlavernExport.h"
#include "platform/jt/JtBuildInfo.h"

namespace DaRIR {

class GLAVERN_API DaRIRLib {
public:
    static void init();
    static void fini();
    // Calls of init not yet matched by fini.
    static int refCount();

    // Empty in an unstamped library.
    static const char* version();
    static const char* build();
    static JtBuildInfo::JtBuildStatus status();
};

} // namespace DaRIR
