/*
 * Turns the value text of a field into numbers, pixels, strings or a url. The list readers share
 * one word splitter that hands out views into the text, and the numbers go through the scan
 * functions or pixelValue. A word that is no number still counts as a value of 0, so later values
 * keep their places.
 */
#include "Meshvert/parsers/vrml2/FieldValueReaders.h"

#include "Meshvert/parsers/vrml2/FieldScan.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace meshvert {

namespace {

// The largest image a pixel buffer is made for (bytes); a header beyond it is refused.
constexpr long long kLargestImageBytes = 1LL << 28;

// Calls take(word) for each non-empty word of text between characters of separators.
template <typename Take>
void forEachWord(std::string_view text, std::string_view separators, Take take) {
    // Runs of separators count as one, and text made only of separators yields no word.
    std::size_t start = text.find_first_not_of(separators);
    while (start != std::string_view::npos) {
        const std::size_t end = text.find_first_of(separators, start);
        take(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            break;
        start = text.find_first_not_of(separators, end);
    }
}

// A pixel value: decimal, or hexadecimal after "0x" or "0X"; its low 32 bits.
std::uint32_t pixelValue(std::string_view word) {
    char chars[98];
    const std::size_t n = std::min(word.size(), sizeof chars - 1);
    std::memcpy(chars, word.data(), n);
    chars[n] = '\0';
    // The base is chosen here and not left to strtoll, whose base 0 would read "010" as octal 8;
    // here it is 10.
    const bool hex = n > 1 && chars[0] == '0' && (chars[1] == 'x' || chars[1] == 'X');
    return static_cast<std::uint32_t>(std::strtoll(chars, nullptr, hex ? 16 : 10));
}

} // namespace

int readFloats(std::string_view text, std::vector<float>& floats) {
    floats.clear();
    // Comments are cut away line by line before the numbers are split.
    std::size_t lineStart = 0;
    while (lineStart <= text.size()) {
        // The cap at the text's size ends the loop: without it, npos + 1 would wrap to 0 and start
        // again at the first line.
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        line = line.substr(0, line.find('#'));
        forEachWord(line, " \t\r,", [&](std::string_view word) {
            float value = 0.0f;
            // The result is ignored on purpose of the count: "1, x 3" gives 1, 0, 3.
            scanFloat(word, value);
            floats.push_back(value);
        });
        lineStart = lineEnd + 1;
    }
    return static_cast<int>(floats.size());
}

int readInts(std::string_view text, std::vector<int>& ints) {
    ints.clear();
    // Only a blank parts words, which is how FieldValueText::appendAt ends each element.
    forEachWord(text, " ", [&](std::string_view word) {
        int value = 0;
        scanInt(word, value);
        ints.push_back(value);
    });
    return static_cast<int>(ints.size());
}

int readPixels(std::string_view text, std::vector<std::uint8_t>& bytes, int width, int height,
               int components) {
    bytes.clear();
    if (components < 1 || components > 4 || width < 1 || height < 1)
        return 0;
    // Grey is spread over three equal bytes; an even component count adds alpha as a fourth.
    const int depth = components % 2 == 1 ? 3 : 4;
    const long long pixels = static_cast<long long>(width) * height;
    if (pixels * depth > kLargestImageBytes)
        return 0;
    // No more room than the text has values: a header alone must not claim a picture's memory.
    long long given = 0;
    forEachWord(text, " ", [&](std::string_view) { ++given; });
    // A 10 x 10 header with 3 components but only 3 values gets 9 bytes.
    bytes.assign(static_cast<std::size_t>(std::min(pixels, given) * depth), 0);
    long long read = 0;
    forEachWord(text, " ", [&](std::string_view word) {
        // Values beyond the last pixel are passed over, as bytes has no room for them.
        if (read == pixels)
            return;
        const std::uint32_t value = pixelValue(word);
        std::uint8_t* pixel = bytes.data() + read * depth;
        // Index 0 is the lowest byte, while the first component stands highest: with 4 components
        // 0x11223344 is stored as 11 22 33 44, and with 2 components 0x80FF as 80 80 80 FF.
        const auto byte = [value](int index) { return std::uint8_t(value >> (8 * index)); };
        switch (components) {
        case 1:
            pixel[0] = pixel[1] = pixel[2] = byte(0);
            break;
        case 2:
            pixel[0] = pixel[1] = pixel[2] = byte(1);
            pixel[3] = byte(0);
            break;
        case 3:
            pixel[0] = byte(2);
            pixel[1] = byte(1);
            pixel[2] = byte(0);
            break;
        default:
            pixel[0] = byte(3);
            pixel[1] = byte(2);
            pixel[2] = byte(1);
            pixel[3] = byte(0);
            break;
        }
        ++read;
    });
    return static_cast<int>(read);
}

int splitStrings(std::string_view text, std::vector<std::string>& strings) {
    // forEachWord cannot be stopped from inside, so this flag makes it pass over the remaining
    // words.
    bool ended = false;
    forEachWord(text, "\"", [&](std::string_view word) {
        if (ended)
            return;
        std::string trimmed(word);
        trimSpaces(trimmed);
        if (trimmed.empty()) {
            ended = true;
            return;
        }
        strings.push_back(std::move(trimmed));
    });
    return static_cast<int>(strings.size());
}

// The result is a view into text and lasts no longer than the characters behind it. A missing
// closing quote lets it run to the end.
std::string_view firstUrl(std::string_view text) {
    if (const std::size_t open = text.find('"'); open != std::string_view::npos)
        text.remove_prefix(open + 1);
    return text.substr(0, text.find('"'));
}

void trimSpaces(std::string& text) {
    // The cast is needed because isspace is undefined for negative char values other than EOF.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    // For text of nothing but white space, first is the end and last the beginning, which assign
    // could not take as a range.
    if (first >= last) {
        text.clear();
        return;
    }
    text.assign(first, last);
}

} // namespace meshvert
