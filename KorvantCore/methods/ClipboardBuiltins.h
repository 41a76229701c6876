// The built-ins of the clipboard: texts in and out, and model objects copied as a selection is.
// Beside them those of dynamic data exchange, through the core's DDE client and server: where
// the system has no DDE, publishing a name and connecting fail with a run-time error, so no
// conversation ever exists and every conversation number is invalid.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API ClipboardBuiltins {
public:
    static const std::span<const BuiltinRow<0>> rows0;
    static const std::span<const BuiltinRow<1>> rows1;
    static const std::span<const BuiltinRow<2>> rows2;
    static const std::span<const BuiltinRow<3>> rows3;
    static const std::span<const BuiltinRow<4>> rows4;
};
