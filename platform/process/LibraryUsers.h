// Whether a running process has a file mapped, as a program holds the libraries it has loaded:
// the file cannot then be replaced under it without harm. Processes of other users, whose
// mappings this process may not read, are not seen.
#pragma once

#include "platform/PlatformExport.h"

#include <filesystem>

class KORVANT_PLATFORM_API LibraryUsers {
public:
    static bool anyMaps(const std::filesystem::path& file);
};
