// The colours and captions of the segments of portion bars: for the resource chapter the states
// of a station, for the energy chapter its consumption states.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string_view>

struct KORVANT_CORE_API PortionColours {
    std::uint8_t chapter;
    const char* valueName;
    std::uint32_t caption; // a number of the core's texts
    std::uint32_t colour;  // red in the low byte, then green and blue

    // The row of the pair, or null: a value without a row adds no segment.
    static const PortionColours* find(std::uint8_t chapter, std::string_view valueName);
};
