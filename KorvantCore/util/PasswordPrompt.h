// The password question of the core as the kernel reaches it: the windows' side installs the
// password dialog at the core's start-up. While none is installed (a batch host, a model test),
// or while boxes are off, nobody is asked and no password is typed.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>
#include <string>

class KORVANT_CORE_API PasswordPrompt {
public:
    static constexpr std::uint32_t incorrectPasswordMessage = 8184;

    virtual ~PasswordPrompt();

    // The typed password in UTF-8, or none on Cancel. A defining prompt asks twice and refuses
    // two different texts; its preset fills both fields. A note above the fields says what the
    // password protects.
    static std::optional<std::string> ask(const char* caption, bool define,
                                          const char* preset = nullptr, const char* note = nullptr);

    // The installed prompt, or null.
    static PasswordPrompt* installed();
    // The caller keeps the prompt alive while it is installed; null removes it.
    static void install(PasswordPrompt* prompt);

protected:
    // The window's answer to ask.
    virtual std::optional<std::string> askUser(const char* caption, bool define, const char* preset,
                                               const char* note) = 0;
};
