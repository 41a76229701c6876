/*
 * Cuts a path expression out of a text by growing a range from the index, first to the left, then
 * to the right. A table built at compile time sorts characters into name characters, dots and the
 * rest, which ends the range. A bracket group is stepped over in one move if it balances;
 * otherwise the range stops at it.
 */
#include "KorvantCore/methods/PathExpression.h"

#include <algorithm>
#include <array>

namespace {

enum CharClass : unsigned char { other = 0, nameChar = 1, dot = 2 };

// Latin-1 letters that names may hold, as ranges.
constexpr char16_t latinLetterRanges[][2] = {
    {0xC0, 0xC5}, {0xC7, 0xCF}, {0xD1, 0xD6}, {0xD8, 0xD9}, {0xDB, 0xDC}, {0xDF, 0xE5},
    {0xE7, 0xEF}, {0xF1, 0xF6}, {0xF8, 0xF9}, {0xFB, 0xFC}, {0xFF, 0xFF},
};
// The brackets count as name characters so that index lists may nest; around tests for them before
// it asks for the class.
constexpr std::u16string_view asciiNameChars = u"?@[]_~";

constexpr std::array<CharClass, 256> makeClasses() {
    std::array<CharClass, 256> classes{};
    for (char16_t c = u'0'; c <= u'9'; ++c)
        classes[c] = nameChar;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        classes[c] = nameChar;
    for (char16_t c = u'a'; c <= u'z'; ++c)
        classes[c] = nameChar;
    for (char16_t c : asciiNameChars)
        classes[c] = nameChar;
    // The counter is wider than a byte, so the loop over the range ending at 0xFF terminates.
    for (const auto& range : latinLetterRanges)
        for (char16_t c = range[0]; c <= range[1]; ++c)
            classes[c] = nameChar;
    classes[u'.'] = dot;
    return classes;
}
constexpr std::array<CharClass, 256> charClasses = makeClasses();

CharClass classOf(char16_t c) {
    return c < charClasses.size() ? charClasses[c] : other;
}

// What an index list holds: names, blanks and commas, and dots on the left side.
bool inBracketGroup(char16_t c, bool dots) {
    const CharClass charClass = classOf(c);
    return charClass == nameChar || (dots && charClass == dot) || c == u' ' || c == u',';
}

} // namespace

// With the index between c and d in "x := a.b[1, 2].cd + 1", the left scan takes c, the dot, the
// group "[1, 2]" and "a.b", and stops at the blank; the right scan adds d. The result is "a.b[1,
// 2].cd".
std::u16string PathExpression::around(std::u16string_view text, std::size_t index) {
    index = std::min(index, text.size());
    std::size_t start = index;
    while (start > 0) {
        const char16_t before = text[start - 1];
        if (before == u'[')
            break;
        if (before == u']') {
            // Back over the index list to the bracket that opens it.
            std::size_t at = start - 1;
            int depth = 1;
            while (at > 0 && depth > 0 && inBracketGroup(text[at - 1], true)) {
                --at;
                if (text[at] == u']')
                    ++depth;
                else if (text[at] == u'[')
                    --depth;
            }
            if (depth > 0)
                break;
            start = at;
            continue;
        }
        if (classOf(before) == other)
            break;
        --start;
    }
    std::size_t end = index;
    while (end < text.size()) {
        const char16_t at = text[end];
        // A closing bracket met here belongs to a list that opened left of the index, so the name
        // inside the list ends.
        if (at == u']')
            break;
        if (at == u'[') {
            std::size_t close = end + 1;
            int depth = 1;
            while (close < text.size() && depth > 0 && inBracketGroup(text[close], false)) {
                if (text[close] == u'[')
                    ++depth;
                else if (text[close] == u']')
                    --depth;
                ++close;
            }
            if (depth > 0)
                break;
            end = close;
            continue;
        }
        if (classOf(at) != nameChar)
            break;
        ++end;
    }
    return std::u16string(text.substr(start, end - start));
}
