#include "KorvantBase/TextConversion.h"

#include "KorvantBase/ConversionBuffers.h"

#include <cstdint>

namespace {

constexpr char16_t replacementCharacter = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool isFourByteLead(unsigned char byte) {
    return byte >= 0xF0 && byte <= 0xF7;
}

// Units the decoder may write: one per byte that is not a continuation byte, two for the lead
// of a four-byte sequence (a surrogate pair).
std::size_t unitsNeeded(const unsigned char* text) {
    std::size_t units = 0;
    for (; *text; ++text)
        if (!isContinuation(*text))
            units += isFourByteLead(*text) ? 2 : 1;
    return units;
}

// Decodes one sequence starting at a lead byte; never reads past the terminator, because a
// continuation byte is never zero.
char16_t* decodeSequence(const unsigned char*& in, char16_t* out) {
    unsigned char lead = *in++;
    int continuations = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead <= 0xF7 ? 3 : -1;
    if (continuations < 0) {
        *out++ = replacementCharacter;
        return out;
    }
    std::uint32_t code = lead & (0x3F >> continuations);
    for (int i = 0; i < continuations; ++i) {
        if (!isContinuation(*in)) {
            *out++ = replacementCharacter;
            return out;
        }
        code = (code << 6) | (*in++ & 0x3F);
    }
    if (code < 0x10000) {
        *out++ = static_cast<char16_t>(code);
    } else if (code <= 0x10FFFF) {
        code -= 0x10000;
        *out++ = static_cast<char16_t>(0xD800 + (code >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
        *out++ = replacementCharacter;
    }
    return out;
}

} // namespace

namespace BaseDLL {

const char16_t* ConvertToUnicode(const char* utf8) {
    if (!utf8)
        return nullptr;
    const auto* in = reinterpret_cast<const unsigned char*>(utf8);
    std::size_t count = unitsNeeded(in);
    ConversionBuffers::Buffer& buffer = ConversionBuffers::next();
    if (buffer.capacity / 2 <= count)
        buffer.resize(count * 2 + 2);
    else if (buffer.capacity > 513 && count < 256)
        buffer.resize(512);

    auto* out = reinterpret_cast<char16_t*>(buffer.data);
    while (*in) {
        if (*in < 0x80) {
            *out++ = *in++;
        } else if (isContinuation(*in)) {
            ++in; // a stray continuation byte has no character of its own
        } else {
            out = decodeSequence(in, out);
        }
    }
    *out = u'\0';
    return reinterpret_cast<const char16_t*>(buffer.data);
}

} // namespace BaseDLL
