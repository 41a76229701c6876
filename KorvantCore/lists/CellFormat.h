// The effective format of a cell, as the format's lookups lay its levels over each other. The
// format string and the prototype list are borrowed from the format.
#pragma once

#include <cstdint>

class Object;

struct CellFormat {
    // The permission of a cell the user may read but not change.
    static constexpr std::uint8_t readOnlyPermission = 2;

    bool withTree = false;
    bool singleKey = false;
    bool xmlAttribute = false;
    std::uint8_t dataType = 0;
    const char* formatString = nullptr;
    const Object* prototype = nullptr;
    std::int8_t font = 0;
    std::uint32_t fontColour = 0;
    std::uint32_t fieldColour = 0;
    std::uint8_t permission = 0;
    std::uint8_t justification = 0;
    std::uint8_t covered = 0;
    std::int16_t width = 0;
    // FormatAttribute bits of the attributes that no level set.
    std::uint32_t unsetMask = 0;
};
