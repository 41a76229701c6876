/*
 * Turns the user's pick from a list of texts into a row number, going through the one prompt
 * installed for the process. The prompt answers with a text, which choose looks up among the rows
 * again.
 */
#include "KorvantCore/util/ChoicePrompt.h"

#include "KorvantCore/startup/CommandLineOptions.h"

#include <algorithm>

namespace {

ChoicePrompt* installedPrompt = nullptr;

} // namespace

ChoicePrompt::~ChoicePrompt() = default;

std::optional<int> ChoicePrompt::choose(const std::string& title, const std::string& prompt,
                                        const std::vector<std::string>& rows, int preselected) {
    if (rows.empty())
        return std::nullopt;
    // A preselection outside the rows falls back to row 1: with three rows, both 0 and 5 give 1.
    const int first =
        preselected >= 1 && static_cast<std::size_t>(preselected) <= rows.size() ? preselected : 1;
    if (CommandLineOptions::noMessageBox() || !installedPrompt)
        return first;
    const std::optional<std::string> chosen =
        installedPrompt->askUser(title, prompt, rows, rows[static_cast<std::size_t>(first - 1)]);
    if (!chosen)
        return std::nullopt;
    // Among equal rows the first one's number is answered.
    const auto found = std::find(rows.begin(), rows.end(), *chosen);
    return found == rows.end() ? 1 : static_cast<int>(found - rows.begin()) + 1;
}

ChoicePrompt* ChoicePrompt::installed() {
    return installedPrompt;
}

void ChoicePrompt::install(ChoicePrompt* prompt) {
    installedPrompt = prompt;
}
