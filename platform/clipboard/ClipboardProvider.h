// The clipboard as the libraries use it: Unicode text in and out. An in-process clipboard
// serves until the user interface installs the desktop's.
#pragma once

#include "platform/PlatformExport.h"

#include <optional>
#include <string>
#include <string_view>

class KORVANT_PLATFORM_API ClipboardProvider {
public:
    virtual ~ClipboardProvider() = default;

    // Replaces what the clipboard holds by the text; false when the clipboard cannot be taken,
    // which leaves it as it was.
    virtual bool setText(std::u16string_view text) = 0;
    // The clipboard's text; nothing when it holds none.
    virtual std::optional<std::u16string> text() const = 0;

    static ClipboardProvider& current();
    // Makes `provider` the clipboard; the caller keeps it alive while it is installed. Null
    // brings back the in-process clipboard.
    static void install(ClipboardProvider* provider);
};
