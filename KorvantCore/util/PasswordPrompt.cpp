#include "KorvantCore/util/PasswordPrompt.h"

#include "KorvantCore/startup/CommandLineOptions.h"

namespace {

PasswordPrompt* installedPrompt = nullptr;

} // namespace

PasswordPrompt::~PasswordPrompt() = default;

std::optional<std::string> PasswordPrompt::ask(const char* caption, bool define, const char* preset,
                                               const char* note) {
    if (CommandLineOptions::noMessageBox() || !installedPrompt)
        return std::nullopt;
    return installedPrompt->askUser(caption ? caption : "", define, preset, note ? note : "");
}

PasswordPrompt* PasswordPrompt::installed() {
    return installedPrompt;
}

void PasswordPrompt::install(PasswordPrompt* prompt) {
    installedPrompt = prompt;
}
