// Makes what was written to a file, or a rename inside a folder, reach the disk before the
// caller goes on, so that a crash right after a save leaves either the old or the new file.
#pragma once

#include "platform/PlatformExport.h"

#include <filesystem>

class KORVANT_PLATFORM_API FileSync {
public:
    // False when the file cannot be opened or the system reports a write error.
    static bool syncFile(const std::filesystem::path& path);
    // The folder's entries (after a rename); false when it cannot be opened or synced.
    static bool syncFolder(const std::filesystem::path& folder);
};
