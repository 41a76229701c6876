// Files of the program's own in the user's temporary folder, each made new under a name nobody
// else has, readable by the user alone.
#pragma once

#include "platform/PlatformExport.h"

#include <filesystem>
#include <string>
#include <string_view>

class KORVANT_PLATFORM_API TemporaryFiles {
public:
    // Makes an empty file named by the prefix, a new GUID and the extension (with its dot);
    // empty when none could be made.
    static std::filesystem::path createUnique(std::string_view prefix, std::string_view extension);
    // "XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX" from random bytes.
    static std::string newGuid();
};
