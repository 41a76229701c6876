// The path expression that a place in a method's text stands in: names joined by dots, with
// their index lists in brackets, as the editor looks up the object under the caret.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <string>
#include <string_view>

class KORVANT_CORE_API PathExpression {
public:
    // Left of the index the names and dots before it, each bracket group whole; right of it
    // the rest of the name (the dot is not taken there). Empty where the index stands in no
    // name.
    static std::u16string around(std::u16string_view text, std::size_t index);
};
