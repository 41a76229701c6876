#include "gantt/ChartLineWords.h"

#include "gantt/ChartDateFields.h"
#include "gantt/DateTimeText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace gantt {

namespace {

constexpr std::string_view whiteSpace = " \t\r\n\v\f";

} // namespace

std::vector<std::string_view> ChartLineWords::split(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = text.find_first_not_of(whiteSpace);
    while (at != std::string_view::npos) {
        const std::size_t end = text.find_first_of(whiteSpace, at);
        const std::string_view word =
            text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        words.push_back(word.substr(0, longestWord));
        at = end == std::string_view::npos ? end : text.find_first_not_of(whiteSpace, end);
    }
    return words;
}

std::optional<long long> ChartLineWords::integerOf(std::string_view word) {
    const std::size_t begin = word.find_first_not_of(whiteSpace);
    if (begin == std::string_view::npos)
        return std::nullopt;
    word.remove_prefix(begin);
    bool negative = false;
    if (!word.empty() && (word.front() == '+' || word.front() == '-')) {
        negative = word.front() == '-';
        word.remove_prefix(1);
    }
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (end == word.data())
        return std::nullopt;
    constexpr unsigned long long largest = std::numeric_limits<long long>::max();
    if (error == std::errc::result_out_of_range || value > largest)
        value = largest;
    return negative ? -static_cast<long long>(value) : static_cast<long long>(value);
}

std::optional<int> ChartLineWords::intOf(std::string_view word) {
    const std::optional<long long> value = integerOf(word);
    if (!value)
        return std::nullopt;
    return static_cast<int>(std::clamp<long long>(*value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

std::optional<double> ChartLineWords::realOf(std::string_view word) {
    const std::string text(word.substr(0, longestWord));
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string ChartLineWords::dateTimeOf(std::string_view date, std::string_view time) {
    return joinDateTime(normaliseDate(date.substr(0, longestWord)), time.substr(0, longestWord));
}

} // namespace gantt
