// Unicode classes of whole code points, as the Windows character-type functions answer them.
#pragma once

#include "platform/PlatformExport.h"

namespace platform {

KORVANT_PLATFORM_API bool isLetter(char32_t code);
KORVANT_PLATFORM_API bool isUpperCaseLetter(char32_t code);
KORVANT_PLATFORM_API bool isDecimalDigit(char32_t code);

} // namespace platform
