// The account the program runs under, as the system's account database names it.
#pragma once

#include "platform/PlatformExport.h"

#include <optional>
#include <string>

class KORVANT_PLATFORM_API UserAccount {
public:
    // The login name of the effective user; none when the database has no entry for it.
    static std::optional<std::string> loginName();
};
