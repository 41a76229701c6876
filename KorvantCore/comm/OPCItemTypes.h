// The data types of OPC DA items: the names the item tables show and the variant type codes the
// items store and send. "Time" has this system's own code and travels as unsigned milliseconds.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class KORVANT_CORE_API OPCItemTypes {
public:
    static constexpr std::uint32_t noType = 0;
    static constexpr std::uint32_t int1 = 16;
    static constexpr std::uint32_t int2 = 2;
    static constexpr std::uint32_t int4 = 3;
    static constexpr std::uint32_t real4 = 4;
    static constexpr std::uint32_t real8 = 5;
    static constexpr std::uint32_t boolean = 11;
    static constexpr std::uint32_t time = 29;
    static constexpr std::uint32_t string = 8;
    // The choices of an item table's type column, in the order of the types.
    static constexpr const char* choiceText = "Int1;Int2;Int4;Real4;Real8;Boolean;Time;String";

    // The name of the code; null for no type or an unknown code.
    static const char* nameOf(std::uint32_t code);
    // The code of the name, compared exactly; no type for an unknown, empty or null name.
    static std::uint32_t codeOf(const char* name);
};
