/*
 * Converts text among UTF-8, UTF-16 and the current 8-bit code page. UTF-8 to UTF-16 is decoded
 * here, with one pass to count and one to write, while the other directions go through
 * CodePageConverter. The functions that return pointers write into a buffer from
 * ConversionBuffers::next() and hand out its memory, whereas toUnicodeString and toUtf8String
 * return strings of their own. The last three functions edit the caller's text in place.
 */
#include "KorvantBase/TextConversion.h"

#include "KorvantBase/ConversionBuffers.h"
#include "platform/codepage/CodePageConverter.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

// The platform conversions take the buffers' UTF-16 as code page 1200, little endian.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr char16_t replacementCharacter = 0xFFFD;
constexpr std::size_t shortBufferBytes = 512;

// Shared by both ANSI directions, so a change affects the conversions that follow it.
std::uint32_t currentCodePage = CodePageConverter::systemCodePage;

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
    // Stray continuation bytes never get here, so a lead below 0xE0 has one continuation; F8 and
    // above begin no sequence.
    int continuations = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead <= 0xF7 ? 3 : -1;
    if (continuations < 0) {
        *out++ = replacementCharacter;
        return out;
    }
    std::uint32_t code = lead & (0x3F >> continuations);
    for (int i = 0; i < continuations; ++i) {
        // The offending byte is not consumed: the caller's loop reads it again as a character or
        // lead of its own, and the broken sequence yields one replacement character.
        if (!isContinuation(*in)) {
            *out++ = replacementCharacter;
            return out;
        }
        code = (code << 6) | (*in++ & 0x3F);
    }
    if (code < 0x10000) {
        *out++ = static_cast<char16_t>(code);
    } else if (code <= 0x10FFFF) {
        // Splits the 20 bits left after the subtraction: 0x1F600 becomes 0xF600 and gives D83D
        // DE00.
        code -= 0x10000;
        *out++ = static_cast<char16_t>(0xD800 + (code >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
        *out++ = replacementCharacter;
    }
    return out;
}

// Gives back the memory of a buffer that an earlier long text enlarged. The result must be
// strictly shorter than the new size, and callers read buffer.data only afterwards.
void shrinkAfterShortResult(ConversionBuffers::Buffer& buffer, std::size_t resultBytes) {
    if (buffer.capacity > shortBufferBytes && resultBytes < shortBufferBytes)
        buffer.resize(shortBufferBytes);
}

// Converts through the platform at the buffer's capacity; a result that does not fit grows the
// buffer to exactly its size. Returns the bytes of the result with its terminator.
std::size_t convertInto(ConversionBuffers::Buffer& buffer, std::uint32_t from, std::uint32_t to,
                        const void* input, std::size_t size, std::size_t terminator) {
    // The terminator's bytes are held back from the capacity, so the memset below always has room.
    auto written = CodePageConverter::convert(from, to, input, size, buffer.data,
                                              buffer.capacity - terminator);
    if (!written) {
        // The first attempt avoids measuring in the common case; only a result that does not fit
        // pays for the measuring and a second conversion.
        buffer.resize(CodePageConverter::measure(from, to, input, size) + terminator);
        written = CodePageConverter::convert(from, to, input, size, buffer.data,
                                             buffer.capacity - terminator);
    }
    std::memset(buffer.data + *written, 0, terminator);
    return *written + terminator;
}

// UTF-16 into the next buffer as UTF-8 or as the 8-bit code page.
const char* convertFromUnicode(const char16_t* text, std::uint32_t to) {
    if (!text)
        return nullptr;
    ConversionBuffers::Buffer& buffer = ConversionBuffers::next();
    std::size_t size = std::char_traits<char16_t>::length(text) * sizeof(char16_t);
    // UTF-8 and 8-bit results end in a single zero byte, hence the terminator of 1.
    shrinkAfterShortResult(buffer,
                           convertInto(buffer, CodePageConverter::utf16, to, text, size, 1));
    return buffer.data;
}

} // namespace

namespace BaseDLL {

void setCodePage(std::uint32_t codePage) {
    currentCodePage = codePage;
}

std::uint32_t getCodePage() {
    return currentCodePage;
}

const char16_t* ConvertToUnicode(const char* utf8) {
    if (!utf8)
        return nullptr;
    const auto* in = reinterpret_cast<const unsigned char*>(utf8);
    std::size_t count = unitsNeeded(in);
    ConversionBuffers::Buffer& buffer = ConversionBuffers::next();
    // Equality already means too small, since the count leaves out the terminator. The bytes 61 C3
    // A9 count 2 units and need 6 bytes; up to 255 units fit in 512 bytes with theirs.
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

std::u16string toUnicodeString(const char* utf8) {
    // Null becomes an empty string here, because a string cannot be built from a null pointer.
    return utf8 ? std::u16string(ConvertToUnicode(utf8)) : std::u16string();
}

const char* ConvertToUtf8(const char16_t* text) {
    return convertFromUnicode(text, CodePageConverter::utf8);
}

std::string toUtf8String(std::u16string_view text) {
    const std::size_t size = text.size() * sizeof(char16_t);
    std::string converted(CodePageConverter::measure(CodePageConverter::utf16,
                                                     CodePageConverter::utf8, text.data(), size),
                          '\0');
    // The string already has the measured size; if the conversion yields no result, it is cut to
    // empty.
    std::optional<std::size_t> written =
        CodePageConverter::convert(CodePageConverter::utf16, CodePageConverter::utf8, text.data(),
                                   size, converted.data(), converted.size());
    converted.resize(written.value_or(0));
    return converted;
}

const char* ConvertToAnsi(const char16_t* text) {
    return convertFromUnicode(text, currentCodePage);
}

const char16_t* ConvertAnsiToUnicode(const char* ansi) {
    if (!ansi)
        return nullptr;
    ConversionBuffers::Buffer& buffer = ConversionBuffers::next();
    std::size_t length = std::strlen(ansi);
    // Room for one unit a byte, terminator included, before converting.
    if (buffer.capacity / 2 < length + 1)
        buffer.resize(2 * (length + 1));
    std::size_t resultBytes = convertInto(buffer, currentCodePage, CodePageConverter::utf16, ansi,
                                          length, sizeof(char16_t));
    // Shrinking waits for the converted size, as the byte count of the input does not give the
    // size of the result.
    shrinkAfterShortResult(buffer, resultBytes);
    return reinterpret_cast<const char16_t*>(buffer.data);
}

// Goes through UTF-16: the intermediate text stays in one buffer while the second step takes the
// next. Null passes through both steps.
const char* ConvertAnsiToUtf8(const char* ansi) {
    return ConvertToUtf8(ConvertAnsiToUnicode(ansi));
}

const char* ConvertUtf8ToAnsi(const char* utf8) {
    return ConvertToAnsi(ConvertToUnicode(utf8));
}

void CutUtf8(std::string& text, std::size_t limit) {
    if (text.size() <= limit)
        return;
    // Steps back while the first byte to be dropped is a continuation, so no character is split:
    // 61 C3 A9 cut to 2 bytes leaves only 61.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
}

// Each surrogate unit is replaced by itself, so a pair turns into two replacement characters and
// the length stays the same.
void LimitToBasicMultilingualPlane(char16_t* text) {
    if (!text)
        return;
    for (; *text; ++text)
        if ((*text & 0xF800) == 0xD800)
            *text = replacementCharacter;
}

// Rewrites the word boundaries \< and \> as \b. One unit replaces another, so the view over the
// pattern keeps its length and stays valid during the edits.
void PerlToECMAScript(char16_t* pattern) {
    if (!pattern)
        return;
    std::u16string_view text(pattern);
    for (std::u16string_view boundary : {u"\\<", u"\\>"}) {
        for (std::size_t at = text.find(boundary); at != text.npos;
             at = text.find(boundary, at + 2)) {
            // An odd number of backslashes before the match means its own backslash is escaped: in
            // \\< the match at 1 has one before it and is left alone, while a lone \< has none and
            // becomes \b.
            std::size_t backslashes = 0;
            while (backslashes < at && text[at - backslashes - 1] == u'\\')
                ++backslashes;
            if (backslashes % 2 == 0)
                pattern[at + 1] = u'b';
        }
    }
}

} // namespace BaseDLL
