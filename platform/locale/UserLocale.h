// What the base library needs of the user's locale.
#pragma once

#include "platform/PlatformExport.h"

#include <array>
#include <string>

namespace platform {

// The abbreviated weekday names of the user's default locale, Sunday first, in UTF-8; the
// names of the "C" locale when the user's locale cannot be loaded.
KORVANT_PLATFORM_API std::array<std::string, 7> abbreviatedWeekdayNames();

} // namespace platform
