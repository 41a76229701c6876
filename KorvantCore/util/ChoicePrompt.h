// A choice of one text among several as the kernel reaches it: the windows' side installs the
// attribute editor at the core's start-up. While none is installed (a batch host, a model test),
// or while boxes are off, nobody is asked and the preselected row stands.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <optional>
#include <string>
#include <vector>

class KORVANT_CORE_API ChoicePrompt {
public:
    virtual ~ChoicePrompt();

    // The number of the chosen row, from 1, or none on Cancel. The preselected row (from 1)
    // starts chosen; a chosen text that is none of the rows counts as row 1.
    static std::optional<int> choose(const std::string& title, const std::string& prompt,
                                     const std::vector<std::string>& rows, int preselected);

    // The installed prompt, or null.
    static ChoicePrompt* installed();
    // The caller keeps the prompt alive while it is installed; null removes it.
    static void install(ChoicePrompt* prompt);

protected:
    // The chosen text, or none on Cancel.
    virtual std::optional<std::string> askUser(const std::string& title, const std::string& prompt,
                                               const std::vector<std::string>& rows,
                                               const std::string& preselected) = 0;
};
