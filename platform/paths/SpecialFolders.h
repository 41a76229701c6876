// The system's special folders by the folder numbers methods name them with (0 the desktop,
// 5 the documents, 26 the roaming application data ...), found where a Linux desktop keeps
// them: the XDG user and base folders. A number without a counterpart has no folder.
#pragma once

#include "platform/PlatformExport.h"

#include <cstdint>
#include <filesystem>

class KORVANT_PLATFORM_API SpecialFolders {
public:
    // Empty when the number names no folder here or the user has no home.
    static std::filesystem::path path(std::int32_t folderNumber);
};
