// Sizes in millimetres on the screen as pixels at its logical resolution.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

// Each side rounded; 0 stays 0. The width goes by the horizontal resolution, the height by the
// vertical one.
KORVANT_CORE_API void millimetresToPixels(std::int32_t& width, std::int32_t& height);
