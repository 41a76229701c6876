// The current user's signing value: 16 bytes that key the digest of the streams the user
// writes, so that the user's own files are trusted again. Kept as a GUID text in the user's
// settings, which only the user can read; made on first use. All zero means none: no digest is
// written or checked.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstdint>
#include <string>

class KORVANT_CORE_API SigningValue {
public:
    using Value = std::array<std::uint8_t, 16>;

    struct Loaded {
        Value value{};     // all zero when none could be had
        int message = 0;   // 0, or 8369 (cannot be read), 8626 (corrupt), 8701 (cannot be written)
        std::string where; // the setting, for the message
        std::string reason;
    };

    static Loaded load();
    static bool isNone(const Value& value);
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", the bytes in the layout of a GUID.
    static std::string toText(const Value& value);
    static bool fromText(std::string_view text, Value& value);
};
