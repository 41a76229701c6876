// The reference of the method language's built-in functions and of the members of array
// values for users, made from the registered rows: each function with its names in both
// languages, its arguments and result, and a line of what it does. The tool
// tools/korscript/KorscriptReference writes it as docs/korscript-builtins.md.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class KORVANT_CORE_API BuiltinReference {
public:
    // The whole reference in Markdown; the core must have started.
    static std::string markdown();
};
