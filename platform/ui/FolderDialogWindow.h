// The folder picker: a file dialog that shows and chooses folders only.
#pragma once

#include "platform/PlatformExport.h"

#include <optional>
#include <string>
#include <string_view>

class KORVANT_PLATFORM_API FolderDialogWindow {
public:
    // The chosen folder as UTF-8, starting in the given folder when it is not empty; none when
    // the user cancels or no window can be shown.
    static std::optional<std::string> choose(std::string_view title, std::string_view start);
};
