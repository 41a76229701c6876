// The core's choice among texts answered as the user would, for tests of the kernel alone:
// installed while it lives, it chooses the row of `row` (from 0; Cancel below 0) and keeps
// what it was asked.
#pragma once

#include "KorvantCore/util/ChoicePrompt.h"

#include <optional>
#include <string>
#include <vector>

class AnsweringChoice : public ChoicePrompt {
public:
    AnsweringChoice() { install(this); }
    ~AnsweringChoice() override { install(nullptr); }
    AnsweringChoice(const AnsweringChoice&) = delete;
    AnsweringChoice& operator=(const AnsweringChoice&) = delete;

    int row = -1;
    int asked = 0;
    std::string title;
    std::vector<std::string> offered;
    std::string preselected;

protected:
    std::optional<std::string> askUser(const std::string& caption, const std::string&,
                                       const std::vector<std::string>& rows,
                                       const std::string& first) override {
        ++asked;
        title = caption;
        offered = rows;
        preselected = first;
        if (row < 0)
            return std::nullopt;
        return rows.at(static_cast<std::size_t>(row));
    }
};
