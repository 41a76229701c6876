// The numeric built-ins of the method language: trigonometry, exponentials and logarithms,
// rounding, minimum and maximum, the gamma and beta functions and the regularised incomplete
// beta function, bit operations on integers and the packing of a colour value.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API MathBuiltins {
public:
    static const std::span<const BuiltinRow<1>> rows1;
    static const std::span<const BuiltinRow<2>> rows2;
    static const std::span<const BuiltinRow<3>> rows3;
    static const std::span<const BuiltinVarRow> rowsVar;
};
