// A list's cell as text, for comparing cells in tests: "void", the integer, the string, or the
// value's kind.
#pragma once

#include "KorvantCore/lists/List.h"
#include "KorvantCore/script/TransientObject.h"

#include <cstdint>
#include <string>

inline std::string cellText(const List& list, std::int32_t column, std::int32_t row) {
    TransientObject value;
    list.getCell(column, row, value);
    if (value.getKind() == TransientObject::kindVoid)
        return "void";
    if (value.getKind() == TransientObject::kindInteger)
        return std::to_string(value.getInteger());
    return value.getString() ? value.getString() : "kind " + std::to_string(value.getKind());
}
