// The colour chooser.
#pragma once

#include "platform/PlatformExport.h"

#include <cstdint>
#include <optional>

class KORVANT_PLATFORM_API ColorDialogWindow {
public:
    // The colour the user chooses, starting at the given one; colours as 0x00BBGGRR. None when
    // the user cancels or no window can be shown.
    static std::optional<std::uint32_t> choose(std::uint32_t start);
};
