// The method language's built-ins that read and set the interpreter's limits and whether errors
// and breakpoints halt, translate an error text back into its code, pause the running method
// (`sleep`), halt it in the debugger (`debug`) and list its call chain (`getCallStack`).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API InterpreterSettingsBuiltins {
public:
    static const std::span<const BuiltinRow<0>> rows0;
    static const std::span<const BuiltinRow<1>> rows1;
    static const std::span<const BuiltinVarRow> rowsVar;
};
