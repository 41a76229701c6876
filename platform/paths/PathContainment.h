// Whether a path lies in a folder: the test that keeps a model's free file access to its own
// folder and a folder's copy out of the folder itself.
#pragma once

#include "platform/PlatformExport.h"

#include <filesystem>

class KORVANT_PLATFORM_API PathContainment {
public:
    // Whether the path is the folder or lies below it. Both are made absolute from the current
    // folder and their links and ".." resolved first, so that neither leads out of the folder;
    // false when either cannot be resolved.
    static bool liesWithin(const std::filesystem::path& path, const std::filesystem::path& folder);
};
