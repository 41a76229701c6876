// Small built-ins on texts and single values: splitting a text into an array, SHA-1 and
// SHA3-256 digests as hexadecimal text, the character count and a hash number of a text,
// characters and their codes, the concatenated text of any values, the hexadecimal text of a
// number and the display unit of a value. Characters are UTF-8 encoded code points.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API TextBuiltins {
public:
    static const std::span<const BuiltinRow<1>> rows1;
    static const std::span<const BuiltinRow<2>> rows2;
    static const std::span<const BuiltinVarRow> rowsVar;
};
