// The modal password entry: one masked field, or two when the password is being defined and
// must be typed twice. The typed text leaves the window as UTF-8; the intermediate copy made
// for it is overwritten.
#pragma once

#include "platform/PlatformExport.h"

#include <optional>
#include <string>
#include <string_view>

class KORVANT_PLATFORM_API PasswordWindow {
public:
    // Shows the window until OK with a password (and, when confirming, the same text in both
    // fields: otherwise `mismatchText` shows and the window stays) or Cancel. `preset` fills
    // both fields of a confirming window; a `note` stands above the fields. None on Cancel or
    // when no window can be shown.
    static std::optional<std::string> ask(std::u16string_view caption, bool confirm,
                                          std::u16string_view mismatchText,
                                          std::string_view preset = {},
                                          std::u16string_view note = {});
};
