// The built-ins that convert between numbers, booleans, texts and the unit kinds: num_to_str,
// str_to_num, str_to_length and the others. A number without a unit name is read and shown in
// the user's display unit of its kind.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API ConversionBuiltins {
public:
    static const std::span<const BuiltinRow<1>> rows1;
    static const std::span<const BuiltinVarRow> rowsVar;
};
