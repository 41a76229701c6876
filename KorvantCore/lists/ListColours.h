// The colours that list formats and their editors take by default: the system colours of window
// backgrounds and window text, the 12 colours of the legacy colour indices of older files, and
// the basic colours that colour members accept as the numbers 1 to 7.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

namespace ListColours {

inline constexpr int legacyCount = 12;

// RGB with red in the lowest byte.
KORVANT_CORE_API std::uint32_t windowColour();
KORVANT_CORE_API std::uint32_t windowTextColour();
// The colour of a legacy index 0 to 11.
KORVANT_CORE_API std::uint32_t legacy(int index);
// Numbers 1 to 7 stand for black, red, green, blue, magenta, yellow and cyan; every other number,
// 0 and negative ones included, is a colour already and comes back unchanged.
KORVANT_CORE_API std::int32_t colourOfNumber(std::int32_t number);

} // namespace ListColours
