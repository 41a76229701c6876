// The modal text entry of methods: a prompt over one line to type in, OK and Cancel.
#pragma once

#include "platform/PlatformExport.h"

#include <optional>
#include <string>
#include <string_view>

class KORVANT_PLATFORM_API PromptWindow {
public:
    // The typed text as UTF-8; none on Cancel or when no window can be shown.
    static std::optional<std::string> ask(std::string_view prompt);
};
