// The installer's questions answered from a script, each text recorded; a question beyond the
// script is answered Cancel (No and Abort alike end what asked it), a folder browser beyond
// its script is cancelled.
#pragma once

#include "install/InstallQuestions.h"
#include "platform/ui/MessageBoxWindow.h"

#include <deque>
#include <string>
#include <vector>

class ScriptedQuestions : public InstallQuestions {
public:
    explicit ScriptedQuestions(std::deque<int> answers = {},
                               std::deque<std::filesystem::path> folders = {})
        : answers_(std::move(answers)), folders_(std::move(folders)) {}

    int ask(std::u16string_view text, std::uint32_t style) override {
        asked.emplace_back(text);
        styles.push_back(style);
        if (answers_.empty())
            return MessageBoxWindow::idCancel;
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    std::optional<std::filesystem::path> chooseFolder(std::u16string_view title) override {
        browsed.emplace_back(title);
        if (folders_.empty())
            return std::nullopt;
        std::filesystem::path folder = folders_.front();
        folders_.pop_front();
        return folder;
    }

    std::vector<std::u16string> asked;
    std::vector<std::uint32_t> styles;
    std::vector<std::u16string> browsed;

private:
    std::deque<int> answers_;
    std::deque<std::filesystem::path> folders_;
};
