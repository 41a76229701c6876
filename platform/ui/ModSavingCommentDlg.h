// The modal question for the comment of a save, when the model keeps its saving history with
// comments: a line to type the comment in, OK and Cancel.
#pragma once

#include "platform/PlatformExport.h"

#include <optional>
#include <string>
#include <string_view>

class KORVANT_PLATFORM_API ModSavingCommentDlg {
public:
    // The comment as UTF-8; none on Cancel or when no window can be shown.
    static std::optional<std::string> ask(std::string_view title, std::string_view label);
};
