// Who and where this computer and its user are, as mail names them.
#pragma once

#include "platform/PlatformExport.h"

#include <optional>
#include <string>

class KORVANT_PLATFORM_API HostIdentity {
public:
    // The DNS domain of the computer; empty when none is configured.
    static std::string dnsDomain();
    // The host name qualified by the DNS domain when there is one.
    static std::string fullyQualifiedName();
    // The user's account name qualified by the DNS domain; none when the account is unknown.
    static std::optional<std::string> userPrincipalName();
    // The user's full name from the account's records; none when it has none.
    static std::optional<std::string> userDisplayName();
};
