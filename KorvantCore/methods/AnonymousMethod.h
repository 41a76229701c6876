// Method texts that are not the program of a method object. Texts that running methods give to
// "executeCode" and "execute" are compiled into cores of the process-wide method "execute", which
// the core makes when it starts and which belongs to no model; texts that the system runs
// (Interpreter::executeText) into its scratch core.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class Method;
class MethodCore;
class ScratchCore;

class KORVANT_CORE_API AnonymousMethod {
public:
    // Makes the method "execute" and its scratch core; once, when the core starts.
    static void create();
    static Method& method();
    static ScratchCore& scratchCore();
    // Whether the core is one of the method "execute".
    static bool owns(const MethodCore& core);
    // A core of the method "execute" compiled from the text: its own core when no frame runs
    // it, else a new core, which `own` answers and the caller frees once its call has ended
    // (null when the shared core serves).
    static MethodCore& compileText(const char* text, MethodCore*& own);
    // A new core of the method "execute" compiled from a text in the old syntax; the caller
    // frees it once its call has ended.
    static MethodCore* compileOldSyntaxText(const char* text);
};
