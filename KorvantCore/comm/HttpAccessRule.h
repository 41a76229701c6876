// Who may send requests to the HTTP command server. Without the setting "AllowHTTPAccessFrom"
// the server listens on the loopback address alone; with it, on every address of the computer,
// and a peer on another address is admitted by the rule: "*" admits every peer, any other text
// the peers whose address begins with it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <optional>
#include <string>
#include <string_view>

class KORVANT_CORE_API HttpAccessRule {
public:
    static constexpr std::u16string_view valueName = u"AllowHTTPAccessFrom";

    // The text of the product key's string value, the user's before the machine's; none when
    // neither holds one.
    static std::optional<std::string> read();
    // A peer that talks to the address the server listens on is on this computer; any other
    // needs the rule. An empty rule admits nobody else.
    static bool admits(std::string_view rule, std::string_view peer, std::string_view local);
};
