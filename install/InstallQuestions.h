// What the installer asks and tells the user: message boxes with its caption, answered with
// MessageBoxWindow's button identifiers, and the folder browser.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

class InstallQuestions {
public:
    virtual ~InstallQuestions() = default;
    // The style is MessageBoxWindow's buttons and icon.
    virtual int ask(std::u16string_view text, std::uint32_t style) = 0;
    // None when the user cancels.
    virtual std::optional<std::filesystem::path> chooseFolder(std::u16string_view title) = 0;
};
