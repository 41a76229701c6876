// The built-ins on texts: case, trimming, searching, cutting and inserting by character
// positions (from 1, each UTF-8 sequence one character), and searching and replacing with
// regular expressions.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API StringBuiltins {
public:
    static const std::span<const BuiltinRow<1>> rows1;
    static const std::span<const BuiltinRow<2>> rows2;
    static const std::span<const BuiltinRow<3>> rows3;
};
