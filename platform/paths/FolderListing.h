// The entries of a folder that match a name pattern, as a Windows file search finds them: the
// pattern is a folder and a name with '*' (any run of characters) and '?' (one character),
// compared without regard to ASCII letter case; "*.*" matches every name. "." and ".." come
// first when they match, then the folder's entries in the order the system lists them.
#pragma once

#include "platform/PlatformExport.h"

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

class KORVANT_PLATFORM_API FolderListing {
public:
    // The matching names, without their folder. A folder that does not exist matches nothing;
    // any other failure of the listing sets the error and answers what was found before it.
    static std::vector<std::string> matching(const std::string& pattern, std::error_code& error);
    static bool nameMatches(std::string_view name, std::string_view pattern);
};
