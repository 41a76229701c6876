#include "KorvantCore/util/NameCompare.h"

#include "KorvantCore/util/NameTables.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace {

struct Character {
    std::uint32_t code;
    std::uint32_t length; // bytes taken; a sequence cut short by the terminator ends before it
};

// 1 to 4: a byte below 0x80, a lead byte below 0xE0 (stray continuation bytes included), below
// 0xF0, and from 0xF0 on.
std::uint32_t sequenceLength(unsigned lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Reads the character at a byte that is not the terminator. The bits of a sequence cut short
// stand where the whole sequence would have them.
Character decode(const unsigned char* at) {
    const std::uint32_t length = sequenceLength(at[0]);
    if (length == 1)
        return {at[0], 1};
    std::uint32_t code = at[0] & (0x7Fu >> length);
    std::uint32_t taken = 1;
    for (; taken < length && at[taken]; ++taken)
        code = code << 6 | (at[taken] & 0x3F);
    return {code << 6 * (length - taken), taken};
}

unsigned foldAscii(unsigned byte) {
    return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
}

// Three- and four-byte characters stay unfolded, even when their code lies below U+0800.
Character decodeFolded(const unsigned char* at) {
    Character character = decode(at);
    if (sequenceLength(*at) <= 2)
        character.code = foldNameCode(static_cast<std::uint16_t>(character.code));
    return character;
}

const unsigned char* bytes(const char* text) {
    return reinterpret_cast<const unsigned char*>(text);
}

enum class WhenSecondEnds { order, matches };

std::int32_t compareFolded(const unsigned char* first, const unsigned char* second,
                           WhenSecondEnds rule) {
    for (;;) {
        unsigned f = *first;
        unsigned s = *second;
        if (s != 0 && s < 0x80) {
            if (f == 0)
                return -127;
            if (f >= 0x80)
                return 1;
            f = foldAscii(f);
            s = foldAscii(s);
            if (f != s)
                return static_cast<std::int32_t>(f) - static_cast<std::int32_t>(s);
            ++first;
            ++second;
            continue;
        }
        if (s == 0)
            return rule == WhenSecondEnds::matches ? 0 : static_cast<std::int32_t>(f);
        if (f < 0x80)
            return -1;
        if (sequenceLength(f) != sequenceLength(s))
            return sequenceLength(f) > sequenceLength(s) ? 1 : -1;
        Character a = decodeFolded(first);
        Character b = decodeFolded(second);
        if (a.code != b.code)
            return static_cast<std::int32_t>(a.code) - static_cast<std::int32_t>(b.code);
        first += a.length;
        second += b.length;
    }
}

std::uint8_t generalCategory(std::uint16_t code) {
    std::uint32_t index = code - nameTableLimit;
    return categoryBlocks[categoryBlockStarts[index / categoryBlockSize] +
                          index % categoryBlockSize];
}

} // namespace

std::uint16_t foldNameCode(std::uint16_t code) {
    return code < nameTableLimit ? nameFoldingTable[code] : code;
}

std::int32_t compareNamesNoCase(const char* first, const char* second) {
    return compareFolded(bytes(first), bytes(second), WhenSecondEnds::order);
}

std::int32_t compareNamePrefixNoCase(const char* first, const char* second) {
    return compareFolded(bytes(first), bytes(second), WhenSecondEnds::matches);
}

std::int32_t compareNamesNoCaseN(const char* first, const char* second, std::uint32_t byteCount) {
    const unsigned char* f = bytes(first);
    const unsigned char* s = bytes(second);
    std::uint32_t consumed = 0;
    while (consumed < byteCount) {
        if (!*s)
            return *f;
        if (!*f)
            return -1; // the first ended while the second goes on
        Character a = decodeFolded(f);
        Character b = decodeFolded(s);
        if (a.code != b.code)
            return static_cast<std::int32_t>(a.code) - static_cast<std::int32_t>(b.code);
        f += a.length;
        s += b.length;
        consumed += a.length;
    }
    return 0;
}

std::int32_t compareKeywordNoCase(const char* text, const char* keyword) {
    const unsigned char* t = bytes(text);
    const unsigned char* k = bytes(keyword);
    for (;; ++t, ++k) {
        if (*t == 0)
            return -static_cast<std::int32_t>(*k);
        if (*t >= 0x80)
            return 1;
        std::int32_t difference =
            static_cast<std::int32_t>(foldAscii(*t)) - static_cast<std::int32_t>(*k);
        if (difference != 0)
            return difference;
    }
}

std::uint32_t hashNameNoCase(const char* name, std::uint32_t bucketCount) {
    const unsigned char* at = bytes(name);
    if (!*at)
        return 0;
    Character character = decodeFolded(at);
    at += character.length;
    std::uint32_t hash = character.code;
    // Reducing before every second character keeps the value within 32 bits for the bucket
    // counts in use.
    bool reduce = false;
    while (*at) {
        character = decodeFolded(at);
        at += character.length;
        hash = (reduce ? hash % bucketCount : hash) * 64 + character.code;
        reduce = !reduce;
    }
    return hash % bucketCount;
}

std::uint32_t nameBucketByte(const char* name) {
    std::uint32_t sum = 0;
    for (const unsigned char* at = bytes(name); *at;) {
        Character character = decodeFolded(at);
        at += character.length;
        sum += character.code & 0xFF;
    }
    return sum & 0xFF;
}

std::int32_t utf8Length(const char* text) {
    // Counted wide: a text of 2^31 characters or more answers the largest count there is.
    std::uint64_t count = 0;
    for (const unsigned char* at = bytes(text); *at; ++at)
        if ((*at & 0xC0) != 0x80)
            ++count;
    return static_cast<std::int32_t>(
        std::min<std::uint64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

const char* codePointToUtf8(std::uint16_t code) {
    static char buffer[4];
    if (code < 0x80) {
        buffer[0] = static_cast<char>(code);
        buffer[1] = 0;
    } else {
        char* end = buffer;
        appendUtf8(code, end);
    }
    return buffer;
}

void appendUtf8(std::uint16_t code, char*& position) {
    if (code < 0x800) {
        *position++ = static_cast<char>(0xC0 | code >> 6);
    } else {
        *position++ = static_cast<char>(0xE0 | code >> 12);
        *position++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
    }
    *position = static_cast<char>(0x80 | (code & 0x3F));
    *++position = 0;
}

void toLowerUtf8InPlace(char* text) {
    auto* at = reinterpret_cast<unsigned char*>(text);
    while (*at) {
        if (*at < 0x80) {
            *at = static_cast<unsigned char>(foldAscii(*at));
            ++at;
        } else if (*at >= 0xC0 && *at < 0xE0 && (at[1] & 0xC0) == 0x80) {
            // The table keeps a two-byte character two bytes long, so it is rewritten in place.
            std::uint16_t folded = nameFoldingTable[(at[0] & 0x1F) << 6 | (at[1] & 0x3F)];
            at[0] = static_cast<unsigned char>(0xC0 | folded >> 6);
            at[1] = static_cast<unsigned char>(0x80 | (folded & 0x3F));
            at += 2;
        } else {
            ++at; // three-byte characters and stray bytes stay as they are
        }
    }
}

namespace {

// The capital of each small letter below the table limit: the folding table read backwards, the
// first capital of a small letter taken (DŽ before Dž). Letters without a capital keep themselves.
const std::uint16_t* upperTable() {
    static const auto* table = [] {
        auto* upper = new std::uint16_t[nameTableLimit];
        for (std::uint32_t code = 0; code < nameTableLimit; ++code)
            upper[code] = static_cast<std::uint16_t>(code);
        for (std::uint32_t code = nameTableLimit; code-- > 0;) {
            std::uint16_t small = nameFoldingTable[code];
            if (small != code)
                upper[small] = static_cast<std::uint16_t>(code);
        }
        return upper;
    }();
    return table;
}

} // namespace

void toUpperUtf8InPlace(char* text) {
    const std::uint16_t* upper = upperTable();
    auto* at = reinterpret_cast<unsigned char*>(text);
    while (*at) {
        if (*at < 0x80) {
            if (*at >= 'a' && *at <= 'z')
                *at = static_cast<unsigned char>(*at - 'a' + 'A');
            ++at;
        } else if (*at >= 0xC0 && *at < 0xE0 && (at[1] & 0xC0) == 0x80) {
            // A capital of a two-byte letter is two bytes long too.
            std::uint16_t raised = upper[(at[0] & 0x1F) << 6 | (at[1] & 0x3F)];
            at[0] = static_cast<unsigned char>(0xC0 | raised >> 6);
            at[1] = static_cast<unsigned char>(0x80 | (raised & 0x3F));
            at += 2;
        } else {
            ++at;
        }
    }
}

std::uint32_t foldedCodePointAt(const char* position) {
    return *position ? decodeFolded(bytes(position)).code : 0;
}

bool isNameCharAt(const char* position) {
    if (!*position)
        return false;
    std::uint32_t code = decode(bytes(position)).code;
    return code <= 0xFFFF && isNameCharCode(static_cast<std::uint16_t>(code));
}

bool isNameCharCode(std::uint16_t code) {
    if (code < nameTableLimit)
        return nameCharTable[code] != 0;
    return (nameCategoryMask >> generalCategory(code) & 1) != 0;
}

bool equalsIgnoringAsciiCase(const char* first, const char* second) {
    for (; *first && *second; ++first, ++second)
        if (std::tolower(static_cast<unsigned char>(*first)) !=
            std::tolower(static_cast<unsigned char>(*second)))
            return false;
    return *first == *second;
}
