// The built-ins that reach the operating system: a command line through the shell, the
// environment and the command line of the process, its priority and processors, its clocks
// and memory, the local time and the daylight-saving rule of the date values, other programs
// started, the beep and sounds, the code page of text conversions and the system's name.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API SystemBuiltins {
public:
    static const std::span<const BuiltinRow<0>> rows0;
    static const std::span<const BuiltinRow<1>> rows1;
    static const std::span<const BuiltinRow<2>> rows2;
    static const std::span<const BuiltinVarRow> rowsVar;
};
