// The colours that list formats and their editors take by default: the system colours of window
// backgrounds and window text, and the 12 colours of the legacy colour indices of older files.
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

} // namespace ListColours
