// The built-ins that reach methods and objects through names and texts known only at run time:
// calling every method of a name in a frame, running a text as method code at once, paths to
// objects and methods and back, tests of existence, relative paths, identifier checks, the list
// of methods that trace the routes of moving units and the running event controller.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API CallByNameBuiltins {
public:
    static const std::span<const BuiltinRow<0>> rows0;
    static const std::span<const BuiltinRow<1>> rows1;
    static const std::span<const BuiltinVarRow> rowsVar;
};
