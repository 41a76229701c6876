// Method texts that are not the program of a method object. A text run once, outside the model,
// is compiled into a method object of its own that belongs to no folder, run at once to its end,
// and removed again; the start-up runs the text file of the option "e" this way. Texts that
// running methods give to "executeCode" are compiled into cores of the process-wide method
// "execute", which the core makes when it starts and which belongs to no model.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class Method;
class MethodCore;

class KORVANT_CORE_API AnonymousMethod {
public:
    // False, with the reason on the console, when the text does not compile or its run failed.
    static bool run(const std::string& text);

    // Makes the method "execute"; once, when the core starts.
    static void create();
    static Method& method();
    // Whether the core is one of the method "execute".
    static bool owns(const MethodCore& core);
    // A core of the method "execute" compiled from the text: its own core when no frame runs
    // it, else a new core, which `own` answers and the caller frees once its call has ended
    // (null when the shared core serves).
    static MethodCore& compileText(const char* text, MethodCore*& own);
};
