/*
 * Lays out a method's text as a numbered listing, and picks the path expression around a position
 * out of such a text. formatForPrinting goes line by line: it widens the leading blanks, puts the
 * number in front, then splits the line for as long as the caller's measure finds it too wide.
 * expressionAt walks outwards from the index, first left, then right, with a character table built
 * at compile time. Neither keeps any state between calls.
 */
#include "KorvantCore/methods/EditorAssistance.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace {

// The classes of the characters of a path: 1 a character of a name, 2 the dot, 0 any other.
constexpr std::array<std::uint8_t, 256> pathClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (char16_t c = u'0'; c <= u'9'; ++c)
        classes[c] = 1;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        classes[c] = 1;
    for (char16_t c = u'a'; c <= u'z'; ++c)
        classes[c] = 1;
    // The brackets count as name characters in this table, so expressionAt has to test for them
    // before it asks for the class.
    for (char16_t c : {u'?', u'@', u'[', u']', u'_', u'~'})
        classes[c] = 1;
    // The Latin-1 letters, without the multiplication and division signs and a few others.
    for (unsigned c = 0xC0; c <= 0xFF; ++c)
        classes[c] = 1;
    for (unsigned c :
         {0xC6u, 0xD0u, 0xD7u, 0xDAu, 0xDDu, 0xDEu, 0xE6u, 0xF0u, 0xF7u, 0xFAu, 0xFDu, 0xFEu})
        classes[c] = 0;
    classes[u'.'] = 2;
    return classes;
}();

int classOf(char16_t c) {
    // Characters above the table count as others.
    return c < pathClasses.size() ? pathClasses[c] : 0;
}

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

std::u16string numberText(std::size_t number, std::size_t width) {
    std::u16string digits;
    for (std::string each = std::to_string(number); char c : each)
        digits += static_cast<char16_t>(c);
    return std::u16string(width > digits.size() ? width - digits.size() : 0, u' ') + digits;
}

std::u16string trimmedLeft(std::u16string_view piece) {
    std::size_t start = 0;
    while (start < piece.size() && isBlank(piece[start]))
        ++start;
    return std::u16string(piece.substr(start));
}

void trimRight(std::u16string& text) {
    while (!text.empty() && isBlank(text.back()))
        text.pop_back();
}

// The cut moved back to the last blank before it, when there is one after the first character.
std::size_t atWordBoundary(std::u16string_view text, std::size_t cut) {
    // The blank stays at the end of the first piece: for "ab cd" and a cut of 4 the answer is 3,
    // giving "ab " and "cd".
    for (std::size_t at = cut; at > 1; --at)
        if (isBlank(text[at - 1]))
            return at;
    return cut;
}

} // namespace

std::u16string EditorAssistance::formatForPrinting(std::u16string_view text, int tabSize, int width,
                                                   const TextExtent& extent) {
    std::u16string listing;
    if (text.empty())
        return listing;
    std::size_t lineCount = 1;
    for (char16_t c : text)
        lineCount += c == u'\n';
    const std::size_t numberWidth = std::to_string(lineCount).size();
    // A tab size of zero or less becomes 1, as the size is a divisor below.
    const std::size_t tab = tabSize > 0 ? static_cast<std::size_t>(tabSize) : 1;
    std::size_t number = 0;
    // The start may equal the text's size, so a text ending in a newline gets a last, empty line
    // with a number of its own, as lineCount expects.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        const std::u16string_view line = text.substr(start, end - start);
        std::size_t blanks = 0;
        std::size_t columns = 0;
        // With a tab size of 4, a tab after one space leads from column 1 to (1 / 4 + 1) * 4 = 4.
        for (; blanks < line.size() && isBlank(line[blanks]); ++blanks)
            columns = line[blanks] == u'\t' ? (columns / tab + 1) * tab : columns + 1;
        std::u16string candidate = numberText(++number, numberWidth) + u": " +
                                   std::u16string(columns, u' ') +
                                   std::u16string(line.substr(blanks));
        bool ended = false;
        if (width > 0 && extent) {
            const std::u16string continuation = std::u16string(numberWidth + 1, u' ') + u" \u2026 ";
            bool first = true;
            for (int shown = extent(candidate); shown > width && !ended;
                 shown = extent(candidate)) {
                const std::size_t length = candidate.size();
                // Assumes characters of about equal width: a first piece of 40 characters
                // measuring 1000 against a width of 500 gives 20, less 2 for the ending mark, so
                // the search for a blank starts at 18. What remains is measured again in the next
                // round.
                const std::size_t estimate =
                    static_cast<std::size_t>(static_cast<double>(width) / shown * length);
                const std::size_t less = first ? 2 : 4;
                const std::size_t cut =
                    atWordBoundary(candidate, estimate > less ? estimate - less : 1);
                const std::u16string_view piece = std::u16string_view(candidate).substr(0, cut);
                listing += first ? std::u16string(piece) : trimmedLeft(piece);
                trimRight(listing);
                listing += u" \u2026\n";
                const std::u16string rest = candidate.substr(cut);
                candidate = continuation + rest;
                first = false;
                ended = rest.empty();
            }
        }
        if (!ended) {
            listing += candidate;
            listing += u'\n';
        }
        if (end == text.size())
            break;
        start = end + 1;
    }
    return listing;
}

std::u16string EditorAssistance::expressionAt(std::u16string_view text, std::size_t index) {
    if (index > text.size())
        index = text.size();
    // In "a.Tab[1, 2].Val+1" with the index inside Val, the walk left passes the dot, jumps over
    // the bracketed list and reaches the start; the walk right stops at the plus sign. The answer
    // is "a.Tab[1, 2].Val".
    std::size_t begin = index;
    while (begin > 0) {
        const char16_t c = text[begin - 1];
        if (c == u']') {
            // An index list is taken whole, back to the bracket that opens it.
            int depth = 0;
            std::size_t at = begin;
            while (at > 0) {
                const char16_t d = text[--at];
                if (d == u']') {
                    ++depth;
                } else if (d == u'[') {
                    if (--depth == 0)
                        break;
                } else if (classOf(d) == 0 && d != u' ' && d != u',') {
                    break;
                }
            }
            // A list that is never opened, or that holds a character such as +, leaves the depth
            // above zero; the expression then begins just after the closing bracket.
            if (depth != 0)
                break;
            begin = at;
            continue;
        }
        if (c == u'[' || classOf(c) == 0)
            break;
        --begin;
    }
    std::size_t end = index;
    while (end < text.size()) {
        const char16_t c = text[end];
        if (c == u'[') {
            int depth = 0;
            std::size_t at = end;
            for (; at < text.size(); ++at) {
                const char16_t d = text[at];
                if (d == u'[') {
                    ++depth;
                } else if (d == u']') {
                    if (--depth == 0)
                        break;
                } else if (classOf(d) != 1 && d != u' ' && d != u',') {
                    break;
                }
            }
            // A list still open at the end of the text, or holding a dot or another foreign
            // character, is left out whole. The walk to the left does accept dots inside brackets.
            if (at == text.size() || depth != 0)
                break;
            end = at + 1;
            continue;
        }
        // A dot ends the walk to the right: with the index inside Tab, "a.Tab.Val" gives "a.Tab".
        if (c == u']' || classOf(c) != 1)
            break;
        ++end;
    }
    return std::u16string(text.substr(begin, end - begin));
}
