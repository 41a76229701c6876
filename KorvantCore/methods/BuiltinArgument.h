// How the built-in functions read their numeric arguments: an integer is taken as it is, any
// other number as its double; where an integer is needed a double is cut toward zero within
// the 32-bit range, and counts as 0 beyond it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstdint>

class KORVANT_CORE_API BuiltinArgument {
public:
    static std::int32_t integer(const TransientObject& value);
    static double number(const TransientObject& value) { return value.numericValue(); }
    // Whether the value is of a number kind (integer, real or a unit).
    static bool isNumber(const TransientObject& value) {
        return TransientObject::isNumberKind(value.getKind());
    }
    // Whether the value is a number that serves as an integer: an integer, or a double within
    // the 32-bit range.
    static bool isInteger(const TransientObject& value);
    // For the arguments a variadic function checks itself: whether argument i (from 0), when
    // it is given, is of the kind; else the result becomes the error of an incompatible
    // argument naming it and the type.
    static bool given(TransientObject& result, BuiltinArguments arguments, std::int32_t i,
                      std::uint8_t kind, const char* typeText);
};
