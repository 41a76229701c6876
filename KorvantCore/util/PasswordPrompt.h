// The password question of the core: the user interface's password entry, or nothing at all
// while boxes are off (a batch run has nobody to ask).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>
#include <string>

class KORVANT_CORE_API PasswordPrompt {
public:
    static constexpr std::uint32_t incorrectPasswordMessage = 8184;
    static constexpr std::uint32_t mismatchMessage = 8513;

    // The typed password in UTF-8, or none on Cancel. A defining prompt asks twice and refuses
    // two different texts; its preset fills both fields. A note above the fields says what the
    // password protects.
    static std::optional<std::string> ask(const char* caption, bool define,
                                          const char* preset = nullptr, const char* note = nullptr);
};
