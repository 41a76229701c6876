// Conversions between the core's UTF-8, the user interface's UTF-16 and the 8-bit code page.
// Each result lies in one of eight rotating buffers and stays valid until eight further
// conversions; callers that keep a text copy it.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"

namespace BaseDLL {

KORVANT_BASE_API const char16_t* ConvertToUnicode(const char* utf8);

} // namespace BaseDLL
