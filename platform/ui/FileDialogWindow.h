// The file open and save dialog. Filters come in the form "Description|pattern;pattern|...||"
// the core's texts use; the chosen filter is told by its index.
#pragma once

#include "platform/PlatformExport.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

class KORVANT_PLATFORM_API FileDialogWindow {
public:
    struct Request {
        bool open = true;
        std::u16string_view filter;
        // Folder and file name the dialog starts with.
        std::u16string_view proposal;
        // The extension a typed name without one gets in save mode (without the dot).
        std::u16string_view defaultExtension;
        // A check box below the file list in save mode; none when empty.
        std::u16string_view checkBoxText;
        bool checkBoxState = false;
        // The window's title; the system's own when empty.
        std::u16string_view title;
        // Folders offered beside the file list to jump to.
        std::span<const std::u16string> places;
    };
    struct Choice {
        std::string path; // UTF-8
        int filterIndex = 0;
        bool checkBoxState = false;
    };

    // None when the user cancels or no window can be shown.
    static std::optional<Choice> show(const Request& request);
};
