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

    // The text, and beside it the mark of a format private to this process (its name carries
    // the process id): a table editor's own copy of cells is the latest one. A clipboard without
    // private formats takes the text alone.
    virtual bool setMarkedText(std::u16string_view text) { return setText(text); }
    // Whether the clipboard's content came with this process's mark.
    virtual bool carriesMark() const { return false; }
    // "Korvant List Format PID" and the process id.
    static const std::string& markFormat();

    static ClipboardProvider& current();
    // Makes `provider` the clipboard; the caller keeps it alive while it is installed. Null
    // brings back the in-process clipboard.
    static void install(ClipboardProvider* provider);
};
