// The built-ins through which a method steers the application around the model: closing its
// windows, hiding the main window, starting the 3D view, the status text of a
// reset, recursive printing, the log file, the OPC server and the pace that keeps a run going
// while a dialog waits.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API ApplicationControlBuiltins {
public:
    static const std::span<const BuiltinRow<0>> rows0;
    static const std::span<const BuiltinRow<1>> rows1;
    static const std::span<const BuiltinVarRow> rowsVar;
};
