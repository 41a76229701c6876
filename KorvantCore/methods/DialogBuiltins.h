// The built-ins with which a method asks the user: message boxes, prompts, choices among a
// list's rows, the colour chooser and the information box, with the help and the windows kept
// on top beside them. With message boxes off they answer their defaults at once.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API DialogBuiltins {
public:
    static const std::span<const BuiltinVarRow> rowsVar;
    static const std::span<const BuiltinRow<1>> rows1;
    static const std::span<const BuiltinRow<2>> rows2;
};
