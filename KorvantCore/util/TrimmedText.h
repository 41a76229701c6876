// Text typed into a field or read from a line, without the blanks around it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Blanks and line ends, for text that may carry a line's end.
inline constexpr std::string_view lineBlanks = " \t\r\n";

// The text without the leading and trailing characters of `blanks`; empty when it holds
// nothing else.
inline std::string trimmedText(std::string_view text, std::string_view blanks = " \t") {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}
