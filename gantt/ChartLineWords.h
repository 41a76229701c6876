// The words and numbers of one chart line as the line language reads them: words are runs
// between white space, numbers are read from a word's start, and values beyond their type's
// range are taken at the range's end rather than wrapping.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gantt {

class ChartLineWords {
public:
    // Each word is cut to this many bytes.
    static constexpr std::size_t longestWord = 511;

    static std::vector<std::string_view> split(std::string_view text);
    // A decimal integer with an optional sign at the start of the word.
    static std::optional<long long> integerOf(std::string_view word);
    static std::optional<int> intOf(std::string_view word);
    // A floating-point number at the start of the word.
    static std::optional<double> realOf(std::string_view word);
    // The date normalised and joined with the time ("h:m:s", missing parts 0).
    static std::string dateTimeOf(std::string_view date, std::string_view time);
};

} // namespace gantt
