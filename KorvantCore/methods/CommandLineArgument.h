// Finds an option in a command line of one text, as methods ask for it: '-' or '/', the name
// with its letter case, then the end, a blank (a code of 32 or less) or ':'. Its value follows
// the ':' or the blank: up to the next double quote when it starts with one, else up to the
// next blank, at most 255 characters. A value that starts with '-' or '/' is the next option,
// so the option has none.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <optional>
#include <string>
#include <string_view>

class KORVANT_CORE_API CommandLineArgument {
public:
    static constexpr std::size_t longestValue = 255;

    // The option's value; none when the option is missing or has no value.
    static std::optional<std::string> find(std::string_view commandLine, std::string_view name);
};
