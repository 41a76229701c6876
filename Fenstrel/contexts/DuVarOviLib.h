// The start and end of the window-system library, counted: the first init starts the toolkit
// and the OpenGL render context library and registers the library's types, the fini that
// balances it takes that down again in reverse. Also the version, build and status that the
// release process stamps into the library.
#pragma once

#include "Fenstrel/FenstrelExport.h"
#include "platform/jt/JtBuildInfo.h"

class FENSTREL_API DuVarOviLib {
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
