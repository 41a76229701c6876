#pragma once

#include <optional>
#include <string_view>

namespace meshvert {

// What a field name of a node type resolves to: the value type the lexer must expect, and
// whether the field is a point or vector list (the file scanner then reads "nan" as 0).
struct FieldNameMeaning {
    int valueToken;
    bool pointList;
};

// The meaning of a field name (compared without regard to case) for a built-in node type or
// Script, or none when the type's row does not list it.
std::optional<FieldNameMeaning> fieldNameMeaning(int nodeType, std::string_view fieldName);

} // namespace meshvert
