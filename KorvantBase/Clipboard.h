// Text onto the clipboard.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"

namespace BaseDLL {

// Puts the UTF-8 text on the clipboard as Unicode text. When the clipboard cannot be taken,
// or the text is null, the clipboard stays as it was.
KORVANT_BASE_API void copyStringToClipboard(const char* utf8);

} // namespace BaseDLL
