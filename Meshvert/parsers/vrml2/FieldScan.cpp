/*
 * Reads numbers from the front of text that need not be terminated, by copying a bounded piece
 * into a terminated buffer for the C conversion functions. All readers write their target only on
 * success, so a caller can put a default there first.
 */
#include "Meshvert/parsers/vrml2/FieldScan.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace meshvert {

namespace {

// Numbers are read from a terminated copy of at most this many characters, as the value
// readers cut their words.
constexpr std::size_t kNumberChars = 97;

// Text beyond 97 characters is dropped without notice; the extra array element holds the
// terminator.
struct NumberCopy {
    explicit NumberCopy(std::string_view text) {
        const std::size_t n = std::min(text.size(), kNumberChars);
        std::memcpy(chars.data(), text.data(), n);
        chars[n] = '\0';
    }
    std::array<char, kNumberChars + 1> chars;
};

} // namespace

bool scanInt(std::string_view text, int& value) {
    NumberCopy copy(text);
    char* end = nullptr;
    const long long read = std::strtoll(copy.chars.data(), &end, 10);
    if (end == copy.chars.data())
        return false;
    // strtoll itself stops at the 64-bit limits, so the clamp sees a usable value even for endless
    // digits: "4294967296" becomes 2147483647.
    value = static_cast<int>(std::clamp<long long>(read, INT_MIN, INT_MAX));
    return true;
}

bool scanFloat(std::string_view text, float& value) {
    NumberCopy copy(text);
    char* end = nullptr;
    const float read = std::strtof(copy.chars.data(), &end);
    if (end == copy.chars.data())
        return false;
    value = read;
    return true;
}

bool scanFloats(std::string_view text, float* values, int n) {
    // Collected here first, so that "1 2 x" with n = 3 fails without touching values. The array
    // also limits n to 16.
    std::array<float, 16> read{};
    if (n < 1 || n > static_cast<int>(read.size()))
        return false;
    for (int i = 0; i < n; ++i) {
        // White space is removed from the text before copying, so that a long run of it cannot use
        // up the copy's characters.
        const std::size_t start = text.find_first_not_of(" \t\n\r\f\v");
        if (start == std::string_view::npos)
            return false;
        text.remove_prefix(start);
        NumberCopy copy(text);
        char* end = nullptr;
        read[i] = std::strtof(copy.chars.data(), &end);
        if (end == copy.chars.data())
            return false;
        // Moves on by just the characters strtof used, so "1.5-2" gives 1.5 and then -2.
        text.remove_prefix(static_cast<std::size_t>(end - copy.chars.data()));
    }
    std::copy_n(read.begin(), n, values);
    return true;
}

} // namespace meshvert
