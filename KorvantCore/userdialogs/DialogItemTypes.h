// What the item types differ in as data: each type's name, whether an explicit width or height
// replaces its default size, whether an insensitive item's control is disabled, and which
// types a container takes. Also the text conversions the items share.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class KORVANT_CORE_API DialogItemTypes {
public:
    struct Row {
        const char* name;
        bool explicitWidth;
        bool explicitHeight;
        bool disabledWhenInsensitive;
        // Bit n set: the container takes type n.
        std::uint16_t takes;
    };
    // The row of type 1 to 13; null for another code.
    static const Row* of(std::uint8_t type);

    static std::string utf8(const std::u16string& text);
    static std::u16string wide(const std::string& text);
};
