// Unicode text on the desktop's clipboard.
#pragma once

#include "platform/PlatformExport.h"

#include <string>

class KORVANT_PLATFORM_API TextClipboard {
public:
    // False when there is no clipboard to take it.
    static bool put(const std::u16string& text);
    // Empty when the clipboard holds no text.
    static std::u16string take();
};
