#include "KorvantCore/util/NameCompare.h"

#include "KorvantCore/util/NameTables.h"

namespace {

struct Character {
    std::uint16_t code;
    std::uint32_t length; // bytes taken; a sequence cut short by the terminator ends before it
};

bool isThreeByteLead(unsigned byte) {
    return byte >= 0xE0;
}

// Reads the character at a byte that is not the terminator.
Character decode(const unsigned char* at) {
    unsigned lead = at[0];
    if (lead < 0x80)
        return {static_cast<std::uint16_t>(lead), 1};
    if (!isThreeByteLead(lead)) {
        if (!at[1])
            return {static_cast<std::uint16_t>((lead & 0x1F) << 6), 1};
        return {static_cast<std::uint16_t>((lead & 0x1F) << 6 | (at[1] & 0x3F)), 2};
    }
    if (!at[1])
        return {static_cast<std::uint16_t>(lead << 12), 1};
    if (!at[2])
        return {static_cast<std::uint16_t>(lead << 12 | (at[1] & 0x3F) << 6), 2};
    return {static_cast<std::uint16_t>(lead << 12 | (at[1] & 0x3F) << 6 | (at[2] & 0x3F)), 3};
}

unsigned foldAscii(unsigned byte) {
    return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
}

// Three-byte characters stay unfolded, even when their code, cut to 16 bits, lies below U+0800.
Character decodeFolded(const unsigned char* at) {
    Character character = decode(at);
    if (!isThreeByteLead(*at))
        character.code = foldNameCode(character.code);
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
        if (isThreeByteLead(f) != isThreeByteLead(s))
            return isThreeByteLead(f) ? 1 : -1;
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
    std::int32_t count = 0;
    for (const unsigned char* at = bytes(text); *at; ++at)
        if ((*at & 0xC0) != 0x80)
            ++count;
    return count;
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

std::uint16_t foldedCodePointAt(const char* position) {
    return *position ? decodeFolded(bytes(position)).code : 0;
}

bool isNameCharAt(const char* position) {
    return *position && isNameCharCode(decode(bytes(position)).code);
}

bool isNameCharCode(std::uint16_t code) {
    if (code < nameTableLimit)
        return nameCharTable[code] != 0;
    return (nameCategoryMask >> generalCategory(code) & 1) != 0;
}
