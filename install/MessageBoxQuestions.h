// The installer's questions as the desktop's message boxes, without an owner, and its folder
// browser.
#pragma once

#include "install/InstallQuestions.h"

class MessageBoxQuestions : public InstallQuestions {
public:
    int ask(std::u16string_view text, std::uint32_t style) override;
    std::optional<std::filesystem::path> chooseFolder(std::u16string_view title) override;
};
