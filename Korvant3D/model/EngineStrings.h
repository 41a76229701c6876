// The 3D engine's texts by number, built into the library from Korvant3D/resources. There is an
// English table only; every language reads it.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>
#include <string>

class KORVANT_3D_API EngineStrings {
public:
    // Null when the table has no text of the number.
    static const std::u16string* find(std::uint32_t number);
    // Empty when the table has no text of the number.
    static std::u16string text(std::uint32_t number);
    // The same in UTF-8, as the core's messages and tables take texts.
    static std::string utf8(std::uint32_t number);
};
