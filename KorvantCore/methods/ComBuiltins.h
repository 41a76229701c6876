// The built-ins of automation objects and remote instances of the application. Linux has no
// automation servers: every creation fails after its checks, so no instance ever lives and
// every handle is invalid.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API ComBuiltins {
public:
    static const std::span<const BuiltinRow<0>> rows0;
    static const std::span<const BuiltinRow<1>> rows1;
    static const std::span<const BuiltinRow<2>> rows2;
    static const std::span<const BuiltinVarRow> rowsVar;
};
