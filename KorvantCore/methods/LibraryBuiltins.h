// The built-ins by which methods load users' libraries, free them, name their files and call
// their functions; the outdated forms keep one library under the number 1.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API LibraryBuiltins {
public:
    static const std::span<const BuiltinRow<0>> rows0;
    static const std::span<const BuiltinRow<1>> rows1;
    static const std::span<const BuiltinVarRow> rowsVar;
};
