// Reads the fields of a creation-parameter text in the way the stored texts were always read:
// a format of conversions and literal characters, the count of conversions that succeeded
// returned, reading stopping at the first one that fails. Numbers are read without regard to the
// process's locale, so a text stored under one locale reads the same under any other.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

class KORVANT_3D_API CreationTextScanner {
public:
    // %lf a double, %u a decimal and %x a hexadecimal unsigned 32-bit number, %c one character,
    // %Ns up to N characters that are not blank (the rest of a text without blanks).
    using Target = std::variant<double*, std::uint32_t*, char16_t*, std::u16string*>;

    // Like swscanf: the conversions done before the first failure; a format conversion whose
    // target does not match counts as a failure.
    static int scan(std::u16string_view text, std::string_view format,
                    std::initializer_list<Target> targets);
};
