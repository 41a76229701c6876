// What the base library needs of the user's locale.
#pragma once

#include "platform/PlatformExport.h"

#include <array>
#include <string>

namespace platform {

// The abbreviated weekday names of the user's default locale, Sunday first, in UTF-8; the
// names of the "C" locale when the user's locale cannot be loaded.
KORVANT_PLATFORM_API std::array<std::string, 7> abbreviatedWeekdayNames();

// The currency symbol of the user's locale in UTF-8; empty when the locale has none.
KORVANT_PLATFORM_API std::string currencySymbol();

// The language of the user's messages as the locale names it ("de" of "de_DE.UTF-8"), from
// LC_ALL, LC_MESSAGES or LANG; empty when none is set or it is the "C" or "POSIX" locale.
KORVANT_PLATFORM_API std::string userLanguage();

} // namespace platform
