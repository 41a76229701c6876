/*
 * Compares, lower-cases and trims text one byte at a time, with letter case decided by the C
 * library's current locale.
 */
#include "Solvert/TextRules.h"

#include <algorithm>
#include <cctype>

namespace {

char lower(char c) {
    // std::tolower is undefined for negative values other than EOF, which bytes above 127 become
    // where char is signed; hence the cast.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes must be compared first, because std::equal reads as many characters from `b` as
    // `a` has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

std::string lowerCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), lower);
    return text;
}

std::string trimmed(const std::string& text, const char* characters) {
    const std::string::size_type first = text.find_first_not_of(characters);
    if (first == std::string::npos)
        return {};
    // For "  ab " and blanks, the first kept index is 2 and the last is 3, so 3 - 2 + 1 = 2
    // characters remain.
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

// Takes off all quotes at both ends, paired or not; quotes inside the text stay.
std::string withoutQuotes(const std::string& text) {
    return trimmed(text, "\"");
}
